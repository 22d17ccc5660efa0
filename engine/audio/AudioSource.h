#pragma once
// A sound channel: one clip played at a time (Play, PlayDelayed) plus any number of overlapping
// one-shots, all under the source's volume. Stop ends the one-shots too. It works as a component on
// an object (the game's sound player has four) and as a plain member of another class.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace df {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play; what is playing goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to [0, 1]; applies at once to everything the source is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from the beginning, replacing the clip that was playing.
    void Play();
    // Stops the clip that was playing now and starts this one after the delay (unscaled seconds).
    void PlayDelayed(float seconds);
    // Plays a clip once over whatever else the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Ends the clip, a pending delayed start and every one-shot of the source.
    void Stop();

    // Something of the source sounds or waits to: false once all has ended, and while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    void StartMain(float delaySeconds);
    void StopMain();
    void DropFinishedOneShots();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace df
