#pragma once
// Sound through SDL2_mixer: every voice is a mixer channel playing the clip converted once to the
// device's format; the voices themselves are scheduled by DeviceAudioBackend. Without a sound device the game
// gets the silent backend instead, and says so once.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/DeviceAudioBackend.h"

struct Mix_Chunk;

namespace df {

class MixerAudioBackend : public DeviceAudioBackend {
  public:
    // The mixer on the default device, or null (with the reason logged) when it cannot be opened.
    static std::unique_ptr<MixerAudioBackend> Open();
    // The mixer, or the silent backend when there is no device; never fails.
    static std::unique_ptr<AudioBackend> OpenOrSilent();
    ~MixerAudioBackend() override;

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }

  private:
    MixerAudioBackend() = default;
    Sound MakeSound(const AudioClip& clip) override;
    void FreeSound(Sound sound) override;
    bool Begin(VoiceId id, Voice& voice) override;
    bool Playing(VoiceId id, const Voice& voice) const override;
    void Pause(const Voice& voice, bool paused) override;
    void ApplyVolume(const Voice& voice) override;
    void Release(VoiceId id, Voice& voice) override;

    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    int mixChannels_ = 0;
    // Which voice each channel last played: a finished voice's channel may be playing another one.
    std::vector<VoiceId> channelOwner_;
    // The converted samples of each chunk, which the mixer plays from without a copy.
    std::map<const Mix_Chunk*, std::vector<unsigned char>> samples_;
};

}  // namespace df
