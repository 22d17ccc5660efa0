#pragma once
// Plays nothing but keeps every voice with its clip, volume, pause state and position, so headless
// runs and tests see what would be heard and when each sound ends.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace df {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double delay = 0;     // seconds still to wait before it sounds
        double position = 0;  // seconds into the clip
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                  float delaySeconds) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsAlive(VoiceId voice) const override { return Find(voice) != nullptr; }
    void Update(float unscaledDt) override;

    // Null once the voice has stopped or finished.
    const Voice* Find(VoiceId voice) const;
    // The live voices in start order.
    const std::vector<Voice>& voices() const { return voices_; }

private:
    Voice* FindMutable(VoiceId voice);

    std::vector<Voice> voices_;
};

}  // namespace df
