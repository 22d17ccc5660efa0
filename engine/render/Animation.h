#pragma once
// A clip player: clips added under names ("sliceAni"), one playing at a time, curves bound to
// children of this object by path.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatedComponent.h"
#include "engine/render/ClipPlayback.h"

namespace df {

class Animation : public AnimatedComponent {
public:
    // The clip Play() with no name plays; played on enable when playAutomatically.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = false;
    float speed = 1.0f;

    // Replaces a clip of the same name.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    // Seconds of the named clip; 0 when there is none.
    float ClipLength(const std::string& name) const;

    // Starts the named clip from its beginning and poses the children at once. False (with a log
    // line) when no clip has that name.
    bool Play(const std::string& name);
    bool Play();
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    const std::string& playingName() const { return playingName_; }
    float time() const { return playback_.time(); }

    void OnEnable() override;
    void Advance(float dt) override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    std::vector<Entry> clips_;
    ClipPlayback playback_;
    std::string playingName_;
};

}  // namespace df
