/*
 * Feeds intensities to Haptics and reads back which levels a recording device performed. A pulse
 * first has to pass the stored vibration switch, then the device is set up if it has not been, and
 * the intensity picks one of three levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/Haptics.h"
#include "tests/game/services/SoundTestKit.h"

namespace df {
namespace {

using testing::SoundTest;

class HapticsTest : public SoundTest {};

struct IntensityCase {
    float intensity;
    HapticLevel level;
};

// The lower bound lies just under a true third, since 0.33 is already Medium while 0.32 is Light.
// The sign is ignored, so -0.5 acts as 0.5. NaN compares false with any bound and must still end
// at Heavy.
TEST_F(HapticsTest, IntensityGivesTheLevelInStepsOfAThird) {
    const IntensityCase cases[] = {
        {0.0f, HapticLevel::Light},
        {0.2f, HapticLevel::Light},
        {0.32f, HapticLevel::Light},
        {0.33f, HapticLevel::Medium},
        {0.5f, HapticLevel::Medium},
        {-0.5f, HapticLevel::Medium},
        {0.65f, HapticLevel::Medium},
        {0.7f, HapticLevel::Heavy},
        {5.0f, HapticLevel::Heavy},
        {std::numeric_limits<float>::infinity(), HapticLevel::Heavy},
        {std::numeric_limits<float>::quiet_NaN(), HapticLevel::Heavy},
    };
    for (const IntensityCase& c : cases) {
        haptics->Clear();
        Haptics::Feedback(c.intensity);
        EXPECT_EQ(haptics->performed(), std::vector<HapticLevel>{c.level}) << c.intensity;
    }
}

TEST_F(HapticsTest, TheVibrationSwitchSilencesEveryPulse) {
    struct Case {
        bool stored;
        int haptic;
        bool felt;
    };
    // With the key deleted, pulses are felt, so a missing setting counts as on. Both Feedback
    // overloads run in each case, hence 2 or 0.
    for (const Case c : {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}}) {
        haptics->Clear();
        if (c.stored)
            SetHaptic(c.haptic);
        else
            Store::Get().DeleteKey(G::Haptic);
        Haptics::Feedback(0.5f);
        Haptics::Feedback(HapticIntensity::Heavy);
        EXPECT_EQ(haptics->performed().size(), c.felt ? 2u : 0u) << c.stored << c.haptic;
    }
}

// The init flag is static, so this test needs it false at the start. Counting log lines catches a
// repeated set-up, which the flag alone would not show.
TEST_F(HapticsTest, TheDeviceIsSetUpOnceOnTheFirstPulse) {
    LogCapture log;
    SetHaptic(0);
    Haptics::Feedback(0.5f);
    EXPECT_FALSE(Haptics::androidInited) << "a silenced pulse needs no device";
    SetHaptic(1);
    Haptics::Feedback(0.5f);
    Haptics::Feedback(0.2f);
    int inits = 0;
    for (const auto& line : log.lines())
        inits += line.find("Haptics::InitVibratorAndroid!") != std::string::npos;
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(Haptics::androidInited);
}

}  // namespace
}  // namespace df
