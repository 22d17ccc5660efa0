#pragma once
// What plays sounds: voices started from clips, stopped, paused and given a volume. The window's
// backend mixes them through SDL2_mixer; headless runs use the silent one, which keeps the same
// voices and their time. Time is unscaled: sound goes on while the game is paused by time scale 0.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace df {

// 0 is never a voice. Ids are never reused within a run, whichever backend made them.
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Plays the clip after delaySeconds (0: at once), looping or once.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                          float delaySeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Started and neither stopped nor finished; a voice waiting out its delay or paused counts.
    virtual bool IsAlive(VoiceId voice) const = 0;
    // Advances the voices by unscaled seconds; called once per frame.
    virtual void Update(float unscaledDt) = 0;

    // The backend in use; a silent one until the window installs its mixer.
    static AudioBackend& Get();
    static void Install(std::unique_ptr<AudioBackend> backend);

protected:
    static VoiceId NextVoiceId();
};

}  // namespace df
