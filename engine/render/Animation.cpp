/*
 * Plays one named clip at a time on a game object. Play looks the name up among the stored clips
 * and hands the clip to playback_; Advance then moves that playback on each tick until it finishes
 * or Stop ends it. A clip that runs out does not clear playingName_, so IsPlaying also asks
 * playback_.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace df {

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& name) {
    if (!newClip) {
        Log::Warning("Animation on ", gameObject()->name(), ": no clip to add as '", name, "'");
        return;
    }
    for (Entry& e : clips_) {
        if (e.name == name) {
            e.clip = std::move(newClip);
            return;
        }
    }
    clips_.push_back({name, std::move(newClip)});
}

void Animation::RemoveClip(const std::string& name) {
    // Stopped before the entry goes, so that neither playingName_ nor playback_ carries on with a
    // clip that is no longer listed.
    if (playingName_ == name) Stop();
    std::erase_if(clips_, [&](const Entry& e) { return e.name == name; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    for (const Entry& e : clips_)
        if (e.name == name) return e.clip;
    return nullptr;
}

float Animation::ClipLength(const std::string& name) const {
    const auto found = GetClip(name);
    return found ? found->length() : 0.0f;
}

bool Animation::Play(const std::string& name) {
    auto found = GetClip(name);
    if (!found) {
        Log::Warning("Animation on ", gameObject()->name(), ": no clip named '", name, "'");
        return false;
    }
    playingName_ = name;
    playback_.Start(found, 0, found->loop);
    playback_.Sample(*gameObject());
    return true;
}

bool Animation::Play() {
    if (!clip) return false;
    // A clip already stored under this name is kept and is the one played, even when it is a
    // different object.
    if (!GetClip(clip->name)) AddClip(clip, clip->name);
    return Play(clip->name);
}

void Animation::Stop() {
    playback_.Stop();
    playingName_.clear();
}

bool Animation::isPlaying() const {
    return playback_.active() && !playback_.finished();
}

bool Animation::IsPlaying(const std::string& name) const {
    return isPlaying() && playingName_ == name;
}

void Animation::OnEnable() {
    AnimatedComponent::OnEnable();
    // Each enabling starts the clip again from 0, even if it was part way through when disabled.
    if (playAutomatically && clip) Play();
}

void Animation::Advance(float dt) {
    if (!isPlaying()) return;
    playback_.Advance(*gameObject(), dt * speed);
}

}  // namespace df
