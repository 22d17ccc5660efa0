/*
 * Builds interface nodes in layers: a node with a size and a centred position, then an image or
 * text on it, then panels and buttons put together from those. A node needs its final size before
 * its image is added, because the sprite is chosen from that size. Pinning comes afterwards and
 * converts a position still measured from the centre. MakeScaleAnimation stands apart: it makes an
 * animator controller in code.
 */
#include "content/ui/Widgets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace df::ui {

GameObject* MakeNode(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    GameObject* node = CreateUIObject(name, &parent, size);
    RectOf(*node)->SetAnchoredPosition(pos);
    return node;
}

// With the anchors at the parent's two corners, the size delta is the difference from the parent's
// size, so zero means the same size, also after the parent is resized.
void Stretch(GameObject& node) {
    RectTransform* rect = RectOf(node);
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect->SetSizeDelta(Vec2(0.0f));
    rect->SetAnchoredPosition(Vec2(0.0f));
}

// The reference screen's half size: what a centred position is measured from.
constexpr Vec2 kHalfReference{375.0f, 667.0f};

// Converts a centred position to the new anchor without moving the widget on the reference screen.
// With side 1, a widget at (300, 600) gets (300 - 375, 600 - 667) = (-75, -67) from the top right
// corner. A second call would subtract the offset again, so pin a widget once.
void PinTop(GameObject* widget, float side) {
    RectTransform* rect = RectOf(*widget);
    const Vec2 at = rect->anchoredPosition();
    const Vec2 anchor(0.5f + 0.5f * side, 1.0f);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(at - Vec2(side * kHalfReference.x, kHalfReference.y));
}

// The bottom edge lies 667 under the centre, so a widget at y -500 ends up 167 above that edge.
void PinBottom(GameObject* widget) {
    RectTransform* rect = RectOf(*widget);
    const Vec2 at = rect->anchoredPosition();
    rect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
    rect->SetAnchoredPosition(at + Vec2(0.0f, kHalfReference.y));
}

Image* AddImage(GameObject& node, const std::string& sprite, const Color& color, bool catchesTouch) {
    Image* image = node.AddComponent<Image>();
    const Vec2 size = RectOf(node)->sizeDelta();
    // A square keeps the shared sprite: it is drawn round already.
    const bool sized = size.x > 0 && size.y > 0 && std::abs(size.x - size.y) > 1;
    // A difference of up to one unit still counts as square. A stretched node has a zero size
    // delta and takes the shared sprite too.
    if (sized && sprite == PanelSprites::kRoundRect)
        image->sprite = PanelSprites::RoundRectFor(size);
    else if (sized && sprite == PanelSprites::kPill)
        image->sprite = PanelSprites::PillFor(size);
    else
        image->sprite = PanelSprites::Get(sprite);
    image->color = color;
    image->raycastTarget = catchesTouch;
    return image;
}

Image* MakeImage(const std::string& name, Transform& parent, const ImageDef& def) {
    return AddImage(*MakeNode(name, parent, def.pos, def.size), def.sprite, def.color, def.catchesTouch);
}

Image* MakeFill(const std::string& name, Transform& parent, const FillDef& def) {
    Image* fill =
        MakeImage(name, parent, {.pos = def.pos, .size = def.size, .sprite = def.sprite, .color = def.color});
    fill->type = ImageType::Filled;
    fill->fillMethod = def.method;
    fill->fillOrigin = def.origin;
    fill->SetFillAmount(0);
    return fill;
}

Text* MakeText(const std::string& name, Transform& parent, const TextDef& def) {
    Text* text = MakeNode(name, parent, def.pos, def.size)->AddComponent<Text>();
    text->text = def.text;
    text->fontSize = def.fontSize;
    text->alignment = def.alignment;
    text->color = def.color;
    // A label lies over its button, so it has to let the touch through to the button's image.
    text->raycastTarget = false;
    return text;
}

GameObject* MakePanel(const std::string& name, Transform& parent, const PanelDef& def) {
    GameObject* panel = MakeNode(name, parent, def.pos, def.fill ? Vec2(0.0f) : def.size);
    // Runs before AddImage, which then sees a zero size and does not draw a sprite for def.size.
    if (def.fill) Stretch(*panel);
    AddImage(*panel, def.sprite, def.color, def.blocksTouch);
    return panel;
}

Button* MakeButton(const std::string& name, Transform& parent, const ButtonDef& def) {
    GameObject* node = MakeNode(name, parent, def.pos, def.size);
    AddImage(*node, def.sprite, def.color, true);
    return node->AddComponent<Button>();
}

LabelButton MakeLabelButton(const std::string& name, Transform& parent, const LabelButtonDef& def) {
    Button* button = MakeButton(name, parent, {.pos = def.pos, .size = def.size, .color = def.color});
    Text* label =
        MakeText(name + "Text", button->transform(),
                 {.size = def.size, .fontSize = def.fontSize, .color = def.textColor, .text = def.text});
    return {button, label};
}

Button* MakeIconButton(const std::string& name, Transform& parent, const IconButtonDef& def) {
    Button* button = MakeButton(
        name, parent,
        {.pos = def.pos, .size = Vec2(def.size), .sprite = PanelSprites::kCircle, .color = def.color});
    MakeImage(name + "Icon", button->transform(), {.size = Vec2(def.iconSize), .sprite = def.icon});
    return button;
}

std::shared_ptr<AnimatorController> MakeScaleAnimation(const ScaleAnimationDef& def) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = def.clip;
    AnimationCurve scale(def.keys);
    clip->SetCurve("", ClipProperty::ScaleX, scale);
    clip->SetCurve("", ClipProperty::ScaleY, scale);
    // The keys must come in time order, since the last one's time becomes the event's; without
    // keys, back() would have nothing to read.
    if (!def.endEvent.empty() && !def.keys.empty()) clip->AddEvent({def.keys.back().time, def.endEvent, {}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = def.controller;
    if (!def.trigger.empty()) controller->AddParameter(def.trigger, AnimatorParameterType::Trigger);
    controller->AddState(def.state, clip);
    if (!def.trigger.empty()) {
        // Going to itself lets the trigger restart the state while it is still playing.
        controller->AddAnyStateTransition(def.state, {{AnimatorConditionMode::If, def.trigger, 0}})
            .canTransitionToSelf = true;
    }
    return controller;
}

}  // namespace df::ui
