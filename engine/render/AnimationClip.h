#pragma once
// Keyframed transform curves bound by child path (relative to the object that plays the clip; "" is
// that object itself), with events that call a method by name at given times.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Methods.h"
#include "engine/render/AnimationCurve.h"

namespace df {

class GameObject;

enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,  // local position
    EulerX,
    EulerY,
    EulerZ,  // local Euler angles, degrees
    ScaleX,
    ScaleY,
    ScaleZ,  // local scale
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MethodArg argument;
};

class AnimationClip {
public:
    std::string name;
    bool loop = false;
    float frameRate = 60.0f;

    // Replaces the curve of that property on that path.
    void SetCurve(const std::string& path, ClipProperty property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    // The last key or event time, unless a length was set.
    float length() const;
    void SetLength(float seconds) { lengthOverride_ = seconds; }

    // Poses the bound transforms under root at time; paths that do not resolve are skipped.
    // Unbound axes keep their current values.
    void SampleAnimation(GameObject& root, float time) const;

    struct Binding {
        std::string path;
        std::array<std::optional<AnimationCurve>, 9> curves;
    };
    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
    std::vector<AnimationEvent> events_;  // sorted by time
    std::optional<float> lengthOverride_;
};

}  // namespace df
