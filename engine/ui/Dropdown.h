#pragma once
// A drop-down list (the language choice): options, the chosen index and a change event. A click opens
// the list under the canvas, on top of everything, with a click-catcher behind it that closes it;
// choosing an item sets the value (no event when it is the one already chosen).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace df {

class GameObject;

struct OptionData {
    std::string text;
    SpritePtr image;
};

class Dropdown : public Selectable {
  public:
    Handle<Text> captionText;
    Handle<Image> captionImage;
    // Height of one item of the open list in reference units; 0 takes the drop-down's own height.
    float itemHeight = 0.0f;
    std::vector<OptionData> options;
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The item object of the open list for an option, or null when closed.
    GameObject* ItemObject(int index) const;

    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

  private:
    void Set(int v, bool notify);

    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

}  // namespace df
