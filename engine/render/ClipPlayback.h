#pragma once
// The play head of one clip on one object: advances time, wraps or stops at the end, poses the
// object and then sends the events passed on the way (after posing, so a handler that starts another
// clip is not undone by this one).

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

namespace df {

class GameObject;

class ClipPlayback {
public:
    void Start(std::shared_ptr<const AnimationClip> clip, float time, bool loop);
    void Stop() { clip_.reset(); }
    // Moves by dt seconds (not backwards), poses target and fires the events passed.
    void Advance(GameObject& target, float dt);
    // Poses target at the current time without moving.
    void Sample(GameObject& target) const;

    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    bool active() const { return clip_ != nullptr; }
    float time() const { return time_; }
    // Time over length; grows past 1 as a looping clip repeats.
    float normalizedTime() const;
    bool finished() const { return finished_; }

private:
    void Collect(float from, float to, bool includeFrom);

    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;       // within the clip
    float totalTime_ = 0;  // across loops
    bool loop_ = false;
    bool fresh_ = false;  // events exactly at the start time still due
    bool finished_ = false;
    std::vector<const AnimationEvent*> due_;
};

// Sends one clip event to every component of target that has the method.
void SendAnimationEvent(GameObject& target, const AnimationEvent& event);

}  // namespace df
