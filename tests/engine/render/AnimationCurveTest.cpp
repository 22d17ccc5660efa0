/*
 * Checks AnimationCurve against values worked out by hand. A table pairs each curve with sample
 * times and expected values, and one parameterised test evaluates them all; two plain tests cover
 * editing keys and smoothing tangents. A key is written as time, value, incoming tangent, outgoing
 * tangent, and tangents left out are flat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AnimationCurve.h"

namespace df {
namespace {

struct CurveCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique and free of spaces
    // and punctuation.
    std::string name;
    AnimationCurve curve;
    std::vector<std::pair<float, float>> samples;  // time, expected value (worked out by hand)
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, EvaluateMatchesTheHermiteSpline) {
    const CurveCase& c = GetParam();
    for (const auto& [t, expected] : c.samples)
        EXPECT_NEAR(c.curve.Evaluate(t), expected, 1e-5f) << "t = " << t;
}

AnimationCurve Looping(AnimationCurve c) {
    // Wraps times after the last key only. On a two-second line from 0 to 1, time 2.5 becomes 0.5
    // and gives 0.25.
    c.postWrapMode = CurveWrap::Loop;
    return c;
}
AnimationCurve PingPong(AnimationCurve c) {
    // Mirrors on both sides: on a one-second line from 0 to 1, time 1.25 turns back to 0.75, and
    // -0.25 becomes 0.25.
    c.preWrapMode = c.postWrapMode = CurveWrap::PingPong;
    return c;
}

// Outside its keys a curve holds the nearest end value unless a wrap mode is set, and a curve
// without keys gives 0. A step tangent keeps the value at 1 up to time 0.99 and jumps to 5 at the
// next key.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveValues,
    ::testing::Values(
        // Flat tangents from 0 to 1: the smoothstep 3s^2 - 2s^3.
        CurveCase{"FlatTangents",
                  AnimationCurve({{0, 0}, {1, 1}}),
                  {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}}},
        CurveCase{"Linear", AnimationCurve::Linear(1, 2, 3, 6), {{1, 2}, {1.5f, 3}, {2, 4}, {3, 6}}},
        CurveCase{"Constant", AnimationCurve::Constant(0, 4, 0.7f), {{0, 0.7f}, {2, 0.7f}, {4, 0.7f}}},
        // Both slopes 2 on a 0-to-0 segment: h10 * 2 + h11 * (-2) with h10 = s^3 - 2s^2 + s, h11 = s^3 - s^2.
        CurveCase{"Tangents", AnimationCurve({{0, 0, 0, 2}, {1, 0, -2, 0}}), {{0.5f, 0.5f}, {0.25f, 0.375f}}},
        // A two-second segment scales the tangents by its length: 0.5 * h10 * 2 * 1 at s = 0.5.
        CurveCase{"LongSegment", AnimationCurve({{0, 0, 0, 1}, {2, 0, 0, 0}}), {{1, 0.25f}}},
        CurveCase{"ThreeKeys", AnimationCurve({{0, 0}, {1, 2}, {2, 1}}), {{1, 2}, {1.5f, 1.5f}, {0.5f, 1}}},
        CurveCase{"Step",
                  AnimationCurve({{0, 1, 0, AnimationCurve::kStepTangent}, {1, 5}}),
                  {{0, 1}, {0.99f, 1}, {1, 5}}},
        CurveCase{"ClampedOutside", AnimationCurve({{1, 3}, {2, 7}}), {{-5, 3}, {0, 3}, {2.5f, 7}, {100, 7}}},
        CurveCase{"Loop", Looping(AnimationCurve::Linear(0, 0, 2, 1)), {{2.5f, 0.25f}, {5, 0.5f}}},
        CurveCase{
            "PingPong", PingPong(AnimationCurve::Linear(0, 0, 1, 1)), {{1.25f, 0.75f}, {-0.25f, 0.25f}}},
        CurveCase{"SingleKey", AnimationCurve({{0.5f, 9}}), {{0, 9}, {3, 9}}},
        CurveCase{"NoKeys", AnimationCurve(), {{0, 0}, {1, 0}}}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplacesIt) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    // AddKey returns the index of the key: 1 between the keys at 0 and 2, and 1 again when the
    // next call replaces it, with the length still 3.
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 11), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[0].time, 0);
    EXPECT_FLOAT_EQ(c[1].value, 11);
    EXPECT_FLOAT_EQ(c[2].time, 2);
    EXPECT_FLOAT_EQ(c.lastTime(), 2);
    c.RemoveKey(1);
    EXPECT_EQ(c.length(), 2);
    c.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, SmoothTangentsMakeAStraightRunStraight) {
    AnimationCurve c({{0, 0}, {1, 1}, {2, 2}});
    // Without smoothing the flat tangents would ease between the keys and give 0.15625 at time
    // 0.25. Smoothing has to give slope 1 at the two end keys as well, though each has a neighbour
    // on one side only.
    for (int i = 0; i < 3; ++i) c.SmoothTangents(i);
    for (float t : {0.25f, 0.5f, 1.3f, 1.9f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-5f);
}

}  // namespace
}  // namespace df
