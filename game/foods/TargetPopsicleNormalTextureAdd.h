#pragma once
// In the level scene: gives the target-popsicle materials (milk and chocolate) their normal maps.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace df {

class TargetPopsicleNormalTextureAdd : public Component {
  public:
    std::shared_ptr<Texture2D> milkNormal;
    std::shared_ptr<Texture2D> qiaokeliNormal;
    // The level controller's milk and chocolate materials, wired by the scene.
    MaterialPtr milkMat;
    MaterialPtr qiaokeliMat;

    void Start() override;
};

}  // namespace df
