#pragma once
// The settings window of the level screen: sound and vibration switches, the language choice and an OK
// button, over a dark mask. The root "SettingPanel" carries the SettingPanel component and stays active;
// its window "SettingPanelObj" is hidden until the settings button opens it. Registered as the template
// "UIPrefab/SettingPanel".

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace df {

class SettingPanel;
class Transform;

// The captions the in-level panel's language pass rewrites (SetContentByLanguage).
struct SettingPanelTexts {
    Handle<Text> soundText, shakeText, okText;
};

inline const std::string kSettingPanelTemplate = "UIPrefab/SettingPanel";

SettingPanel* BuildSettingPanel(Transform& canvas, SettingPanelTexts* texts = nullptr);
// Writes the window's captions and the mark of the language shown again, in the stored language: for a
// scene that follows a language change without being rebuilt.
void RelabelSettingPanel(SettingPanel& panel);
void RegisterSettingPanelTemplate();

}  // namespace df
