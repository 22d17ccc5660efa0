/*
 * Registers the builder of the first scene; the object it creates carries Prepare, whose Start
 * does the actual work.
 */
#include "game/services/StartScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/Prepare.h"

namespace df {

void BuildStartScene() {
    GameObject::Create("Prepare")->AddComponent<Prepare>();
}

void RegisterStartScene(Engine& engine) {
    engine.RegisterScene(START_SCENE, BuildStartScene);
}

}  // namespace df
