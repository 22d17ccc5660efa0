#pragma once
// A small deterministic synthesizer for the game's sounds: a mono float buffer that notes, noise
// bursts and filters are mixed into. The same calls give the same samples on every run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace df {

class AudioClip;

// xorshift32: tiny, fast and the same everywhere (std distributions are not).
class SynthRandom {
  public:
    explicit SynthRandom(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next();
    float Uniform();  // [0, 1)
    float Signed();   // [-1, 1)
    float Range(float a, float b) { return a + (b - a) * Uniform(); }

  private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, SoftSquare };

// A two-pole state-variable filter; cutoff in Hz, resonance 0 (none) to about 0.9.
class SynthFilter {
  public:
    SynthFilter(float cutoffHz, float resonance, int sampleRate) { Tune(cutoffHz, resonance, sampleRate); }
    void Tune(float cutoffHz, float resonance, int sampleRate);
    // One sample in; low, band and high pass out (read after the call).
    void Process(float x);
    float low = 0, band = 0, high = 0;

  private:
    float k_ = 2, a1_ = 1, a2_ = 0, a3_ = 0;
    float s1_ = 0, s2_ = 0;
};

class SynthBuffer {
  public:
    static constexpr int kRate = 44100;

    explicit SynthBuffer(float seconds, std::uint32_t seed = 1);

    // While one is alive on a thread, buffers made there keep only their length and every sound call
    // on them does nothing: a clip's length is known without synthesizing it.
    class Sizing {
      public:
        Sizing();
        ~Sizing();
        Sizing(const Sizing&) = delete;
        Sizing& operator=(const Sizing&) = delete;

      private:
        bool outer_;
    };

    std::size_t size() const { return size_; }
    float seconds() const { return static_cast<float>(size_) / kRate; }
    std::vector<float>& samples() { return samples_; }
    SynthRandom& random() { return random_; }

    // A note from start for duration seconds with a quick attack and an exponential decay (decay
    // = seconds to fall to about a third). The pitch glides from hz to hzEnd. With wrap the note's
    // tail continues at the beginning, so loops stay seamless.
    void Note(float start, float duration, float hz, float amplitude, float decay, Wave wave = Wave::Sine,
              float hzEnd = 0, float attack = 0.004f, bool wrap = false);
    // A bell: a sine with two inharmonic partials that die faster.
    void Bell(float start, float hz, float amplitude, float decay, bool wrap = false);
    // Filtered noise from start for duration: attack then exponential decay, band-passed around the
    // cutoff when bandpass, else low-passed; the cutoff glides to cutoffEnd.
    void Noise(float start, float duration, float amplitude, float attack, float decay, float cutoff,
               float cutoffEnd = 0, bool bandpass = false, float resonance = 0.3f);
    // Many tiny clicks at random times in [start, start + duration): rattles, crackles and pours.
    void Crackle(float start, float duration, int count, float amplitude, float cutoff,
                 float clickSeconds = 0.006f);

    // Multiplies by a slow swell: 1 - depth + depth * (0.5 - 0.5 cos), period seconds.
    void Swell(float period, float depth, float phase = 0);
    // Fades the first and last seconds so a one-shot starts and ends without a click.
    void Fade(float in, float out);
    // Makes the end run into the start over seconds, for looping beds of noise.
    void LoopCrossfade(float seconds);
    // Scales so the loudest sample is peak.
    void Normalize(float peak = 0.85f);

    std::shared_ptr<AudioClip> ToClip(const std::string& name) const;

  private:
    std::size_t Index(float seconds) const;
    std::vector<float> samples_;  // empty when sizing
    std::size_t size_ = 0;
    SynthRandom random_;
};

}  // namespace df
