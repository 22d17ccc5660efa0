#pragma once
// Pours particles from a disk at the object's position along its forward (+z) axis. Its particles form
// one actor of the solver it is attached to; the actor exists while the emitter is enabled, is frozen
// while it is hidden, and goes with the emitter's object.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fluid/FluidMaterial.h"
#include "engine/fluid/FluidSimulation.h"

namespace df {

class FluidSolver;

class FluidEmitter : public Component {
public:
    float speed = 0.0f;  // 0 stops emission
    float diskRadius = 0.1f;
    int particleCount = 100;
    std::shared_ptr<FluidMaterial> material = std::make_shared<FluidMaterial>();

    void SetSolver(FluidSolver* solver);
    FluidSolver* solver() const { return solver_.get(); }
    FluidActorId actorId() const { return actor_; }
    // Index of this emitter's actor among the solver's actors, or -1.
    int actorIndex() const;
    // Solver indices of this emitter's particles, in emission order.
    const std::vector<int>& particleIndices() const;
    int emittedCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class FluidSolver;
    void Join();

    Handle<FluidSolver> solver_;
    FluidActorId actor_ = 0;
};

}  // namespace df
