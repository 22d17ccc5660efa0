/*
 * Keeps one process-wide list of enabled fluid colliders, which components join in OnEnable and
 * leave in OnDisable.
 */
#include "engine/fluid/FluidCollider.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace df {
namespace {
std::vector<FluidCollider*>& Registry() {
    static std::vector<FluidCollider*> all;
    return all;
}
}  // namespace

Collider* FluidCollider::source() const { return GetComponent<Collider>(); }

void FluidCollider::OnEnable() {
    auto& all = Registry();
    // Enabling twice must not list a collider twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void FluidCollider::OnDisable() {
    auto& all = Registry();
    // Keeps the order of the others and does nothing if this one is not listed.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<FluidCollider*>& FluidCollider::All() { return Registry(); }

}  // namespace df
