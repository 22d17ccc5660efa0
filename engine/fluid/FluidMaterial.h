#pragma once
// What a fluid is made of. Edits go to `settings()` and reach the solver on `Commit()`, so a caller can
// change several values and have them take effect together at the next step.

#include <cstdint>

namespace df {

struct FluidMaterialSettings {
    float viscosity = 0.1f;        // 0..1, how much neighbours share their velocity each step
    float surfaceTension = 0.0f;   // 0..1, pull between particles near the free surface
    float buoyancy = 0.0f;         // gravity is scaled by (1 - buoyancy): negative sinks faster, 1 floats
    float adhesion = 0.0f;         // 0..1, how strongly particles keep to a surface they touch
    float friction = 0.2f;         // 0..1, tangential slowing against colliders
};

class FluidMaterial {
public:
    FluidMaterialSettings& settings() { return pending_; }
    const FluidMaterialSettings& committed() const { return committed_; }
    void Commit() {
        committed_ = pending_;
        ++version_;
    }
    std::uint32_t version() const { return version_; }

private:
    FluidMaterialSettings pending_;
    FluidMaterialSettings committed_;
    std::uint32_t version_ = 0;
};

}  // namespace df
