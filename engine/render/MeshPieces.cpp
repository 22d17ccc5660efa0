/*
 * Reads the mesh a target shows and wraps a cut mesh in a new object with the same layer, tag and
 * materials. The new filter shares the mesh pointer it is handed, while the material list is a
 * copy that is adjusted before the renderer gets it.
 */
#include "engine/render/MeshPieces.h"

#include "engine/render/MeshCutter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace df {

std::shared_ptr<Mesh> MeshPieces::MeshOf(const GameObject& target) {
    const MeshFilter* filter = target.GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

GameObject* MeshPieces::Create(const GameObject& target, std::string name, std::shared_ptr<Mesh> mesh,
                               Transform* parent, const MaterialPtr& capMaterial) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->SetLayer(target.layer());
    go->SetTag(target.tag());
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = go->AddComponent<MeshRenderer>();
    std::vector<MaterialPtr> materials;
    if (const auto* source = target.GetComponent<MeshRenderer>()) materials = source->sharedMaterials();
    const std::size_t cap = MeshCutter::kCapSubMesh;
    // Guarantees a slot for the cap sub-mesh: one material {A} becomes {A, A}, and no materials
    // become two nulls.
    if (materials.size() <= cap) materials.resize(cap + 1, materials.empty() ? nullptr : materials[0]);
    if (capMaterial) materials[cap] = capMaterial;
    renderer->SetMaterials(std::move(materials));
    return go;
}

}  // namespace df
