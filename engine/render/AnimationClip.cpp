/*
 * Stores transform curves per child path and writes their values for a given time onto a
 * hierarchy. SetCurve keeps one Binding per path with a slot for each ClipProperty, and
 * SampleAnimation walks those bindings, resolving each path anew from the root it is given. The
 * clip holds no playback position; the caller supplies the time.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace df {

void AnimationClip::SetCurve(const std::string& path, ClipProperty property, AnimationCurve curve) {
    auto it =
        std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.path == path; });
    if (it == bindings_.end()) {
        bindings_.push_back({path, {}});
        it = bindings_.end() - 1;
    }
    it->curves[static_cast<std::size_t>(property)] = std::move(curve);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound puts the event after those already at the same time, so events at equal times
    // keep the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
}

float AnimationClip::length() const {
    if (lengthOverride_) return *lengthOverride_;
    // Starting from 0 keeps the result from going negative. Curves ending at 1.5 s with an event
    // at 2 s give 2.
    float len = 0;
    for (const Binding& b : bindings_)
        for (const auto& c : b.curves)
            if (c) len = std::max(len, c->lastTime());
    for (const AnimationEvent& e : events_) len = std::max(len, e.time);
    return len;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const Binding& b : bindings_) {
        Transform* t = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
        if (!t) continue;
        const auto value = [&](ClipProperty p, float current) {
            const auto& c = b.curves[static_cast<std::size_t>(p)];
            return c ? c->Evaluate(time) : current;
        };
        // Relies on the order of ClipProperty: slots 0, 3 and 6 each begin one vector of three
        // axes. A vector without curves is not written at all; with only PositionY bound, x and z
        // are written back as read.
        const auto any = [&](int first) {
            for (int i = first; i < first + 3; ++i)
                if (b.curves[static_cast<std::size_t>(i)]) return true;
            return false;
        };
        if (any(0)) {
            const Vec3 p = t->localPosition();
            t->SetLocalPosition({value(ClipProperty::PositionX, p.x), value(ClipProperty::PositionY, p.y),
                                 value(ClipProperty::PositionZ, p.z)});
        }
        if (any(3)) {
            const Vec3 e = t->localEulerAngles();
            t->SetLocalEulerAngles({value(ClipProperty::EulerX, e.x), value(ClipProperty::EulerY, e.y),
                                    value(ClipProperty::EulerZ, e.z)});
        }
        if (any(6)) {
            const Vec3 s = t->localScale();
            t->SetLocalScale({value(ClipProperty::ScaleX, s.x), value(ClipProperty::ScaleY, s.y),
                              value(ClipProperty::ScaleZ, s.z)});
        }
    }
}

}  // namespace df
