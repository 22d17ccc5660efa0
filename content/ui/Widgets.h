#pragma once
// The interface's widget kit: the one way texts, images, buttons and panels are made, so the level's
// panel, the settings window, the toast and every panel still to come (shop, wheels, upgrades, unlock
// cards) look and answer alike. Each maker takes a name, a parent and a small def whose defaults are
// the common case; positions and sizes are reference units (750 x 1334) from the parent's centre.
//
// Touches: texts and images let them through to the scene, so a label never swallows the tap meant
// for the mould under it; buttons and panels take the touches that land on them.

#include <memory>
#include <string>
#include <vector>

#include "content/ui/PanelSprites.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Math.h"
#include "engine/render/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

class AnimatorController;
class Button;
class GameObject;
class Transform;

namespace ui {

// An empty interface node.
GameObject* MakeNode(const std::string& name, Transform& parent, Vec2 pos = Vec2(0.0f),
                     Vec2 size = Vec2(100.0f));
// Makes the node cover its parent (backdrops, masks, full-screen roots).
void Stretch(GameObject& node);

// Pinned to the screen's top edge and to a side (-1 left, 0 the middle, 1 right), placed where the
// reference screen puts it: a taller screen moves the top bar up with its edge instead of leaving it
// floating, a wider one moves the side buttons out to the sides. The widget's parent covers the screen.
void PinTop(GameObject* widget, float side = 0.0f);
// Pinned to the screen's bottom edge in the middle, placed where the reference screen puts it: on a
// taller screen the choice rows, their tips, the step buttons and the bars of the cup lines stay down
// where the thumb reaches instead of floating mid-screen.
void PinBottom(GameObject* widget);

// An image on a node that exists. A round box or a pill is drawn for the node's own size, so its
// corners stay round however long the node is.
Image* AddImage(GameObject& node, const std::string& sprite, const Color& color = kWhite,
                bool catchesTouch = false);

struct ImageDef {
    Vec2 pos{0.0f};
    Vec2 size{100.0f};
    std::string sprite;  // a PanelSprites path; empty: a plain rectangle in the colour
    Color color = kWhite;
    bool catchesTouch = false;
};
Image* MakeImage(const std::string& name, Transform& parent, const ImageDef& def = {});

// An image that shows only the part its fill amount gives (bars, gauges, timing zones); empty to start.
struct FillDef {
    Vec2 pos{0.0f};
    Vec2 size{100.0f};
    std::string sprite;
    Color color = kWhite;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;  // an origin of ImageFill.h for the method: left or bottom by default
};
Image* MakeFill(const std::string& name, Transform& parent, const FillDef& def = {});

struct TextDef {
    Vec2 pos{0.0f};
    Vec2 size{100.0f};
    int fontSize = 40;
    Color color = kInk;
    std::string text;  // usually set later by the language pass
    TextAnchor alignment = TextAnchor::MiddleCenter;
};
Text* MakeText(const std::string& name, Transform& parent, const TextDef& def = {});

// A node with its background that takes the touches landing on it, so nothing behind it is pressed.
struct PanelDef {
    Vec2 pos{0.0f};
    Vec2 size{100.0f};
    bool fill = false;  // covers the parent; pos and size are not used
    std::string sprite = PanelSprites::kRoundRect;
    Color color = kCream;
    bool blocksTouch = true;
};
GameObject* MakePanel(const std::string& name, Transform& parent, const PanelDef& def = {});

struct ButtonDef {
    Vec2 pos{0.0f};
    Vec2 size{300.0f, 110.0f};
    std::string sprite = PanelSprites::kPill;
    Color color = kCoral;
};
Button* MakeButton(const std::string& name, Transform& parent, const ButtonDef& def = {});

// A pill whose label is its first child, "<name>Text" (the language pass and the scripts find it there).
struct LabelButtonDef {
    Vec2 pos{0.0f};
    Vec2 size{300.0f, 110.0f};
    Color color = kCoral;
    std::string text;
    int fontSize = 40;
    Color textColor = kWhite;
};
struct LabelButton {
    Button* button = nullptr;
    Text* label = nullptr;
};
LabelButton MakeLabelButton(const std::string& name, Transform& parent, const LabelButtonDef& def = {});

// A round button whose icon is its first child, "<name>Icon".
struct IconButtonDef {
    Vec2 pos{0.0f};
    std::string icon;
    Color color = kSky;
    float size = 96.0f;
    float iconSize = 60.0f;
};
Button* MakeIconButton(const std::string& name, Transform& parent, const IconButtonDef& def = {});

// An animator controller of one state that scales a widget evenly through keys (pops, hops, pulses).
struct ScaleAnimationDef {
    std::string controller;
    std::string state;
    std::string clip;
    std::vector<Keyframe> keys;
    std::string endEvent;  // the widget's method called at the last key ("Test" hides it); none if empty
    std::string trigger;   // a trigger that replays the state from any state; none if empty
};
std::shared_ptr<AnimatorController> MakeScaleAnimation(const ScaleAnimationDef& def);

}  // namespace ui
}  // namespace df
