#include "game/world/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
void GameScene::LoadSauce() {}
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
void GameScene::CuiPiCutOff(Transform&) {}
void GameScene::HideGameManagerScene() {}

}  // namespace df
