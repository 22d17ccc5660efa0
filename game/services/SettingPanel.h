#pragma once
// The settings window: the sound and vibration switches, stored in "Audio" and "Haptic" (1 on, 0 off).
// The handlers are bound to the buttons by name.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace df {

class SettingPanel : public Component {
  public:
    Handle<GameObject> SettingPanelObj;
    Handle<Image> soundImg, shakeImg;
    SpritePtr SoundOn, SoundOff, ShakeOn, ShakeOff;

    // Shows the window with both switches as stored.
    void SettingBtnOnClick();
    // Flips "Audio" and stops or resumes the sound to match.
    void SoundBtnOnClick();
    // Flips "Haptic".
    void ShakeBtnOnClick();
    void CloseBtnOnClick();

    void RefreshSoundImage();
    void RefreshShakeImage();

    // Makes the handlers callable by name before any click reaches them.
    void Awake() override;
};

}  // namespace df
