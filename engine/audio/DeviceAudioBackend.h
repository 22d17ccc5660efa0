#pragma once
// What every real sound device shares: which clip plays on which voice, its delay counted in unscaled
// seconds (so it behaves as in the silent backend), its volume and loop, its own pause and the mute of
// the whole game, when it has ended, and each clip made playable once while it lives. A device says
// only how a clip is made playable and how one voice starts, plays, pauses, takes a volume and stops.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/audio/AudioBackend.h"

namespace df {

class DeviceAudioBackend : public AudioBackend {
  public:
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float delaySeconds) final;
    void Stop(VoiceId voice) final;
    void SetVolume(VoiceId voice, float volume) final;
    void SetPaused(VoiceId voice, bool paused) final;
    bool IsAlive(VoiceId voice) const final;
    void Update(float unscaledDt) final;

    // Silences every voice while the game is away (its window or page hidden), keeping each voice's
    // own pause: a voice the game paused stays paused when the sound comes back.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

  protected:
    // A clip as the device plays it (a converted chunk, a buffer); 0 is none.
    using Sound = std::uintptr_t;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        Sound sound = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double delay = 0;
        std::optional<unsigned> output;  // its channel or source; none while it waits out its delay
    };

    // The clip made playable, or 0 when it cannot be (with the reason logged) or has nothing to play.
    virtual Sound MakeSound(const AudioClip& clip) = 0;
    virtual void FreeSound(Sound sound) = 0;
    // Plays the voice on an output of its own at its volume and loop and sets voice.output; false when
    // there is none to be had.
    virtual bool Begin(VoiceId id, Voice& voice) = 0;
    // Whether the voice's output is still playing it (paused counts).
    virtual bool Playing(VoiceId id, const Voice& voice) const = 0;
    // The next three are called only while the voice has an output.
    virtual void Pause(const Voice& voice, bool paused) = 0;
    virtual void ApplyVolume(const Voice& voice) = 0;
    // Stops the output if it still plays this voice and gives it back.
    virtual void Release(VoiceId id, Voice& voice) = 0;

    // Gives back every output and sound; a device's destructor calls it before the device closes.
    void ReleaseAll();

  private:
    struct Made {
        std::weak_ptr<const AudioClip> clip;
        Sound sound = 0;
    };

    Sound SoundFor(const std::shared_ptr<const AudioClip>& clip);
    bool BeginVoice(VoiceId id, Voice& voice);
    bool Sounding(VoiceId id, const Voice& voice) const;
    void ReleaseOutput(VoiceId id, Voice& voice);
    void FreeUnusedSounds();

    bool muted_ = false;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Made> sounds_;
};

}  // namespace df
