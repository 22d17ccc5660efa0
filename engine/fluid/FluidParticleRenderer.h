#pragma once
// How the particles of the emitter on the same object are drawn: a colour and a size relative to the
// solver's particle radius. The renderer layer asks it for the particles to draw.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class FluidEmitter;

class FluidParticleRenderer : public Component {
public:
    Color particleColor{1.0f, 1.0f, 1.0f, 1.0f};
    float radiusScale = 1.0f;

    FluidEmitter* emitter() const;
    // Appends (x, y, z, drawn radius) for every active particle of the emitter.
    void CollectParticles(std::vector<Vec4>& out) const;
};

}  // namespace df
