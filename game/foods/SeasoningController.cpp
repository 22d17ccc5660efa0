#include "game/foods/SeasoningController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

Vec3 RandomWholeAngles(int count) {
    Vec3 angles(0);
    for (int i = 0; i < count; ++i) angles[i] = static_cast<float>(Random::Range(0, 90));
    return angles;
}

}  // namespace

void SeasoningController::OnInit(const Vec3& origin) {
    Transform& t = transform();
    const float x = Random::Range(-0.37f, 0.0f);
    const float z = Random::Range(0.5f, 1.3f);
    t.SetPosition(origin + Vec3(x, 2.5f, z));
    Vec3 angles = RandomWholeAngles(2);
    angles.z = 90;
    t.SetEulerAngles(angles);
    const float y = Random::Range(0, 2) == 0 ? 1.08f : 1.48f;
    const float time = Random::Range(kMinDropTime, kMaxDropTime);
    // The tween drops the piece; physics would only fight it, so it starts at the end.
    SetPhysicsEnabled(false);
    dropping_ = true;
    Handle<SeasoningController> self(this);
    DOMoveY(t, origin.y + y, time).SetEase(Ease::Flash).OnComplete([self] {
        if (self) self->Land();
    });
}

void SeasoningController::Land() {
    dropping_ = false;
    SetPhysicsEnabled(true);
    body_ = gameObject()->GetComponent<Rigidbody>();
    if (body_) body_->SetVelocity(Vec3(0, -1, 0));
    settleWhenAsleep_ = true;
    restFrames_ = 0;
}

void SeasoningController::McOnInit(const Vec3& emitterPoint) {
    if (!meshSeasoning.empty()) {
        const auto& mesh = meshSeasoning[Random::Range(0, static_cast<int>(meshSeasoning.size()))];
        if (auto* filter = gameObject()->GetComponent<MeshFilter>()) filter->SetMesh(mesh);
        if (mesh) {
            auto* collider = gameObject()->GetComponent<MeshCollider>();
            if (!collider) collider = gameObject()->AddComponent<MeshCollider>();
            collider->SetMesh(*mesh);
        }
    }
    if (!gameObject()->GetComponent<FluidCollider>()) gameObject()->AddComponent<FluidCollider>();
    const Vec3 offset(Random::Range(-0.25f, 0.25f), 0, Random::Range(-0.125f, 0.125f));
    transform().SetPosition(emitterPoint + offset);
    transform().SetLocalEulerAngles(RandomWholeAngles(3));
    SetPhysicsEnabled(true);
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0, -1, 0));
    if (isNeedRndColor && GameManager::instance) GameManager::instance->TintSeasoning(*gameObject());
}

void SeasoningController::OnTriggerStay(Collider& other) {
    if (isTrigger) return;
    GameObject& go = *other.gameObject();
    if (go.layer() == kFoodSurfaceLayer || go.CompareTag("popsicle")) isTrigger = true;
    const int cream = Layers::NameToLayer("coneIceCream");
    if (cream >= 0 && go.layer() == cream) {
        // Toppings stick where they touch the cone's cream.
        if (auto* fluid = gameObject()->GetComponent<FluidCollider>()) Destroy(fluid);
        if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetKinematic(true);
        isTrigger = true;
    }
}

void SeasoningController::Update() {
    if (!settleWhenAsleep_) return;
    Rigidbody* body = body_.get();
    if (!body) return;
    const bool still = glm::length(body->velocity()) < kRestSpeed;
    restFrames_ = still ? restFrames_ + 1 : 0;
    if (restFrames_ < kRestFrames && !body->IsSleeping()) return;
    // A piece at rest stays where it lies: it leaves the physics world, so hundreds of settled
    // pieces cost nothing per step, and goes on to the mould's bottom so that it travels with the
    // mould when it closes and shakes. (While it falls it stays a root object: no parents to walk.)
    SetPhysicsEnabled(false);
    GameScene* scene = GameScene::instance;
    GameObject* bottom = scene && scene->mouldController ? scene->mouldController->bottom : nullptr;
    if (bottom) transform().SetParent(&bottom->transform(), true);
    settleWhenAsleep_ = false;
    settled_ = true;
    SetEnabled(false);
}

void SeasoningController::SetPhysicsEnabled(bool enabled) {
    for (auto* collider : gameObject()->GetComponents<Collider>()) collider->SetEnabled(enabled);
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetEnabled(enabled);
}

}  // namespace df
