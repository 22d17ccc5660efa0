#pragma once
// On every popsicle object: its body, dip line, material values and the result camera's anchor.
// All but fx are set on the object template.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"
#include "engine/render/Material.h"

namespace df {

class GameObject;
class Transform;

class PopsicleSetting : public Component {
  public:
    static inline const std::string kNormalTextureFolder = "PopsiclePrefab/NormalTexture/";

    Handle<GameObject> body;        // the popsicle's mesh object
    Handle<GameObject> targetLine;  // the dip line
    float TextureScale = 1, ZScale = 1, rampThreshold = 0.5f, rampSmoothing = 0.1f;
    float cameraLensScale = 1.2f;
    float flyToNpcPosScale = 0;  // final scale of the show-off flight; 0 means 1
    std::string normalTextureName;
    std::string shadowColor;  // HTML colour text, or empty
    TransformRef cameraPos;
    Handle<GameObject> fx;  // its child "Fx"

    void ToggleTargetLine(bool enable);
    // The normal map and the toon ramp of the body.
    void LoadingNormalTexture();
    void SetMaterialValue();
    GameObject* GetPopsicleBody() const { return body; }
    // The body's own material: cloned from the template's on first use, so painting one popsicle
    // never repaints the shared asset.
    Material* BodyMaterial();

    void Awake() override;

  private:
    MaterialPtr bodyMaterial_;
};

}  // namespace df
