#pragma once
// A sound as interleaved PCM samples, float in [-1, 1] or 16-bit, with its rate and channel count.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace df {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);
    // A clip made by make the first time anything of it is asked for (from any thread, once), so
    // clips nobody plays cost nothing at start-up.
    using Maker = std::function<std::shared_ptr<AudioClip>()>;
    AudioClip(std::string name, Maker make);
    // The same with its length known up front, so a voice can start and end on time without the
    // samples (a silent backend never needs them); the made clip must have that many frames.
    AudioClip(std::string name, Maker make, std::size_t frames, int sampleRate, int channels);

    const std::string& name() const { return name_; }
    int frequency() const { return Ready().sampleRate_; }
    int channels() const { return Ready().channels_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return Ready().frames_; }
    // Seconds.
    float length() const;

    bool isFloat() const { return Ready().isFloat_; }
    const std::vector<float>& floatSamples() const { return Ready().floatSamples_; }
    const std::vector<std::int16_t>& int16Samples() const { return Ready().int16Samples_; }

    // Makes a deferred clip now; a no-op for any other.
    void Prepare() const { Ready(); }

private:
    void Check(std::size_t sampleCount);
    const AudioClip& Ready() const;

    std::string name_;
    std::vector<float> floatSamples_;
    std::vector<std::int16_t> int16Samples_;
    bool isFloat_;
    int sampleRate_;
    int channels_;
    std::size_t frames_ = 0;
    struct Pending {
        Maker make;
        std::once_flag once;
        float knownLength = -1.0f;  // seconds, below 0 when unknown
    };
    std::unique_ptr<Pending> pending_;
};

}  // namespace df
