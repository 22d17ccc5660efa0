#pragma once
// The makers every level set builds its objects with: an empty holder, a mesh piece and a waiting
// particle effect, each placed at a local position under its parent.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace df {

class GameObject;
class Material;
class Mesh;
class ParticleEffect;
class Transform;

namespace setpiece {

GameObject* Empty(const std::string& name, Transform* parent, const Vec3& localPos = Vec3(0));
GameObject* Piece(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, const Vec3& localPos = Vec3(0));
// A particle effect that waits, hidden, to be played: a burst, or a stream when looping.
ParticleEffect* Effect(const std::string& name, Transform* parent, const Vec3& localPos, const Color& color,
                       float size, float speed, float lifetime, int burst, bool looping, float gravity = 0);

}  // namespace setpiece
}  // namespace df
