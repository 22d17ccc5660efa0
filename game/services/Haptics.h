#pragma once
// Short vibration pulses through the device's haptic feedback; "Haptic" = 0 in the store silences them.

#include "engine/platform/HapticsBackend.h"
#include "game/level/GamePhase.h"

namespace df {

class Haptics {
  public:
    static inline bool androidInited = false;
    // The device's feedback kinds for the three levels.
    static inline HapticLevel HapticFeedbackLight = HapticLevel::Light;
    static inline HapticLevel HapticFeedbackMedium = HapticLevel::Medium;
    static inline HapticLevel HapticFeedbackHeavy = HapticLevel::Heavy;

    // An intensity: below 0.33 Light, below 0.66 Medium, else Heavy (the sign is ignored).
    static void Feedback(float intensity);
    static void Feedback(HapticIntensity level);
    // The level an intensity gives.
    static HapticIntensity LevelOf(float intensity);
    // "Haptic" is 1 (the default) or anything but 0.
    static bool HapticOn();

    static void SetVibratorAndroid(HapticIntensity level);
    static void InitVibratorAndroid();
};

}  // namespace df
