#pragma once
// A sound as interleaved PCM samples, float in [-1, 1] or 16-bit, with its rate and channel count.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace df {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    // Seconds.
    float length() const;

    bool isFloat() const { return isFloat_; }
    const std::vector<float>& floatSamples() const { return floatSamples_; }
    const std::vector<std::int16_t>& int16Samples() const { return int16Samples_; }

private:
    void Check(std::size_t sampleCount);

    std::string name_;
    std::vector<float> floatSamples_;
    std::vector<std::int16_t> int16Samples_;
    bool isFloat_;
    int sampleRate_;
    int channels_;
    std::size_t frames_ = 0;
};

}  // namespace df
