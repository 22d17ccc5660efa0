/*
 * Mixes notes, bells, filtered noise and clicks into one float array, shapes the result and
 * converts it to 16-bit PCM. Bell is built from Note, and Crackle from Noise, which runs random
 * samples through a SynthFilter. These sources only add, while Swell, Fade and Normalize scale
 * what is already there, so they must follow the sounds they should affect. Noise and Crackle draw
 * from the buffer's single random generator, so adding or reordering such calls changes the later
 * ones.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace df {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

// A zero state would stay zero for good, which is why the constructor replaces a zero seed. The
// order of the shifts is part of the sequence.
std::uint32_t SynthRandom::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float SynthRandom::Uniform() {
    // A float holds the top 24 bits exactly, so the largest result is 16777215 / 16777216.
    // Dividing all 32 bits could round up to 1.
    return static_cast<float>(Next() >> 8) / 16777216.0f;
}
float SynthRandom::Signed() {
    return Uniform() * 2.0f - 1.0f;
}

void SynthFilter::Tune(float cutoffHz, float resonance, int sampleRate) {
    // The trapezoidal state-variable filter: stable at any cutoff below half the rate.
    const float c = std::clamp(cutoffHz, 10.0f, 0.45f * static_cast<float>(sampleRate));
    // The clamp on c keeps the tangent short of its pole at half the rate: at 44100 Hz the cutoff
    // stops at 19845 Hz. The state in s1_ and s2_ is left alone, so Noise can retune in mid-sound.
    const float g = std::tan(std::numbers::pi_v<float> * c / static_cast<float>(sampleRate));
    // Damping falls as resonance rises: 0 gives 2, 0.5 gives 1 and 0.97 gives 0.06, so the ringing
    // still dies away.
    k_ = std::max(0.05f, 2.0f * (1.0f - std::clamp(resonance, 0.0f, 0.97f)));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void SynthFilter::Process(float x) {
    const float v3 = x - s2_;
    // v1 and v2 must both come from the old state, before s1_ and s2_ are updated.
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    low = v2;
    band = v1;
    high = x - k_ * v1 - v2;
}

namespace {
thread_local bool sizing = false;
}

// Keeps the previous flag, so the end of a nested Sizing does not switch synthesis back on inside
// the outer one.
SynthBuffer::Sizing::Sizing() : outer_(sizing) { sizing = true; }
SynthBuffer::Sizing::~Sizing() { sizing = outer_; }

SynthBuffer::SynthBuffer(float seconds, std::uint32_t seed)
    : size_(static_cast<std::size_t>(std::max(0.0f, seconds) * kRate)), random_(seed) {
    if (!sizing) samples_.resize(size_);
}

std::size_t SynthBuffer::Index(float seconds) const {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
}

void SynthBuffer::Note(float start, float duration, float hz, float amplitude, float decay, Wave wave,
                       float hzEnd, float attack, bool wrap) {
    const std::size_t first = Index(start);
    const std::size_t count = Index(duration);
    const std::size_t n = samples_.size();
    // Without samples the % n below would divide by zero.
    if (n == 0 || count == 0) return;
    if (hzEnd <= 0) hzEnd = hz;
    const bool glide = hzEnd != hz;
    const double dt = 1.0 / kRate;
    const float release = std::min(0.02f, duration * 0.2f);
    // Recurrences instead of exp and sin per sample: the music loop alone is minutes of oscillators.
    const double fall = std::exp(-dt / std::max(decay, 1e-4f));
    const double step = 2.0 * std::numbers::pi * hz * dt;
    // Turning the pair (c, s) by this fixed angle makes s follow the sine. A glide changes the
    // angle every sample, so it accumulates phase instead.
    const double rc = std::cos(step), rs = std::sin(step);
    double c = 1, s = 0, phase = 0, env = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = first + i;
        if (at >= n && !wrap) break;
        const float t = static_cast<float>(static_cast<double>(i) * dt);
        float sine;
        if (glide) {
            phase += (hz + (hzEnd - hz) * (t / duration)) * dt;
            sine = std::sin(static_cast<float>(kTwoPi * (phase - std::floor(phase))));
        } else {
            sine = static_cast<float>(s);
            const double c2 = c * rc - s * rs;
            s = s * rc + c * rs;
            c = c2;
            phase += hz * dt;
        }
        float v;
        switch (wave) {
            case Wave::Sine:
                v = sine;
                break;
            case Wave::Triangle: {
                const double p = phase - std::floor(phase);
                // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1: the triangle starts at its top
                // and relies on the attack ramp to begin silently.
                v = static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
                break;
            }
            default: {
                // Odd harmonics 1, 3, 5 from the sine alone: a hollow, gentle square.
                const float x2 = sine * sine;
                const float s3 = sine * (3 - 4 * x2);
                const float s5 = sine * (16 * x2 * x2 - 20 * x2 + 5);
                v = 0.8f * (sine + s3 / 3.0f + s5 / 5.0f);
            }
        }
        float e = static_cast<float>(env);
        env *= fall;
        if (t < attack) e *= t / attack;
        const float left = duration - t;
        if (left < release) e *= left / release;
        samples_[at % n] += amplitude * e * v;
    }
}

void SynthBuffer::Bell(float start, float hz, float amplitude, float decay, bool wrap) {
    // After five decay times e^-5, about 0.7%, of the main tone is left for the release to cut.
    const float duration = decay * 5.0f;
    Note(start, duration, hz, amplitude, decay, Wave::Sine, 0, 0.002f, wrap);
    Note(start, duration, hz * 2.76f, amplitude * 0.35f, decay * 0.4f, Wave::Sine, 0, 0.001f, wrap);
    Note(start, duration, hz * 5.40f, amplitude * 0.15f, decay * 0.2f, Wave::Sine, 0, 0.001f, wrap);
}

void SynthBuffer::Noise(float start, float duration, float amplitude, float attack, float decay, float cutoff,
                        float cutoffEnd, bool bandpass, float resonance) {
    const std::size_t first = Index(start);
    const std::size_t count = Index(duration);
    if (cutoffEnd <= 0) cutoffEnd = cutoff;
    SynthFilter filter(cutoff, resonance, kRate);
    const float dt = 1.0f / kRate;
    const float release = std::min(0.03f, duration * 0.3f);
    const double fall = std::exp(-1.0 / (kRate * static_cast<double>(std::max(decay, 1e-4f))));
    double level = 1;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        // Tune needs a tangent, so the cutoff glides in steps of 32 samples, about 0.7 ms, rather
        // than per sample.
        if (i % 32 == 0) filter.Tune(cutoff + (cutoffEnd - cutoff) * (t / duration), resonance, kRate);
        filter.Process(random_.Signed());
        float env = static_cast<float>(level);
        // The level holds at 1 until the attack ends, so the decay starts from the peak; in Note
        // it runs from the first sample. An attack of 0 skips the division.
        if (t < attack)
            env *= t / attack;
        else
            level *= fall;
        const float left = duration - t;
        if (left < release) env *= left / release;
        samples_[first + i] += amplitude * env * (bandpass ? filter.band : filter.low);
    }
}

void SynthBuffer::Crackle(float start, float duration, int count, float amplitude, float cutoff,
                          float clickSeconds) {
    for (int k = 0; k < count; ++k) {
        // Separate statements fix the order of the random draws; as arguments of one call their
        // order would be unspecified.
        const float at = start + random_.Uniform() * duration;
        const float a = amplitude * random_.Range(0.3f, 1.0f);
        Noise(at, clickSeconds * 4, a, 0.0005f, clickSeconds, cutoff * random_.Range(0.7f, 1.3f), 0, true,
              0.5f);
    }
}

void SynthBuffer::Swell(float period, float depth, float phase) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // With phase 0 the gain starts at its lowest, 1 - depth, and reaches 1 half a period
        // later. A loop needs a whole number of periods to join up.
        const float s = 0.5f - 0.5f * std::cos(kTwoPi * (t / period + phase));
        samples_[i] *= 1.0f - depth + depth * s;
    }
}

void SynthBuffer::Fade(float in, float out) {
    const std::size_t n = samples_.size();
    // Ramps are cut to the buffer, and where the two overlap both apply. A length of 0 skips its
    // loop and so the division.
    const std::size_t a = std::min(n, Index(in)), b = std::min(n, Index(out));
    for (std::size_t i = 0; i < a; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(a);
    for (std::size_t i = 0; i < b; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
}

void SynthBuffer::LoopCrossfade(float seconds) {
    const std::size_t f = std::min(Index(seconds), size_ / 2);
    if (f == 0) return;
    // Shortened before the empty check so a sizing buffer reports the same length: 10 s with a 1 s
    // crossfade gives 9 s. Wrapped notes use the current length, so they belong after this call.
    size_ -= f;
    if (samples_.empty()) return;
    // The last f samples are faded into the first f and then cut off, so the loop point is the
    // place where the tail used to continue.
    const std::size_t n = samples_.size() - f;
    for (std::size_t i = 0; i < f; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(f);
        samples_[i] = samples_[i] * w + samples_[n + i] * (1.0f - w);
    }
    samples_.resize(n);
}

void SynthBuffer::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left as it is, since the scale would divide by zero.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& s : samples_) s *= k;
}

// Samples outside -1..1 are clipped, not scaled down, so a loud mix needs Normalize first. A
// buffer made while sizing gives a clip without samples.
std::shared_ptr<AudioClip> SynthBuffer::ToClip(const std::string& name) const {
    std::vector<std::int16_t> pcm(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
    return std::make_shared<AudioClip>(name, std::move(pcm), kRate, 1);
}

}  // namespace df
