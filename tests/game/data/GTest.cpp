/*
 * Covers the small helpers of G: short number texts, chance draws, colours read from text and the
 * pop animation of a panel. The decimal separator and the random generator are shared state, so
 * the tests set them explicitly, and the separator test puts the point back before it ends. The
 * animation test advances time by hand through an Engine and samples the scale on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/G.h"

namespace df {
namespace {

TEST(GTest, FormatNumBoundaries) {
    struct Case {
        long long num;
        const char* text;
    };
    // A unit starts above its threshold, not at it: 1000 stays plain, while 1001 is 1.001 thousand
    // and prints as 1.00K. In the same way 1000000 is still 1000.00K.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1000"},
        {1001, "1.00K"},
        {1500, "1.50K"},
        {1000000, "1000.00K"},
        {1000001, "1.00M"},
        {2500000, "2.50M"},
        {1000000000, "1000.00M"},
        {1000000001, "1.00B"},
        {-5, "-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(G::FormatNum(c.num), c.text) << c.num;
}

TEST(GTest, FormatNumWritesTheLocaleDecimalSeparator) {
    G::SetDecimalSeparator(",");
    EXPECT_EQ(G::FormatNum(1500), "1,50K");
    EXPECT_EQ(G::FormatNum(999), "999");
    // This also restores the point for later tests in the same process.
    G::SetDecimalSeparator("");
    EXPECT_EQ(G::DecimalSeparator(), ".") << "an empty separator falls back to the point";
    EXPECT_EQ(G::FormatNum(2500000), "2.50M");
}

TEST(GTest, GuessZeroIsNeverTrueAndOneAlmostAlways) {
    Random::Seed(7);
    int zeroHits = 0, oneHits = 0, halfHits = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        zeroHits += G::Guess(0.0f);
        oneHits += G::Guess(1.0f);
        halfHits += G::Guess(0.5f);
    }
    EXPECT_EQ(zeroHits, 0);
    EXPECT_GE(oneHits, draws - 2) << "only an exact 0 draw makes Guess(1) false";
    // The fixed seed makes the count repeatable; the bounds are 9000 and 11000 hits of 20000.
    EXPECT_GT(halfHits, draws * 45 / 100);
    EXPECT_LT(halfHits, draws * 55 / 100);
}

TEST(GTest, ColorFromString) {
    struct Case {
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {"0.2,0.4,0.6", {0.2f, 0.4f, 0.6f, 1.0f}},
        {"1,0.5,0", {1.0f, 0.5f, 0.0f, 1.0f}},
        {"0.1, 0.2, 0.3, 0.9", {0.1f, 0.2f, 0.3f, 1.0f}},  // extra parts ignored
        {"0.1,0.2", Color::Clear()},
        {"red", Color::Clear()},
        {"0,5;0,5;0", Color::Clear()},
        // Not numbers a colour can be made of (the reader of floats takes them).
        {"nan,0,0", Color::Clear()},
        {"0,inf,0", Color::Clear()},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(G::ColorFromString(c.text), c.color) << c.text;
        // The log must speak up exactly when the text is refused, so both directions are checked.
        EXPECT_EQ(log.Contains("is not three numbers"), c.color == Color::Clear()) << c.text;
    }
}

TEST(GTest, PanelShowAniPopsInThroughOneAndAHalfAndOut) {
    Engine engine;
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetLocalScale(Vec3(1.0f));
    G::PanelShowAni(panel->transform(), true);
    EXPECT_EQ(panel->transform().localScale(), Vec3(0.0f)) << "starts from nothing at once";
    engine.RunSeconds(0.5f);
    // The scale overshoots to about 1.2 half a second in, then settles at 1 within the next
    // quarter.
    EXPECT_NEAR(panel->transform().localScale().x, 1.2f, 0.02f);
    engine.RunSeconds(0.25f);
    EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4f);

    G::PanelShowAni(panel->transform(), false);
    engine.RunSeconds(0.55f);
    EXPECT_NEAR(panel->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(panel->activeSelf()) << "the caller hides the panel";
}

}  // namespace
}  // namespace df
