#include "game/level/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace df {

void GameManager::Awake() {
    if (instance && instance != this) {
        // A second controller in the scene removes itself; the first stays in charge.
        Log::Warning("a second GameManager in the scene destroys itself");
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace df
