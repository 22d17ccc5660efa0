#pragma once
// The two makers every level set builds its objects with: an empty holder and a mesh piece, each
// placed at a local position under its parent.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace df {

class GameObject;
class Material;
class Mesh;
class Transform;

namespace setpiece {

GameObject* Empty(const std::string& name, Transform* parent, const Vec3& localPos = Vec3(0));
GameObject* Piece(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, const Vec3& localPos = Vec3(0));

}  // namespace setpiece
}  // namespace df
