/*
 * Switches the emitter to the special fluid, both in its own setting and, if its actor already
 * exists in a solver, in the running simulation; otherwise does nothing.
 */
#include "game/level/EmitterEnhancer.h"

#include "engine/core/GameObject.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"

namespace df {

void EmitterEnhancer::ReplaceEmitterMaterial() {
    auto* emitter = GetComponent<FluidEmitter>();
    if (!emitter || !specialEmitterMaterial) return;
    emitter->material = specialEmitterMaterial;
    if (FluidSolver* solver = emitter->solver(); solver && emitter->actorId() != 0) {
        solver->simulation().SetMaterial(emitter->actorId(), specialEmitterMaterial);
    }
}

}  // namespace df
