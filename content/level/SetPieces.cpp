/*
 * Piece and Effect both start from Empty, which creates and places the object, then add their own
 * components to it.
 */
#include "content/level/SetPieces.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace df::setpiece {

GameObject* Empty(const std::string& name, Transform* parent, const Vec3& localPos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPos);
    return go;
}

GameObject* Piece(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, const Vec3& localPos) {
    GameObject* go = Empty(name, parent, localPos);
    // Both pointers are by-value parameters, so moving them on leaves the caller's own copies
    // usable.
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return go;
}

ParticleEffect* Effect(const std::string& name, Transform* parent, const Vec3& localPos, const Color& color,
                       float size, float speed, float lifetime, int burst, bool looping, float gravity) {
    GameObject* go = Empty(name, parent, localPos);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->startColor = color;
    // Same rgb with alpha 0, so particles fade out without changing hue.
    fx->endColor = Color(color.r, color.g, color.b, 0);
    fx->startSize = size;
    fx->startSpeed = speed;
    fx->startLifetime = lifetime;
    // A one-shot has rate 0 and relies on burst alone; a looping effect given a non-zero burst has
    // both.
    fx->emissionRate = looping ? 30.0f : 0.0f;
    fx->burstCount = burst;
    fx->looping = looping;
    // A one-shot with lifetime 0.6 also gets duration 0.6.
    fx->duration = looping ? 5.0f : lifetime;
    fx->gravityModifier = gravity;
    fx->playOnAwake = false;
    // The caller receives the component, and reaches the hidden object through its gameObject().
    go->SetActive(false);
    return fx;
}

}  // namespace df::setpiece
