#pragma once
// Sound through SDL2_mixer: every voice is a mixer channel playing the clip converted once to the
// device's format. Delays are counted here in unscaled seconds, so they behave as in the silent
// backend. Without a sound device the game gets the silent backend instead, and says so once.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace df {

class MixerAudioBackend : public AudioBackend {
  public:
    // The mixer on the default device, or null (with the reason logged) when it cannot be opened.
    static std::unique_ptr<MixerAudioBackend> Open();
    // The mixer, or the silent backend when there is no device; never fails.
    static std::unique_ptr<AudioBackend> OpenOrSilent();
    ~MixerAudioBackend() override;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                  float delaySeconds) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsAlive(VoiceId voice) const override;
    void Update(float unscaledDt) override;

    // Silences every voice while the game is away (its window lost the focus), keeping each voice's
    // own pause: a voice the game paused stays paused when the sound comes back.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double delay = 0;
        int channel = -1;  // -1 while waiting out the delay
    };
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    bool Begin(VoiceId id, Voice& voice);
    bool Sounding(VoiceId id, const Voice& voice) const;
    void FreeUnusedChunks();

    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    int mixChannels_ = 0;
    bool muted_ = false;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    std::map<const AudioClip*, Converted> chunks_;
};

}  // namespace df
