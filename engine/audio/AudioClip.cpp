#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace df {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      floatSamples_(std::move(samples)),
      isFloat_(true),
      sampleRate_(sampleRate),
      channels_(channels) {
    Check(floatSamples_.size());
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      int16Samples_(std::move(samples)),
      isFloat_(false),
      sampleRate_(sampleRate),
      channels_(channels) {
    Check(int16Samples_.size());
}

void AudioClip::Check(std::size_t sampleCount) {
    if (sampleRate_ <= 0 || channels_ <= 0) {
        Log::Error("audio: clip \"", name_, "\" has ", sampleRate_, " Hz and ", channels_,
                   " channels; it plays as silence");
        sampleRate_ = sampleRate_ > 0 ? sampleRate_ : 44100;
        channels_ = channels_ > 0 ? channels_ : 1;
        floatSamples_.clear();
        int16Samples_.clear();
        return;
    }
    frames_ = sampleCount / static_cast<std::size_t>(channels_);
    if (sampleCount % static_cast<std::size_t>(channels_) != 0)
        Log::Warning("audio: clip \"", name_, "\" ends in a partial frame; the last ",
                     sampleCount % static_cast<std::size_t>(channels_), " samples are not played");
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames_) / static_cast<double>(sampleRate_));
}

}  // namespace df
