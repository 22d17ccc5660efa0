/*
 * Turns an intensity or a ready level into one device pulse. LevelOf picks the level, the stored
 * switch is read again for each request, and SetVibratorAndroid sets up the feedback kinds on
 * first use before the backend performs one.
 */
#include "game/services/Haptics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"

namespace df {

HapticIntensity Haptics::LevelOf(float intensity) {
    // Truncating the quotient picks the level: 0.5 / 0.33 is about 1.5, which becomes 1. The cast
    // below relies on Light and Medium having the enum values 0 and 1.
    const float steps = std::abs(intensity) / 0.33f;
    // Checked as a float first: huge or NaN intensities would not convert to an int.
    if (!(steps < 2.0f)) return HapticIntensity::Heavy;
    return static_cast<HapticIntensity>(static_cast<int>(steps));
}

void Haptics::Feedback(float intensity) {
    Feedback(LevelOf(intensity));
}

bool Haptics::HapticOn() {
    return Store::Get().GetInt(G::Haptic, 1) != 0;
}

void Haptics::Feedback(HapticIntensity level) {
    if (!HapticOn()) return;
    SetVibratorAndroid(level);
}

void Haptics::SetVibratorAndroid(HapticIntensity level) {
    if (!androidInited) InitVibratorAndroid();
    // Heavy is the fallback for whatever is neither Light nor Medium.
    HapticLevel feedback = HapticFeedbackHeavy;
    if (level == HapticIntensity::Light)
        feedback = HapticFeedbackLight;
    else if (level == HapticIntensity::Medium)
        feedback = HapticFeedbackMedium;
    HapticsBackend::Get().Perform(feedback);
}

void Haptics::InitVibratorAndroid() {
    androidInited = true;
    HapticFeedbackLight = HapticLevel::Light;
    HapticFeedbackMedium = HapticLevel::Medium;
    HapticFeedbackHeavy = HapticLevel::Heavy;
    Log::Info("Haptics::InitVibratorAndroid!");
}

}  // namespace df
