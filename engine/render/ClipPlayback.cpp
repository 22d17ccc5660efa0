/*
 * Drives the play head of one clip: Start() places it, and Advance() moves it, gathers the events
 * it passes into due_, poses the target and then delivers those events to the target's components.
 * Handlers run last and from local copies, because one of them may restart or destroy the play
 * head.
 */
#include "engine/render/ClipPlayback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace df {

void SendAnimationEvent(GameObject& target, const AnimationEvent& event) {
    bool delivered = false;
    if (std::holds_alternative<std::monostate>(event.argument)) {
        delivered = target.SendMessage(event.functionName);
    } else {
        // The count is taken once, so components added by a handler miss this event, and the size
        // is checked again in case a handler removes some.
        const std::size_t n = target.components().size();
        for (std::size_t i = 0; i < n && i < target.components().size(); ++i)
            delivered =
                Methods::Call(*target.components()[i], event.functionName, event.argument) || delivered;
    }
    if (!delivered)
        Log::Warning("Animation event '", event.functionName, "' has no receiver on ", target.name());
}

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, float time, bool loop) {
    clip_ = std::move(clip);
    loop_ = loop;
    const float len = clip_ ? clip_->length() : 0;
    time_ = std::clamp(time, 0.0f, len);
    // A looping start past the end wraps, while totalTime_ keeps the full value: time 5 in a clip
    // of length 2 starts at 1 with a normalized time of 2.5.
    if (loop_ && len > 0 && time >= len) time_ = std::fmod(time, len);
    totalTime_ = time < 0 ? 0 : time;
    fresh_ = true;
    finished_ = false;
}

float ClipPlayback::normalizedTime() const {
    const float len = clip_ ? clip_->length() : 0;
    return len > 0 ? totalTime_ / len : 1.0f;
}

void ClipPlayback::Collect(float from, float to, bool includeFrom) {
    for (const AnimationEvent& e : clip_->events()) {
        // Stopping here relies on the events being in ascending time order.
        if (e.time > to) break;
        // Leaving out from itself keeps an event on the boundary between two steps from firing
        // twice.
        if (e.time > from || (includeFrom && e.time == from)) due_.push_back(&e);
    }
}

void ClipPlayback::Advance(GameObject& target, float dt) {
    if (!clip_) return;
    auto clip = clip_;  // keeps the events alive while handlers run
    const float len = clip->length();
    dt = std::max(dt, 0.0f);
    due_.clear();
    float from = time_;
    float to = time_ + dt;
    totalTime_ += dt;
    if (loop_ && len > 0) {
        bool includeFrom = fresh_;
        // A bounded number of wraps, so a huge step cannot spin.
        for (int wraps = 0; to > len && wraps < 64; ++wraps) {
            // With length 1, a step from 0.8 to 1.3 collects up to 1 here, then from 0 to 0.3 with
            // 0 included.
            Collect(from, len, includeFrom);
            from = 0;
            to -= len;
            includeFrom = true;
        }
        if (to > len) to = std::fmod(to, len);
        Collect(from, to, includeFrom);
        time_ = to;
    } else {
        to = std::min(to, len);
        Collect(from, to, fresh_);
        time_ = to;
        finished_ = time_ >= len;
    }
    fresh_ = false;
    clip->SampleAnimation(target, time_);
    // Handlers may destroy or restart this play head; the events are copied first.
    if (due_.empty()) return;
    // due_ holds pointers into the clip and is itself reused by a nested Advance().
    std::vector<AnimationEvent> events;
    events.reserve(due_.size());
    for (const AnimationEvent* e : due_) events.push_back(*e);
    Handle<GameObject> alive(&target);
    for (const AnimationEvent& e : events) {
        if (!alive) break;
        SendAnimationEvent(target, e);
    }
}

void ClipPlayback::Sample(GameObject& target) const {
    if (clip_) clip_->SampleAnimation(target, time_);
}

}  // namespace df
