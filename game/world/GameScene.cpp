#include "game/world/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSplitter.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/foods/SauceSetting.h"

namespace df {

void GameScene::Awake() {
    if (instance && instance != this) {
        Log::Warning("a second GameScene in the scene destroys itself");
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameScene::OnInit() {}
void GameScene::InitCamera() {}
void GameScene::MouldSetting(TargetFood) {}
void GameScene::LoadStick() {}
void GameScene::LoadSauce() {
    // A model without its own coating template keeps the scene's default sauce object.
    const std::string path = "SaucePrefab/" + Store::Get().GetString(G::GAME_MODEL_NAME, "");
    if (Resources::FindTemplate(path)) {
        if (GameObject* made = Instantiate(path, popsiclePos, true)) sauce = made;
    }
    if (!sauce) return;
    if (auto* renderer = sauce->GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* setting = sauce->GetComponent<SauceSetting>()) setting->LoadingNormalTexture();
}
void GameScene::MainCameraAddParticle(const std::vector<FluidParticleRenderer*>&) {}
void GameScene::InitItems() {}
void GameScene::EnterSoildColor() {}
void GameScene::RandomCameraBackgroundColor() {}
void GameScene::ExitSoildColor() {}
TweenHandle GameScene::OpenMouldBase(std::function<void()> callback) {
    if (callback) callback();
    return {};
}
void GameScene::OpenMouldFail() {}
void GameScene::IncreaseFire(bool) {}
void GameScene::CuiPiCutOff(Transform& parent) {
    if (!sauce || !g1 || !g2) return;
    const Vec3 a = g1->position(), b = g2->position();
    const Vec3 normal = glm::normalize(glm::cross(a - b, Vec3(0, 0, -1)));
    MeshSplitter::Result cut = MeshSplitter::Split(*sauce, Plane(normal, (a + b) * 0.5f), &parent);
    if (!cut) {
        Log::Error("the coating could not be cut: ", cut.error);
        return;
    }
    extraSauce = cut.piece;
}
void GameScene::HideGameManagerScene() {}

}  // namespace df
