#pragma once
// A curve of Hermite keys: between two keys the value follows the cubic Hermite spline given by their
// values and slopes (the out-tangent of the left key, the in-tangent of the right one, in value per
// second). An infinite tangent holds the left key's value (a step). Outside the keys the curve
// clamps, loops or ping-pongs.

#include <limits>
#include <vector>

namespace df {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static constexpr float kStepTangent = std::numeric_limits<float>::infinity();

    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

    float Evaluate(float time) const;

    // Keys stay sorted by time; a key at the time of an existing one replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
    // Tangents of key index that make the curve straight towards its neighbours.
    void SmoothTangents(int index, float weight = 0);

    float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    float WrapTime(float time) const;
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace df
