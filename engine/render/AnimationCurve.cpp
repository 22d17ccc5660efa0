/*
 * Evaluates keyframed values over time and edits the key list behind them. Lookups use binary
 * search, so whatever adds a key or changes its time also restores the order by time before it
 * returns. Evaluate first maps the time into the key range with WrapTime, then interpolates
 * between the two keys around it.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace df {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // A single key avoids dividing by a zero time span.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Zero tangents flatten both ends: going from 0 to 10, a quarter of the time gives about 1.56
    // and half of it gives 5.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

void AnimationCurve::Sort() {
    // Stable, so keys with equal times stay in the order given.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return;
    keys_[static_cast<std::size_t>(index)] = key;
    // A new time can move the key to another index, so the caller's index may now name a different
    // key.
    Sort();
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float /*weight*/) {
    if (index < 0 || index >= length()) return;
    const auto i = static_cast<std::size_t>(index);
    float slope = 0;
    // An inner key takes the slope between its two neighbours, an end key the slope to its one
    // neighbour, a lone key 0. With keys (0, 0), (1, 4), (2, 2) the middle slope is (2 - 0) / 2 =
    // 1.
    if (i > 0 && i + 1 < keys_.size()) {
        slope = (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
    } else if (i + 1 < keys_.size()) {
        slope = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
    } else if (i > 0) {
        slope = (keys_[i].value - keys_[i - 1].value) / (keys_[i].time - keys_[i - 1].time);
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
}

float AnimationCurve::WrapTime(float time) const {
    const float t0 = firstTime(), t1 = lastTime();
    const float span = t1 - t0;
    if (span <= 0) return t0;
    // The wrap modes apply strictly outside the keys, so a time of exactly t1 gives the last key
    // instead of looping to the first.
    const CurveWrap mode = time < t0 ? preWrapMode : time > t1 ? postWrapMode : CurveWrap::Clamp;
    switch (mode) {
        case CurveWrap::Clamp:
            return std::clamp(time, t0, t1);
        case CurveWrap::Loop: {
            float u = std::fmod(time - t0, span);
            // fmod keeps the sign of its dividend: with keys from 0 to 2, time -0.5 leaves -0.5,
            // which becomes 1.5.
            if (u < 0) u += span;
            return t0 + u;
        }
        case CurveWrap::PingPong: {
            float u = std::fmod(time - t0, 2 * span);
            if (u < 0) u += 2 * span;
            // The second half of each double span runs backwards: with keys from 0 to 2, time 3
            // gives 4 - 3 = 1.
            return t0 + (u <= span ? u : 2 * span - u);
        }
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float t = WrapTime(time);
    auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                  [](float v, const Keyframe& k) { return v < k.time; });
    if (right == keys_.begin()) return keys_.front().value;
    if (right == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Tested before the spline, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // The tangents are per second, so dt scales them to the segment. A line from (0, 0) to (2, 10)
    // at time 0.5 has s = 0.25 and sums to about 1.41 + 1.56 - 0.47 = 2.5.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace df
