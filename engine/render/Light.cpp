/*
 * Keeps the shared list of enabled lights: enabling adds a light once, and the destructor removes
 * it as OnDisable() does, so destroying an enabled light leaves no dangling pointer.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace df {
namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Vec3 Light::direction() const {
    return transform().forward();
}

const std::vector<Light*>& Light::all() {
    return Lights();
}

void Light::OnEnable() {
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}

void Light::OnDisable() {
    std::erase(Lights(), this);
}

Light::~Light() {
    std::erase(Lights(), this);
}

}  // namespace df
