/*
 * Holds PCM samples that are either given at construction or made on first use. Clips built from
 * samples go through Check at once, which sets the frame count. Clips built from a maker carry a
 * pending_ record until Ready runs the maker and moves its result in. The accessors for samples,
 * rate and format go through Ready, so a first call can be slow or wait for another thread.
 */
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

// The rate and channel count stand in until the maker has run. They also keep length() from
// dividing by zero if it yields nothing: 0 frames at 44100 Hz is 0 s.
AudioClip::AudioClip(std::string name, Maker make)
    : name_(std::move(name)),
      isFloat_(true),
      sampleRate_(44100),
      channels_(1),
      pending_(std::make_unique<Pending>()) {
    pending_->make = std::move(make);
}

AudioClip::AudioClip(std::string name, Maker make, std::size_t frames, int sampleRate, int channels)
    : AudioClip(std::move(name), std::move(make)) {
    // A value of 0 or more lets length() answer without running the maker: 22050 frames at 44100
    // Hz give 0.5 s.
    pending_->knownLength = sampleRate > 0 && channels > 0
                                ? static_cast<float>(static_cast<double>(frames) / static_cast<double>(sampleRate))
                                : 0.0f;
}

const AudioClip& AudioClip::Ready() const {
    if (!pending_) return *this;
    std::call_once(pending_->once, [this] {
        auto* self = const_cast<AudioClip*>(this);
        std::shared_ptr<AudioClip> made = pending_->make ? pending_->make() : nullptr;
        // Frees whatever the maker captured. A maker that throws never gets here, so it is kept
        // and call_once lets a later call try again.
        pending_->make = nullptr;
        if (!made) {
            Log::Error("audio: clip \"", name_, "\" could not be made; it plays as silence");
            return;
        }
        // The maker may return a deferred clip itself, so that one is made before its members are
        // taken. Its samples are moved out, so the maker must hand over a clip that nobody else
        // plays.
        const AudioClip& m = made->Ready();
        self->floatSamples_ = std::move(made->floatSamples_);
        self->int16Samples_ = std::move(made->int16Samples_);
        self->isFloat_ = m.isFloat_;
        self->sampleRate_ = m.sampleRate_;
        self->channels_ = m.channels_;
        self->frames_ = m.frames_;
        const float madeLength =
            static_cast<float>(static_cast<double>(m.frames_) / static_cast<double>(m.sampleRate_));
        // An exact comparison works because both lengths come from the same double division and
        // cast. A mismatch is only logged; length() keeps giving the declared value.
        if (pending_->knownLength >= 0.0f && pending_->knownLength != madeLength)
            Log::Error("audio: clip \"", name_, "\" was made ", madeLength, " s long, not the ",
                       pending_->knownLength, " s it was declared");
    });
    return *this;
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
    // The division drops a partial frame: 7 samples in 2 channels make 3 frames with 1 sample left
    // over.
    frames_ = sampleCount / static_cast<std::size_t>(channels_);
    if (sampleCount % static_cast<std::size_t>(channels_) != 0)
        Log::Warning("audio: clip \"", name_, "\" ends in a partial frame; the last ",
                     sampleCount % static_cast<std::size_t>(channels_), " samples are not played");
}

float AudioClip::length() const {
    if (pending_ && pending_->knownLength >= 0.0f) return pending_->knownLength;
    Ready();
    return static_cast<float>(static_cast<double>(frames_) / static_cast<double>(sampleRate_));
}

}  // namespace df
