#pragma once
// Two screen doors that slide apart (Open) or together (Close, then the callback), speeding up as they go.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace df {

class Image;

class Doors : public Component {
  public:
    static constexpr float kOpenX = 400.0f;
    static constexpr float kSlideDuration = 1.0f;

    Handle<Image> leftDoor;
    Handle<Image> rightDoor;
    std::function<void()> callback;

    void Awake() override;

    void Open();
    void Close(std::function<void()> onClosed);
    void Close() { Close({}); }

  private:
    Routine Slide(Image* door, float from, float to, bool runCallback);
};

}  // namespace df
