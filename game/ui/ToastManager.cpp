/*
 * Finds or makes the one toast object and passes messages to it. Show calls Prepare first, and
 * Prepare goes from canvas to child to Toast component, making whichever object is absent from a
 * template. The three static handles are the shared state: they are filled together, and while all
 * of them are live the search is skipped.
 */
#include "game/ui/ToastManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"

namespace df {
namespace {

constexpr const char* kCanvasName = "Canvas";
constexpr const char* kToastName = "Toast";
// A canvas made only for toasts draws over the scene's own canvases.
constexpr int kToastCanvasOrder = 1000;

// Both makers ask this first, so a missing template never leaves an empty canvas behind in the
// scene.
bool HasTemplate() {
    return Resources::FindTemplate(ToastManager::kToastTemplate) != nullptr;
}

// Without a canvas of the scene's own, one is made only when a toast can be made to go on it.
GameObject* FindOrMakeCanvas() {
    if (GameObject* found = GameObject::Find(kCanvasName)) return found;
    if (!HasTemplate()) return nullptr;
    Log::Warning("ToastManager: no object named \"", kCanvasName,
                 "\" in the scene; making one for the toast");
    GameObject* go = GameObject::Create(kCanvasName);
    go->AddComponent<Canvas>()->sortOrder = kToastCanvasOrder;
    return go;
}

GameObject* FindOrMakeToast(GameObject& canvasObject) {
    if (Transform* child = canvasObject.transform().Find(kToastName)) return child->gameObject();
    if (!HasTemplate()) return nullptr;
    GameObject* made = Instantiate(ToastManager::kToastTemplate, &canvasObject.transform());
    if (!made) return nullptr;
    made->SetName(kToastName);
    // Prepare alone must not put a blank toast on the screen, so a new one starts hidden.
    made->SetActive(false);
    return made;
}

}  // namespace

bool ToastManager::Prepare() {
    // One dead handle is enough to repeat the whole search.
    if (canvas && curToast && theToast) return true;
    GameObject* canvasObject = FindOrMakeCanvas();
    GameObject* toastObject = canvasObject ? FindOrMakeToast(*canvasObject) : nullptr;
    Toast* toast = toastObject ? toastObject->GetComponent<Toast>() : nullptr;
    if (!toast) {
        Log::Error("ToastManager: \"", kCanvasName, "\" has no child \"", kToastName,
                   "\" with a Toast, and no template ", kToastTemplate, " to make one");
        // Clearing this one handle is enough to make the next call search again, because the test
        // at the top needs all three.
        canvas.reset();
        return false;
    }
    canvas = canvasObject;
    theToast = toastObject;
    curToast = toast;
    return true;
}

void ToastManager::Show(const std::string& text, float duration) {
    if (!Prepare()) return;
    theToast->transform().SetAsLastSibling();
    curToast->ShowToast(text, duration);
}

}  // namespace df
