#pragma once
// Sound in the browser through emscripten's OpenAL (Web Audio underneath): every voice is an AL
// source playing the clip's buffer, made once per clip; the voices themselves are scheduled by
// DeviceAudioBackend. The page's audio context stays suspended until the player first touches the
// page (browsers ask for that); voices started before then simply begin when it resumes.

#include <memory>

#include "engine/audio/DeviceAudioBackend.h"

namespace df {

class OpenAlAudioBackend : public DeviceAudioBackend {
  public:
    // The default device, or null (with the reason logged) when the browser has no Web Audio.
    static std::unique_ptr<OpenAlAudioBackend> Open();
    // The device, or the silent backend; never fails.
    static std::unique_ptr<AudioBackend> OpenOrSilent();
    ~OpenAlAudioBackend() override;

  private:
    OpenAlAudioBackend() = default;
    Sound MakeSound(const AudioClip& clip) override;
    void FreeSound(Sound sound) override;
    bool Begin(VoiceId id, Voice& voice) override;
    bool Playing(VoiceId id, const Voice& voice) const override;
    void Pause(const Voice& voice, bool paused) override;
    void ApplyVolume(const Voice& voice) override;
    void Release(VoiceId id, Voice& voice) override;

    void* device_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace df
