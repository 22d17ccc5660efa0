#pragma once
// The on-screen box that repeats the customer's reaction.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace df {

class Image;

class Emoji : public Component {
  public:
    Handle<Image> emojiImg;
    std::vector<SpritePtr> emojis;  // by Expression value

    void Awake() override;

    void SetExpression(int expression);
    void Hide();
};

}  // namespace df
