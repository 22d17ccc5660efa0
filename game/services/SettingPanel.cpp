/*
 * Keeps the two switches in the store and draws them from there. A click flips the stored value
 * first and then refreshes the image from it, so the panel holds no copy of the state that could
 * drift. The sound switch also tells AudioManager at once, while the vibration switch only changes
 * the stored value.
 */
#include "game/services/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/services/AudioManager.h"

namespace df {
namespace {

// Anything but 1 reads as off, as the switch images show it; a click then turns it on.
bool IsOn(const std::string& key) {
    // A key that was never stored reads as 1, so both switches start on.
    return Store::Get().GetInt(key, 1) == 1;
}

void Flip(const std::string& key) {
    Store::Get().SetInt(key, IsOn(key) ? 0 : 1);
}

void Show(const Handle<Image>& image, const SpritePtr& sprite) {
    // An unassigned or destroyed image is skipped, and the stored switch still works.
    if (Image* img = image.get()) img->sprite = sprite;
}

}  // namespace

void SettingPanel::Awake() {
    // The static initialiser runs once per process, so further panels do not register the same
    // names again.
    static const bool registered = [] {
        Methods::Register("SettingBtnOnClick", &SettingPanel::SettingBtnOnClick);
        Methods::Register("SoundBtnOnClick", &SettingPanel::SoundBtnOnClick);
        Methods::Register("ShakeBtnOnClick", &SettingPanel::ShakeBtnOnClick);
        Methods::Register("CloseBtnOnClick", &SettingPanel::CloseBtnOnClick);
        return true;
    }();
    (void)registered;
}

void SettingPanel::SettingBtnOnClick() {
    if (GameObject* window = SettingPanelObj.get())
        window->SetActive(true);
    else
        Log::Warning("SettingPanel on ", gameObject()->name(), " has no window");
    // Refreshed at each opening, because the stored values may have changed since the images were
    // last set.
    RefreshSoundImage();
    RefreshShakeImage();
}

void SettingPanel::SoundBtnOnClick() {
    // Read before the flip: a switch that was on is going off, so true stops the sound and false
    // resumes it.
    const bool wasOn = IsOn(G::AUDIO);
    Flip(G::AUDIO);
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopAudio(wasOn);
    RefreshSoundImage();
}

void SettingPanel::ShakeBtnOnClick() {
    Flip(G::Haptic);
    RefreshShakeImage();
}

void SettingPanel::CloseBtnOnClick() {
    if (GameObject* window = SettingPanelObj.get()) window->SetActive(false);
}

void SettingPanel::RefreshSoundImage() {
    Show(soundImg, IsOn(G::AUDIO) ? SoundOn : SoundOff);
}

void SettingPanel::RefreshShakeImage() {
    Show(shakeImg, IsOn(G::Haptic) ? ShakeOn : ShakeOff);
}

}  // namespace df
