/*
 * Builds the guests in code: it paints their faces and the emoji pixel by pixel, keys their
 * animation clips, and joins meshes, hands, sleeves, food points and effects into an object tree.
 * BuildOrdinary and BuildVip choose a look and hand it to BuildGuest, which takes the face atlas
 * and the animator controller from caches filled at first use. In play the animator moves the
 * hands by path, and ArmReach then turns and stretches the sleeves after them. RegisterAll puts
 * the builders, the emoji sprites and the controller under resource names.
 */
#include "content/world/GuestTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/meshes/GuestMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformRef.h"
#include "engine/core/Resources.h"
#include "engine/render/AnimatedComponent.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/world/Guest.h"
#include "game/world/Guests.h"

namespace df {
namespace {

// --- Painting ---

const Color kInk{0.16f, 0.1f, 0.08f};
const Color kBlush{0.95f, 0.55f, 0.55f};

// Hair shades that read against every skin and shirt here.
const Color kDarkBrown{0.3f, 0.19f, 0.13f};
const Color kBlack{0.13f, 0.11f, 0.12f};
const Color kChestnut{0.55f, 0.3f, 0.16f};
const Color kGinger{0.85f, 0.45f, 0.2f};
const Color kBlonde{0.95f, 0.78f, 0.42f};
const Color kAuburn{0.5f, 0.2f, 0.15f};

// Each template's look: the first five levels meet every hair style.
struct Palette {
    Color shirt;
    Color skin;
    guest::Hair hair;
};

const Palette kPalettes[] = {
    {{0.93f, 0.42f, 0.45f}, {0.98f, 0.84f, 0.72f}, {guest::HairStyle::Fringe, kDarkBrown}},
    {{0.38f, 0.62f, 0.92f}, {0.93f, 0.76f, 0.62f}, {guest::HairStyle::Crop, kBlack}},
    {{0.45f, 0.78f, 0.5f}, {0.82f, 0.62f, 0.48f}, {guest::HairStyle::Bun, kChestnut}},
    {{0.98f, 0.76f, 0.3f}, {0.98f, 0.86f, 0.76f}, {guest::HairStyle::Pigtails, kGinger}},
    {{0.68f, 0.5f, 0.88f}, {0.66f, 0.47f, 0.34f}, {guest::HairStyle::Fringe, kBlack}},
    {{0.35f, 0.8f, 0.8f}, {0.95f, 0.8f, 0.68f}, {guest::HairStyle::Crop, kBlonde}},
};

// There is no skin here: BuildVip borrows one from kPalettes through the face variant it passes.
struct VipLook {
    Color shirt;
    guest::Hair hair;
};
const VipLook kVipLooks[] = {
    {{0.85f, 0.68f, 0.2f}, {guest::HairStyle::Bun, kAuburn}},
    {{0.55f, 0.2f, 0.45f}, {guest::HairStyle::Pigtails, kBlack}},
};

// Wraps round the table, so numbers past its end still find a look: with six entries, 7 gives
// entry 1, and abs makes -1 give entry 1 as well.
const Palette& PaletteFor(int n) {
    return kPalettes[static_cast<std::size_t>(std::abs(n)) % std::size(kPalettes)];
}

float Dist(float u, float v, float cu, float cv) {
    return std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv));  // hypot's overflow guard is not needed here
}

// What a cell is painted for: the guest's own face, or a round emoji of the reaction box.
enum class Canvas { Face, Emoji };

// True where a face of this expression has ink, in cell coordinates 0..1 (origin bottom left).
bool FaceInk(Expression e, Canvas canvas, float u, float v) {
    // Both eyes sit at this height, at u 0.32 and 0.68, mirrored about the middle of the cell.
    const float eyeY = 0.62f;
    const bool leftEyeClosed = e == Expression::Wink;
    auto openEye = [&](float cu) {
        // A shocked eye is a ring: ink from 0.055 to 0.105 out from its centre, with bare skin
        // inside.
        if (e == Expression::Shock) return std::abs(Dist(u, v, cu, eyeY) - 0.08f) < 0.025f;
        return Dist(u, v, cu, eyeY) < 0.065f;
    };
    // A closed eye is a flat bar, 0.16 wide and 0.05 high.
    auto closedEye = [&](float cu) { return std::abs(v - eyeY) < 0.025f && std::abs(u - cu) < 0.08f; };
    if (leftEyeClosed ? closedEye(0.32f) : openEye(0.32f)) return true;
    if (openEye(0.68f)) return true;
    if (e == Expression::Angery) {
        // Brows slanting down to the middle.
        const float l = 0.78f - (0.45f - u) * -0.5f, r = 0.78f - (u - 0.55f) * -0.5f;
        // This brow runs from v 0.905 at u 0.2 down to 0.78 at u 0.45; the other one mirrors it.
        if (u > 0.2f && u < 0.45f && std::abs(v - l) < 0.025f) return true;
        if (u > 0.55f && u < 0.8f && std::abs(v - r) < 0.025f) return true;
    }
    switch (e) {
        case Expression::Happy:
        case Expression::Wink: {
            // The curved mouths are arcs cut from a ring by a height limit. This ring is centred
            // above the mouth and keeps its lower part, a smile whose lowest ink is at 0.46 - 0.25
            // = 0.21.
            const float d = Dist(u, v, 0.5f, 0.46f);
            return v < 0.4f && d > 0.19f && d < 0.25f;
        }
        case Expression::Sad:
        case Expression::Angery: {
            // Here the centre lies below the mouth and the upper part of the ring is kept, so the
            // ends hang down; the top of the arc is at 0.1 + 0.21 = 0.31.
            const float d = Dist(u, v, 0.5f, 0.1f);
            return v > 0.2f && d > 0.15f && d < 0.21f;
        }
        case Expression::Idle: {
            // The emoji keeps its level mouth; the guest waits with a gentle smile, shallower than Happy's.
            if (canvas == Canvas::Emoji) return std::abs(v - 0.3f) < 0.025f && std::abs(u - 0.5f) < 0.16f;
            // A larger ring, cut lower: this smile spans v 0.265 to 0.33, where Happy's spans 0.21
            // to 0.4.
            const float d = Dist(u, v, 0.5f, 0.62f);
            return v < 0.33f && d > 0.305f && d < 0.355f;
        }
        case Expression::Shock:
            return std::abs(Dist(u, v, 0.5f, 0.27f) - 0.08f) < 0.03f;
    }
    // Reached by a value that matches no case; such a face gets its eyes but no mouth.
    return false;
}

// How much rosy cheek covers a point, 0..1. The guest always has them, soft-edged; the emoji only
// when pleased, as before.
float Blush(Expression e, Canvas canvas, float u, float v) {
    // The nearer cheek decides, so one formula serves both sides.
    const float d = std::min(Dist(u, v, 0.2f, 0.42f), Dist(u, v, 0.8f, 0.42f));
    // Strength is 0.8 up to 0.055 from the cheek's centre and zero from 0.085 on; half way, at
    // 0.07, it is 0.4.
    if (canvas == Canvas::Face) return 0.8f * std::clamp((0.085f - d) / 0.03f, 0.0f, 1.0f);
    if (e != Expression::Happy && e != Expression::Wink) return 0.0f;
    return d < 0.06f ? 1.0f : 0.0f;
}

// Paints in layers, base colour, blush, then ink, so that eyes and mouth lie over the cheeks. It
// writes size x size pixels from (x0, y0) and leaves Apply to the caller, which may paint several
// cells first.
void PaintCell(Texture2D& tex, int x0, int y0, int size, Expression e, const Color& skin, Canvas canvas) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the face symmetric: in a row of 4 pixels u would be
            // 0.125, 0.375, 0.625 and 0.875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            Color c = skin;
            if (canvas == Canvas::Emoji) {
                const float d = Dist(u, v, 0.5f, 0.5f);
                // The emoji is a disc of radius 0.48 with an ink rim 0.04 wide. Outside it the
                // alpha is zero, and the alpha tests below keep blush and ink off those pixels so
                // they stay see-through.
                if (d > 0.48f)
                    c = Color(0, 0, 0, 0);
                else if (d > 0.44f)
                    c = kInk;
            }
            if (c.a > 0) {
                const float blush = Blush(e, canvas, u, v);
                if (blush > 0.0f) c = Lerp(c, kBlush, blush);
            }
            if (c.a > 0 && FaceInk(e, canvas, u, v)) c = kInk;
            tex.SetPixel(x0 + x, y0 + y, c);
        }
    }
}

// --- Meshes ---

// Keeps each sleeve reaching from its shoulder to its hand, after the animator has moved the hands
// (it joins the animation stage after the animator), so no hand ever floats free of its arm.
class ArmReach : public AnimatedComponent {
  public:
    // The shoulder is subtracted from the hand's local position and then becomes the sleeve's, so
    // sleeve, hand and shoulder must share one parent space; in BuildGuest that is the Body's.
    struct Arm {
        TransformRef sleeve;
        TransformRef hand;
        Vec3 shoulder{0.0f};
    };
    Arm arms[2];

    void Advance(float /*dt*/) override {
        for (const Arm& arm : arms) {
            // An arm with either end unset is passed over, so a slot may stay empty.
            if (!arm.sleeve || !arm.hand) continue;
            const Vec3 reach = arm.hand->localPosition() - arm.shoulder;
            const float length = glm::length(reach);
            // With the hand right on the shoulder there is no direction to take, and the division
            // below would blow up; the sleeve keeps its last pose.
            if (length < 1e-4f) continue;
            const Vec3 to = reach / length;
            const Vec3 from(0.0f, -1.0f, 0.0f);
            // The cosine of the angle between the sleeve's own direction, down its Y axis, and the
            // reach. The quaternion (1 + d, cross), normalised, turns the first onto the second:
            // for a hand straight ahead along z, d is 0 and the cross product is (-1, 0, 0), which
            // makes a quarter turn about x.
            const float d = glm::dot(from, to);
            // Straight up is the one direction the half-way rotation cannot name: a half turn about x.
            const Quat turn = d < -0.9999f ? Quat(0.0f, 1.0f, 0.0f, 0.0f)
                                           : glm::normalize(Quat(1.0f + d, glm::cross(from, to)));
            arm.sleeve->SetLocalPosition(arm.shoulder);
            arm.sleeve->SetLocalRotation(turn);
            // Scaling Y by the distance counts on a sleeve mesh one unit long; X and Z stay at 1,
            // so the arm does not thicken as it stretches. Position, turn and scale are set
            // afresh, not added to, so no error builds up from tick to tick.
            arm.sleeve->SetLocalScale(Vec3(1.0f, length, 1.0f));
        }
    }
};

// Makes a new material on each call, so BuildGuest can shift the face texture of one guest without
// changing another's. The tint stays white because the colours come from the painted meshes and
// the face atlas.
std::shared_ptr<Material> PlainMaterial(const std::string& name) {
    auto mat = std::make_shared<Material>("Toon", name);
    mat->SetColor(Color::White());
    mat->SetColor("_SColor", Color(0.7f, 0.66f, 0.75f));
    mat->SetFloat("_RampThreshold", 0.5f);
    mat->SetFloat("_RampSmooth", 0.1f);
    return mat;
}

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::vector<MaterialPtr> materials) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetMaterials(std::move(materials));
    return go;
}

GameObject* Point(const std::string& name, Transform* parent, const Vec3& localPos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPos);
    return go;
}

// With no steady emission the effect is a single burst of count particles, and it waits until
// something plays it. The end colour is the start colour at zero alpha, so the particles fade
// without changing hue.
ParticleEffect* Burst(const std::string& name, Transform* parent, const Color& colour, int count) {
    GameObject* go = GameObject::Create(name, parent);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.5f;
    fx->emissionRate = 0;
    fx->burstCount = count;
    fx->startLifetime = 0.6f;
    fx->startSpeed = 0.6f;
    fx->startSize = 0.04f;
    fx->gravityModifier = 0.05f;
    fx->coneAngle = 60.0f;
    fx->startColor = colour;
    fx->endColor = Color(colour.r, colour.g, colour.b, 0);
    return fx;
}

// --- Animation ---

// At rest the hands lie on the table's back edge, in front of the guest (see the stand in Guests.h).
constexpr float kRestX = 0.22f;
constexpr float kRestY = 0.615f;
constexpr float kRestZ = 0.24f;
const Vec3 kRightHand{kRestX, kRestY, kRestZ};
const Vec3 kLeftHand{-kRestX, kRestY, kRestZ};
// In front of the mouth, where food is eaten from.
constexpr float kMouthY = 0.7f;
constexpr float kMouthZ = 0.2f;
// Paths from the guest's root, where the animator sits. They must match the names and nesting that
// BuildGuest gives the Body and the hands, or the curves find nothing to move.
const char* kRight = "Body/RightHand";
const char* kLeft = "Body/LeftHand";

// Lays constant curves over the whole clip for the hands and the body. Without them a channel that
// a clip does not animate could keep what the clip before it left there, such as Walk's tilt of 4
// degrees.
void HoldPose(AnimationClip& clip, float length) {
    auto hold = [&](const char* path, const Vec3& p) {
        clip.SetCurve(path, ClipProperty::PositionX, AnimationCurve::Constant(0, length, p.x));
        clip.SetCurve(path, ClipProperty::PositionY, AnimationCurve::Constant(0, length, p.y));
        clip.SetCurve(path, ClipProperty::PositionZ, AnimationCurve::Constant(0, length, p.z));
        clip.SetCurve(path, ClipProperty::EulerZ, AnimationCurve::Constant(0, length, 0));
    };
    hold(kRight, kRightHand);
    hold(kLeft, kLeftHand);
    clip.SetCurve("Body", ClipProperty::PositionY, AnimationCurve::Constant(0, length, 0));
    clip.SetCurve("Body", ClipProperty::EulerX, AnimationCurve::Constant(0, length, 0));
    clip.SetCurve("Body", ClipProperty::EulerZ, AnimationCurve::Constant(0, length, 0));
    clip.SetLength(length);
}

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (auto [t, v] : keys) curve.AddKey(t, v);
    return curve;
}

// The fill function runs after HoldPose, so a curve it sets takes the place of the resting one,
// and the channels it leaves out stay at rest.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                        const std::function<void(AnimationClip&)>& fill) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    HoldPose(*clip, length);
    fill(*clip);
    return clip;
}

// A hand carried to the mouth and back in two seconds, from restX to mouthX: at the mouth for the two
// bites EatEvents shows, dipping by bob around them.
void HandToMouth(AnimationClip& clip, const char* hand, float restX, float mouthX, float bob) {
    clip.SetCurve(hand, ClipProperty::PositionX,
                  Keys({{0, restX}, {0.4f, mouthX}, {1.6f, mouthX}, {2, restX}}));
    // With bob 0.06 the height goes 0.615, 0.64, 0.7, 0.64, 0.7, 0.64, 0.615. The peaks at 0.7 and
    // 1.4 seconds are the times of the ShowEatFood events, so these keys and EatEvents have to be
    // changed together.
    clip.SetCurve(hand, ClipProperty::PositionY,
                  Keys({{0, kRestY},
                        {0.4f, kMouthY - bob},
                        {0.7f, kMouthY},
                        {1.0f, kMouthY - bob},
                        {1.4f, kMouthY},
                        {1.6f, kMouthY - bob},
                        {2, kRestY}}));
    clip.SetCurve(hand, ClipProperty::PositionZ,
                  Keys({{0, kRestZ}, {0.4f, kMouthZ}, {1.6f, kMouthZ}, {2, kRestZ}}));
}

// The times suit a clip of two seconds. The first event comes at 0.3, just before HandToMouth
// brings the hand to the mouth at 0.4, and the other two fall on the bites.
void EatEvents(AnimationClip& clip) {
    clip.AddEvent({0.3f, "ResetTargetFoodRot", {}});
    clip.AddEvent({0.7f, "ShowEatFood", {}});
    clip.AddEvent({1.4f, "ShowEatFood", {}});
}

std::shared_ptr<AnimatorController> MakeController() {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "GuestController";
    auto idle = MakeClip("Idle", 2.0f, true, [](AnimationClip& c) {
        // First and last keys are equal, so the loop has no jump at its seam; Walk's curves keep
        // the same rule.
        c.SetCurve("Body", ClipProperty::PositionY, Keys({{0, 0}, {1, 0.012f}, {2, 0}}));
    });
    // Walking, the arms hang and swing at the sides.
    auto walk = MakeClip("Walk", 0.5f, true, [](AnimationClip& c) {
        // The body rises twice in a cycle and sways once to each side, which gives one rise for
        // each step.
        c.SetCurve("Body", ClipProperty::PositionY,
                   Keys({{0, 0}, {0.125f, 0.04f}, {0.25f, 0}, {0.375f, 0.04f}, {0.5f, 0}}));
        c.SetCurve("Body", ClipProperty::EulerZ, Keys({{0, -4}, {0.25f, 4}, {0.5f, -4}}));
        // The sign mirrors x and also sets the hands half a cycle apart: at time 0 the right one
        // is at z 0.08 and the left one at -0.08.
        for (float side : {1.0f, -1.0f}) {
            const char* path = side > 0 ? kRight : kLeft;
            c.SetCurve(path, ClipProperty::PositionX, AnimationCurve::Constant(0, 0.5f, 0.23f * side));
            c.SetCurve(path, ClipProperty::PositionY, AnimationCurve::Constant(0, 0.5f, 0.42f));
            c.SetCurve(path, ClipProperty::PositionZ,
                       Keys({{0, 0.08f * side}, {0.25f, -0.08f * side}, {0.5f, 0.08f * side}}));
        }
    });
    auto talk = MakeClip("Conversation", 1.2f, false, [](AnimationClip& c) {
        // Two nods of 8 degrees go with one lift of the left hand. The right hand keeps its place
        // from HoldPose, and so does food held at the points on it.
        c.SetCurve("Body", ClipProperty::EulerX, Keys({{0, 0}, {0.3f, 8}, {0.6f, 0}, {0.9f, 8}, {1.2f, 0}}));
        c.SetCurve(kLeft, ClipProperty::PositionX,
                   Keys({{0, -kRestX}, {0.4f, -0.27f}, {0.8f, -0.27f}, {1.2f, -kRestX}}));
        c.SetCurve(kLeft, ClipProperty::PositionY,
                   Keys({{0, kRestY}, {0.4f, 0.75f}, {0.8f, 0.75f}, {1.2f, kRestY}}));
        c.SetCurve(kLeft, ClipProperty::PositionZ,
                   Keys({{0, kRestZ}, {0.4f, 0.16f}, {0.8f, 0.16f}, {1.2f, kRestZ}}));
    });
    auto wave = MakeClip("Wave", 1.2f, false, [](AnimationClip& c) {
        c.SetCurve(kRight, ClipProperty::PositionX,
                   Keys({{0, kRestX}, {0.2f, 0.32f}, {1.0f, 0.32f}, {1.2f, kRestX}}));
        c.SetCurve(kRight, ClipProperty::PositionY,
                   Keys({{0, kRestY}, {0.2f, 0.9f}, {1.0f, 0.9f}, {1.2f, kRestY}}));
        c.SetCurve(kRight, ClipProperty::PositionZ,
                   Keys({{0, kRestZ}, {0.2f, 0.08f}, {1.0f, 0.08f}, {1.2f, kRestZ}}));
        // The hand rocks 20 degrees to either side while it is up, between 0.2 and 1.0, and is
        // level at both ends to meet the resting pose.
        c.SetCurve(kRight, ClipProperty::EulerZ,
                   Keys({{0, 0}, {0.2f, 20}, {0.4f, -20}, {0.6f, 20}, {0.8f, -20}, {1.0f, 20}, {1.2f, 0}}));
    });
    auto eatPopsicle = MakeClip("EatPopsicleRightHand", 2.0f, false, [](AnimationClip& c) {
        HandToMouth(c, kRight, kRestX, 0.1f, 0.06f);
        EatEvents(c);
    });
    auto eatCup = MakeClip("EatMcFlurryRightHand", 2.0f, false, [](AnimationClip& c) {
        // The cup is held up beside the chin, over the table's edge, where it and the face both show.
        c.SetCurve(kRight, ClipProperty::PositionX,
                   Keys({{0, kRestX}, {0.3f, 0.2f}, {1.7f, 0.2f}, {2, kRestX}}));
        c.SetCurve(kRight, ClipProperty::PositionY,
                   Keys({{0, kRestY}, {0.3f, 0.64f}, {1.7f, 0.64f}, {2, kRestY}}));
        c.SetCurve(kRight, ClipProperty::PositionZ,
                   Keys({{0, kRestZ}, {0.3f, 0.26f}, {1.7f, 0.26f}, {2, kRestZ}}));
        // The other hand spoons from the cup to the mouth.
        HandToMouth(c, kLeft, -kRestX, -0.04f, 0.08f);
        // The cup is already in place at 0.3, when the first event fires, and the spooning hand is
        // at its highest for both bites.
        EatEvents(c);
    });
    auto eatTwoHands = MakeClip("EatPopsicleHand", 2.0f, false, [](AnimationClip& c) {
        // The sign mirrors x, so the hands come in from both sides and stop 0.1 off the middle, at
        // equal heights.
        for (float side : {1.0f, -1.0f})
            HandToMouth(c, side > 0 ? kRight : kLeft, kRestX * side, 0.1f * side, 0.06f);
        EatEvents(c);
    });

    ctrl->AddState("Idle", idle, true);
    ctrl->AddState("Walk", walk, true);
    ctrl->AddState("Conversation", talk);
    ctrl->AddState("Wave", wave);
    ctrl->AddState("EatPopsicleRightHand", eatPopsicle);
    ctrl->AddState("EatMcFlurryRightHand", eatCup);
    ctrl->AddState("EatPopsicleHand", eatTwoHands);
    ctrl->defaultState = "Idle";
    // Trigger and state share a name, so one string serves for both. The transitions start from
    // any state, so a trigger can also cut an eating clip short.
    for (const char* trigger : {"Walk", "Conversation", "Wave"}) {
        ctrl->AddParameter(trigger, AnimatorParameterType::Trigger);
        ctrl->AddAnyStateTransition(trigger, {{AnimatorConditionMode::If, trigger, 0}});
    }
    // The clips that do not loop fall back to Idle by themselves, at exit time 1, the end of the
    // clip. Walk is left out because it loops and goes on until something else takes over. No
    // transition here leads into the eating states, only out of them.
    for (const char* back :
         {"Conversation", "Wave", "EatPopsicleRightHand", "EatMcFlurryRightHand", "EatPopsicleHand"}) {
        AnimatorTransition& t = ctrl->AddTransition(back, "Idle");
        t.hasExitTime = true;
        t.exitTime = 1.0f;
    }
    return ctrl;
}

// A golden ring floating over the head.
std::shared_ptr<Mesh> HaloMesh() {
    MeshBuilder b("GuestHalo");
    b.Paint(Color(1.0f, 0.86f, 0.3f));
    b.Torus(guest::kHeadRadius * 0.8f, 0.018f, 20, 6);
    return b.Build();
}

// Just over the head, and over the hair where it stands higher.
float HaloY(guest::HairStyle style) {
    return std::max(guest::kHeadCentre.y + guest::kHeadRadius + 0.045f, guest::HairTop(style) + 0.03f);
}

std::shared_ptr<AnimationClip> HaloSpin(float haloY) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "HaloSpin";
    clip->loop = true;
    // 360 degrees is the same pose as 0, so the turn runs on smoothly over the loop. The height
    // curve below sets the local position outright, which is why the halo's own height has to be
    // part of its keys.
    clip->SetCurve("", ClipProperty::EulerY, AnimationCurve::Linear(0, 0, 2.0f, 360.0f));
    clip->SetCurve("", ClipProperty::PositionY, Keys({{0, haloY}, {1, haloY + 0.04f}, {2, haloY}}));
    return clip;
}

// The head and hands take the skin the face atlas of faceVariant is painted on.
GameObject* BuildGuest(const std::string& name, const Color& shirt, const guest::Hair& hair, int faceVariant,
                       bool vip) {
    GameObject* root = GameObject::Create(name);
    Guest* guest = root->AddComponent<Guest>();

    auto face = PlainMaterial("GuestFace");
    face->SetMainTexture(GuestTemplates::FaceAtlas(faceVariant));
    // Half scale shows one cell of the 2 x 2 atlas and the offset picks which one. The guest
    // starts on the Idle face, in line with the controller's default state.
    face->SetMainTextureScale({0.5f, 0.5f});
    Vec2 idle;
    Guest::FaceOffset(Expression::Idle, idle);
    face->SetMainTextureOffset(idle);

    const guest::Figure figure = guest::MakeFigure(shirt, PaletteFor(faceVariant).skin, hair);
    // The order of the materials has to follow the parts of the body mesh: the face texture goes
    // on the second one.
    GameObject* body = MeshObject("Body", &root->transform(), figure.body, {PlainMaterial("GuestBody"), face});
    guest->body = body;
    guest->bodyRender = body->GetComponent<MeshRenderer>();

    GameObject* right = MeshObject("RightHand", &body->transform(), figure.hand, {PlainMaterial("GuestHand")});
    // The same place as in the clips, so the hand does not jump when the animator takes over.
    right->transform().SetLocalPosition(kRightHand);
    GameObject* left = MeshObject("LeftHand", &body->transform(), figure.hand, {PlainMaterial("GuestHand")});
    left->transform().SetLocalPosition(kLeftHand);
    auto sleeveMaterial = PlainMaterial("GuestSleeve");
    GameObject* rightSleeve = MeshObject("RightSleeve", &body->transform(), figure.sleeve, {sleeveMaterial});
    GameObject* leftSleeve = MeshObject("LeftSleeve", &body->transform(), figure.sleeve, {sleeveMaterial});

    guest->rightHandPos = &right->transform();
    // The food points are children of the right hand and follow it through the clips; their
    // offsets are in the hand's own space. The popsicle's point also serves as the first target
    // for food, set below.
    guest->popsiclePoint = &Point("popsiclePoint", &right->transform(), {0, 0.06f, 0.04f})->transform();
    guest->snapperBakePoint =
        &Point("snapperBakePoint", &right->transform(), {-0.1f, 0.02f, 0.06f})->transform();
    guest->mcFlurryPoint = &Point("mcFlurryPoint", &right->transform(), {0, -0.02f, 0.07f})->transform();
    guest->coneIceCreamPoint =
        &Point("coneIceCreamPoint", &right->transform(), {0, 0.02f, 0.07f})->transform();
    guest->targetFoodPos = guest->popsiclePoint;
    guest->targetIconPos = &Point("targetIconPos", &root->transform(), {0, 1.2f, 0})->transform();

    GameObject* fx = Point("eatFoodFx", &body->transform(),
                           guest::kHeadCentre + Vec3(0, -0.05f, guest::kHeadRadius + 0.03f));
    Burst("Crumbs", &fx->transform(), Color(0.95f, 0.9f, 0.75f), 14);
    Burst("Hearts", &fx->transform(), Color(1.0f, 0.4f, 0.55f), 6);
    Burst("Stars", &fx->transform(), Color(1.0f, 0.9f, 0.3f), 6);
    // The three bursts do not play on waking, so switching this node on is not enough: they must
    // also be played.
    fx->SetActive(false);
    guest->eatFoodFx = &fx->transform();

    auto* anim = root->AddComponent<Animator>();
    anim->SetController(GuestTemplates::Controller());
    guest->anim = anim;
    // Added after the animator, so it follows the hands in the same tick.
    auto* reach = root->AddComponent<ArmReach>();
    // Sleeve, hand and shoulder in an entry must be of the same side, or the arms would cross.
    reach->arms[0] = {&rightSleeve->transform(), &right->transform(), guest::kRightShoulder};
    reach->arms[1] = {&leftSleeve->transform(), &left->transform(), guest::kLeftShoulder};
    // Poses the sleeves at once, so the arms are joined before the first tick. It reads the hands'
    // positions, so they must have been placed by now.
    reach->Advance(0.0f);

    // An ordinary guest skips this block, so its bgAni and bgFx keep the values Guest gives them.
    if (vip) {
        GameObject* halo = MeshObject("Halo", &root->transform(), HaloMesh(), {PlainMaterial("GuestHalo")});
        // A ring of light: it throws no shadow on the face under it.
        halo->GetComponent<MeshRenderer>()->castShadows = false;
        const float haloY = HaloY(hair.style);
        halo->transform().SetLocalPosition({0, haloY, 0});
        auto* spin = halo->AddComponent<Animation>();
        spin->AddClip(HaloSpin(haloY), "HaloSpin");
        // Halo and sparkles both start switched off; the guest keeps hold of them through bgAni
        // and bgFx so they can be shown later.
        halo->SetActive(false);
        guest->bgAni = spin;

        GameObject* sparkles = GameObject::Create("bgFx", &root->transform());
        sparkles->transform().SetLocalPosition({0, 0.6f, -0.1f});
        auto* ps = sparkles->AddComponent<ParticleEffect>();
        ps->emissionRate = 8;
        ps->startLifetime = 1.2f;
        ps->startSpeed = 0.3f;
        ps->startSize = 0.05f;
        ps->coneAngle = 90.0f;
        ps->startColor = Color(1.0f, 0.95f, 0.5f);
        ps->endColor = Color(1.0f, 0.95f, 0.5f, 0);
        sparkles->SetActive(false);
        guest->bgFx = sparkles;
    }
    return root;
}

}  // namespace

// Turns a texture offset into the pixel corner of its cell: 1.5 wraps to 0.5, doubled that is 1,
// so the cell starts at kCell. Asking Guest::FaceOffset here keeps the painting in step with the
// offset the material uses. Offsets must not be negative, since fmod keeps the sign.
void GuestTemplates::CellOrigin(Expression expression, int& x0, int& y0) {
    Vec2 offset{0.0f};
    Guest::FaceOffset(expression, offset);
    // Offsets past 1 wrap round the repeating atlas.
    x0 = static_cast<int>(std::fmod(offset.x, 1.0f) * 2.0f) * kCell;
    y0 = static_cast<int>(std::fmod(offset.y, 1.0f) * 2.0f) * kCell;
}

std::shared_ptr<Texture2D> GuestTemplates::MakeFaceAtlas(int variant) {
    auto tex = std::make_shared<Texture2D>(kCell * 2, kCell * 2);
    tex->wrapMode = WrapMode::Repeat;
    const Color skin = PaletteFor(variant).skin;
    // The atlas has room for four cells, so Shock and Angery are not painted here; they exist as
    // emoji.
    for (Expression e : {Expression::Sad, Expression::Idle, Expression::Happy, Expression::Wink}) {
        int x0 = 0, y0 = 0;
        CellOrigin(e, x0, y0);
        PaintCell(*tex, x0, y0, kCell, e, skin, Canvas::Face);
    }
    tex->Apply();
    return tex;
}

std::vector<SpritePtr> GuestTemplates::MakeEmojiSprites() {
    // The names must stand in the order of the Expression values, since the loop index is cast to
    // one. RegisterAll puts the same index in the resource path, so a new order would also change
    // which emoji a path gives.
    static const char* kNames[] = {"Sad", "Idle", "Happy", "Wink", "Shock", "Angery"};
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 6; ++i) {
        const auto e = static_cast<Expression>(i);
        auto tex = std::make_shared<Texture2D>(kCell, kCell);
        const Color face = e == Expression::Angery ? Color(1.0f, 0.55f, 0.4f) : Color(1.0f, 0.85f, 0.3f);
        PaintCell(*tex, 0, 0, kCell, e, face, Canvas::Emoji);
        tex->Apply();
        sprites.push_back(Sprite::Create(std::string("Emoji") + kNames[i], tex));
    }
    return sprites;
}

std::shared_ptr<Texture2D> GuestTemplates::FaceAtlas(int variant) {
    // Keeps one atlas per variant for the whole run, as painting goes pixel by pixel. The key is
    // the number as given: 1 and 7 share a skin but get a texture each. Guests of one variant
    // share the texture, so painting on it would show on them all.
    static std::map<int, std::shared_ptr<Texture2D>> painted;
    std::shared_ptr<Texture2D>& atlas = painted[variant];
    if (!atlas) atlas = MakeFaceAtlas(variant);
    return atlas;
}

const std::vector<SpritePtr>& GuestTemplates::EmojiSprites() {
    // Painted on the first call; the reference returned stays valid for the rest of the run.
    static const std::vector<SpritePtr> sprites = MakeEmojiSprites();
    return sprites;
}

std::shared_ptr<AnimatorController> GuestTemplates::Controller() {
    // The guests BuildGuest makes share this one controller, so treat it as read-only once it is
    // built.
    static std::shared_ptr<AnimatorController> controller = MakeController();
    return controller;
}

namespace {

const VipLook& VipLookFor(int n) {
    // VIP numbers count from 1, hence the subtraction: 1 gives entry 0, 2 gives entry 1, and 3
    // wraps back to entry 0.
    return kVipLooks[static_cast<std::size_t>(std::abs(n - 1)) % std::size(kVipLooks)];
}

}  // namespace

// Reads the same tables as the builders, so the answer matches the guest that BuildOrdinary or
// BuildVip makes for the same n.
guest::Hair GuestTemplates::HairOf(int n, bool vip) {
    return vip ? VipLookFor(n).hair : PaletteFor(n).hair;
}

GameObject* GuestTemplates::BuildOrdinary(int n) {
    const Palette& look = PaletteFor(n);
    // The number doubles as the face variant, so shirt, hair and skin come from one entry of
    // kPalettes.
    return BuildGuest("Guest" + std::to_string(n), look.shirt, look.hair, n, false);
}

GameObject* GuestTemplates::BuildVip(int n) {
    const VipLook& look = VipLookFor(n);
    // The face variant n + 2 gives VIP 1 the skin of palette entry 3 and VIP 2 that of entry 4.
    // The object names repeat those of BuildOrdinary, so a name such as Guest1 does not tell the
    // two kinds apart.
    return BuildGuest("Guest" + std::to_string(n), look.shirt, look.hair, n + 2, true);
}

void GuestTemplates::RegisterAll() {
    // Ordinary numbers run from 0 to kOrdinaryCount - 1, the VIP ones below from 1 to kVipCount.
    // The lambda captures n by value because it is called after the loop has moved on.
    for (int n = 0; n < kOrdinaryCount; ++n)
        Resources::RegisterTemplate(Guests::kOrdinaryFamily + std::to_string(n),
                                    [n] { return BuildOrdinary(n); });
    for (int n = 1; n <= kVipCount; ++n)
        Resources::RegisterTemplate(Guests::kRewardFamily + std::to_string(n), [n] { return BuildVip(n); });
    // The emoji and the controller are made right here, while a guest is put together when its
    // template's function is called.
    const auto& emojis = EmojiSprites();
    for (std::size_t i = 0; i < emojis.size(); ++i)
        Resources::Add<Sprite>("SpritePrefab/Emoji/" + std::to_string(i),
                               std::const_pointer_cast<Sprite>(emojis[i]));
    Resources::Add<AnimatorController>("GuestPrefab/GuestController", Controller());
}

}  // namespace df
