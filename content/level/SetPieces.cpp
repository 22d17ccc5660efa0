#include "content/level/SetPieces.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace df::setpiece {

GameObject* Empty(const std::string& name, Transform* parent, const Vec3& localPos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPos);
    return go;
}

GameObject* Piece(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, const Vec3& localPos) {
    GameObject* go = Empty(name, parent, localPos);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return go;
}

}  // namespace df::setpiece
