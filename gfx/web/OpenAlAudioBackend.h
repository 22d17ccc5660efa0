#pragma once
// Sound in the browser through emscripten's OpenAL (Web Audio underneath): every voice is an AL
// source playing the clip's buffer, made once per clip. Delays are counted here in unscaled seconds, as
// in the silent backend. The page's audio context stays suspended until the player first touches the
// page (browsers ask for that); voices started before then simply begin when it resumes.

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace df {

class OpenAlAudioBackend : public AudioBackend {
  public:
    // The default device, or null (with the reason logged) when the browser has no Web Audio.
    static std::unique_ptr<OpenAlAudioBackend> Open();
    // The device, or the silent backend; never fails.
    static std::unique_ptr<AudioBackend> OpenOrSilent();
    ~OpenAlAudioBackend() override;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                  float delaySeconds) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsAlive(VoiceId voice) const override;
    void Update(float unscaledDt) override;

    // Silences every voice while the page is hidden, keeping each voice's own pause.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double delay = 0;
        unsigned source = 0;  // 0 while waiting out the delay
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name = 0;
    };

    OpenAlAudioBackend() = default;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    bool Begin(Voice& voice);
    bool Sounding(const Voice& voice) const;
    void Release(Voice& voice);
    void FreeUnusedBuffers();

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool muted_ = false;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
};

}  // namespace df
