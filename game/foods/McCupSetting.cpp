/*
 * Switches a cup's parts and effects on and off, and releases toppings that hit the cup. OnInit
 * builds the body that HideBody hides, and both contact callbacks end in Touched, which decides
 * whether a piece falls.
 */
#include "game/foods/McCupSetting.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "game/foods/SeasoningController.h"

namespace df {

namespace {

void SetActive(Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

void Play(ParticleEffect* fx, bool play) {
    if (!fx) return;
    if (play) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    } else {
        // Stopping leaves the object active, unlike HideStarFx.
        fx->Stop();
    }
}

}  // namespace

void McCupSetting::OnCreate() {
    if (mcSeasoningPoint) originSeasoningPos = mcSeasoningPoint->localPosition();
}

void McCupSetting::OnInit(int index) {
    // An index outside the list keeps the present body.
    if (index < 0 || index >= static_cast<int>(creamCups.size())) return;
    if (GameObject* made = Instantiate(creamCups[index], &transform())) body = &made->transform();
}

void McCupSetting::ShowStarFx() {
    if (starFx) Play(starFx.get(), true);
}

void McCupSetting::HideStarFx() {
    if (starFx) starFx->gameObject()->SetActive(false);
}

void McCupSetting::PlayWaterDropFx(bool play) {
    if (ParticleEffect* fx = waterDropsFx.get()) {
        // The object is switched on even when the effect is being stopped.
        fx->gameObject()->SetActive(true);
        Play(fx, play);
    }
}

void McCupSetting::PlayShowFx() {
    Play(showFx.get(), true);
}

void McCupSetting::HideXueGaoJia() {
    SetActive(xueGaoJia.get(), false);
}

void McCupSetting::HideBody() {
    SetActive(body.get(), false);
}

// Stay rather than enter, so a piece whose state changes while already in contact is still caught.
void McCupSetting::OnTriggerStay(Collider& other) {
    Touched(*other.gameObject());
}

void McCupSetting::OnCollisionStay(const Collision& collision) {
    if (collision.gameObject) Touched(*collision.gameObject);
}

// A piece that touches the cup itself missed the food: it no longer counts as landed and falls again.
void McCupSetting::Touched(GameObject& other) {
    auto* piece = other.GetComponent<SeasoningController>();
    if (!piece) return;
    const int toppings = Layers::NameToLayer("McSeasoning");
    // An unknown layer name gives a negative number, which must not match.
    const bool bottlePiece = isMcFlurryCup && toppings >= 0 && other.layer() == toppings;
    // Toppings on a McFlurry cup are released whatever their flag; other pieces only while
    // isTrigger is set, so once cleared, later contacts do nothing.
    if (!bottlePiece && !piece->isTrigger) return;
    piece->isTrigger = false;
    if (auto* rigidbody = other.GetComponent<Rigidbody>()) rigidbody->SetKinematic(false);
}

}  // namespace df
