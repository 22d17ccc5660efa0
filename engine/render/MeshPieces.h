#pragma once
// What the slicer and the splitter share: turning a cut mesh into a shown object.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace df {

class MeshPieces {
public:
    // The mesh the target shows, or null.
    static std::shared_ptr<Mesh> MeshOf(const GameObject& target);
    // A new object under parent showing mesh with the target's materials (material 1 = cap material),
    // layer and tag. Its pose is left to the caller.
    static GameObject* Create(const GameObject& target, std::string name, std::shared_ptr<Mesh> mesh,
                              Transform* parent, const MaterialPtr& capMaterial);
};

}  // namespace df
