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

void GameScene::HideGameManagerScene() {}

}  // namespace df
