#pragma once
// The toast every screen carries as "Canvas/Toast": a dark strip with a white text in the lower middle
// of the screen, hidden until ToastManager shows it. Registered as the template "UIPrefab/Toast".

namespace df {

class GameObject;
class Transform;

// A hidden "Toast" under canvas, its Toast component wired.
GameObject* BuildToast(Transform& canvas);
void RegisterToastTemplate();

}  // namespace df
