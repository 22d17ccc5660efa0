#include "content/session/MissingSceneExit.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/ui/ToastManager.h"

namespace df {

MissingSceneExit::MissingSceneExit(Engine& engine) : engine_(engine) {
    // After the frame's clicks and updates, so a scene asked for in this frame is seen in it.
    hook_ = engine_.AddHook(FrameStage::Animation, [this](float) { Watch(); });
}

MissingSceneExit::~MissingSceneExit() {
    engine_.RemoveHook(hook_);
}

void MissingSceneExit::Watch() {
    const std::string missing = engine_.missingScene();
    if (!missing.empty()) {
        engine_.ForgetMissingScene();
        if (!engine_.HasScene(Scenes::INDEX_SCENE)) {
            Log::Error("the game asked for the scene \"", missing, "\", which is not in this build");
            return;
        }
        ++exits_;
        Log::Error("the game asked for the scene \"", missing, "\", which is not in this build; back to \"",
                   Scenes::INDEX_SCENE, "\"");
        engine_.LoadScene(Scenes::INDEX_SCENE);
        noticeDue_ = true;
        return;
    }
    // The notice goes on the start screen once it is built: a toast lives on its scene's canvas.
    if (noticeDue_ && engine_.pendingScene().empty() && engine_.activeScene() == Scenes::INDEX_SCENE) {
        noticeDue_ = false;
        ToastManager::Show(L::_(kNoticeKey), kNoticeSeconds);
    }
}

}  // namespace df
