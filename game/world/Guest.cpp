/*
 * Takes a customer from arrival to eating. GuestBehaviour either starts the walk-in coroutine or
 * puts the guest in place at once; both ways greet and then show the bubble. SetTargetFood belongs
 * before the eating calls, which pick the animation state, start time and sound by the stored
 * food. EatPopsiclePrepare holds the eating pose and EatPopsicleStart plays on from it.
 */
#include "game/world/Guest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/data/G.h"
#include "game/services/AudioManager.h"
#include "game/world/Guests.h"

namespace df {

void Guest::Awake() {
    // Animation events and scene bindings call these by name.
    static const bool registered = [] {
        Methods::Register("ShowEatFood", &Guest::ShowEatFood);
        Methods::Register("ResetTargetFoodRot", &Guest::ResetTargetFoodRot);
        Methods::Register("PlayBgAni", &Guest::PlayBgAni);
        return true;
    }();
    (void)registered;
}

void Guest::SetTargetFood(TargetFood targetFood) {
    food = targetFood;
    switch (targetFood) {
        case TargetFood::Popsicle:
            targetFoodPos = popsiclePoint;
            break;
        case TargetFood::SnapperBake:
            targetFoodPos = snapperBakePoint;
            break;
        case TargetFood::McFlurry:
        case TargetFood::ConeIceCream:
            targetFoodPos = mcFlurryPoint;
            break;
    }
}

void Guest::GuestBehaviour(bool isReset) {
    if (!isReset) {
        StartCoroutine(this, WalkIn());
        return;
    }
    // Scale, turn and position go straight to the values the walk ends with, so a reset needs no
    // walk before it.
    transform().SetLocalScale(Vec3(kShownScale));
    transform().SetLocalEulerAngles(Vec3(0.0f));
    transform().SetLocalPosition(targetPos);
    Greet();
    ThinkAbout(wantedItemId);
}

void Guest::Greet() {
    if (anim) anim->SetTrigger(G::Guess(0.5f) ? "Conversation" : "Wave");
}

Routine Guest::WalkIn() {
    walking_ = true;
    Transform& self = transform();
    // Turned part-way to the camera while walking across, so the face shows, not the side of the head.
    self.SetLocalEulerAngles(Vec3(0.0f, -60.0f, 0.0f));
    if (anim) anim->SetTrigger("Walk");
    // The start is taken as a world position and written back as a local one: the templates and the
    // spawner's pose are laid out for that.
    const Vec3 start = self.position();
    float timer = 0.0f;
    co_await WaitForSeconds{0.5f};
    self.SetLocalScale(Vec3(kShownScale));
    // The exact comparison can end because the last step assigns targetPos itself, not a mixed
    // value. A guest already there skips the loop.
    while (self.localPosition() != targetPos) {
        timer += Engine::Get().deltaTime();
        co_await EndOfFrame{};
        const float t = timer / kWalkDuration;
        self.SetLocalPosition(t >= 1.0f ? targetPos : glm::mix(start, targetPos, t));
    }
    walking_ = false;
    Greet();
    if (isVipLevel && gs && gs->specialLevelUIFx) gs->specialLevelUIFx->SetActive(true);
    // The turn takes 0.5 s and the bubble waits 1 s, so PlayBgAni normally runs before the bubble
    // appears.
    DOLocalRotate(self, Vec3(0.0f), 0.5f).SetTarget(this).OnComplete([this] { PlayBgAni(); });
    co_await WaitForSeconds{1.0f};
    ThinkAbout(wantedItemId);
}

// Offsets are fractions of the face texture, in steps of one half. Shock and Angery have none:
// false makes SetExpression keep the current face.
bool Guest::FaceOffset(Expression expression, Vec2& offset) {
    switch (expression) {
        case Expression::Sad:
            offset = {0.5f, 0.5f};
            return true;
        case Expression::Idle:
            offset = {0.0f, 0.5f};
            return true;
        case Expression::Happy:
            offset = {0.0f, 0.0f};
            return true;
        case Expression::Wink:
            offset = {0.5f, 1.0f};
            return true;
        case Expression::Shock:
        case Expression::Angery:
            return false;
    }
    return false;
}

void Guest::SetExpression(Expression expression) {
    Vec2 offset;
    if (!FaceOffset(expression, offset)) return;
    // The face is the body's material at index 1; shifting its texture leaves the other slots
    // alone.
    MaterialPtr face = bodyRender ? bodyRender->GetMaterial(1) : nullptr;
    if (!face) {
        Log::Warning("Guest ", gameObject()->name(), " has no face material");
        return;
    }
    face->SetMainTextureOffset(offset);
}

const char* Guest::EatStateName(TargetFood targetFood) {
    switch (targetFood) {
        case TargetFood::Popsicle:
            return "EatPopsicleRightHand";
        case TargetFood::SnapperBake:
            return "EatPopsicleHand";
        case TargetFood::McFlurry:
        case TargetFood::ConeIceCream:
            return "EatMcFlurryRightHand";
    }
    return "EatPopsicleRightHand";
}

// EatPopsiclePrepare and EatPopsicleStart both read this, so the held pose and the start of
// playback match.
float Guest::EatStartTime(TargetFood targetFood) {
    return targetFood == TargetFood::Popsicle ? 0.2f : 0.1f;
}

void Guest::EatPopsiclePrepare() {
    if (!anim) return;
    anim->Play(EatStateName(food), 0, EatStartTime(food));
    // Speed 0 holds the pose until EatPopsicleStart sets it back to 1; otherwise the animation
    // would run on at once.
    anim->speed = 0.0f;
}

void Guest::EatPopsicleStart() {
    if (anim) {
        anim->speed = 1.0f;
        anim->Play(EatStateName(food), 0, EatStartTime(food));
    }
    // Only the taiyaki's plate is turned and moved as eating starts.
    if (food == TargetFood::SnapperBake && bottomPad) {
        DOLocalRotate(*bottomPad, Vec3(-90.0f, 0.0f, 0.0f), 0.5f).SetTarget(this);
        DOLocalMove(*bottomPad, Vec3(0.0f, 9.016f, -1.437f), 0.5f).SetTarget(this);
    }
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    // The McFlurry and the cone play no sound from here.
    if (food == TargetFood::Popsicle)
        audio->PlaySfx(audio->eat_popsicle);
    else if (food == TargetFood::SnapperBake)
        audio->PlaySfx(audio->eat_taiyaki);
}

void Guest::ShowEatFood() {
    if (!eatFoodFx) return;
    eatFoodFx->gameObject()->SetActive(true);
    auto play = [this](int index) {
        // An effect with fewer than three children plays those it has and skips the missing index.
        if (index >= eatFoodFx->childCount()) return;
        if (auto* fx = eatFoodFx->GetChild(index)->gameObject()->GetComponent<ParticleEffect>()) fx->Play();
    };
    play(0);
    play(G::Guess(0.5f) ? 1 : 2);
}

void Guest::ResetTargetFoodRot() {
    if (targetFoodPos) targetFoodPos->SetEulerAngles(originRot);
}

void Guest::ThinkAbout(const std::string& /*itemId*/) {
    Image* bubble = gs ? gs->GuestTargerIcon : nullptr;
    if (!bubble) return;
    // Without an anchor or a main camera the bubble still appears, at the place it last had.
    if (targetIconPos) {
        if (Camera* cam = Camera::main()) {
            const Vec3 screen = cam->WorldToScreenPoint(targetIconPos->position());
            // Only the screen x and y are used; the depth in z is dropped so that distance from
            // the camera does not shift the bubble.
            bubble->transform().SetPosition(Vec3(screen.x, screen.y, 0.0f));
        }
    }
    bubble->gameObject()->SetActive(true);
}

void Guest::PlayBgAni() {
    // Animation and effect are checked separately, so either one can be absent.
    if (bgAni) {
        bgAni->gameObject()->SetActive(true);
        bgAni->Play();
    }
    if (bgFx) bgFx->SetActive(true);
}

}  // namespace df
