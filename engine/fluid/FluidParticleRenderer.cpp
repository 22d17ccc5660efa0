/*
 * Turns the emitter's emitted particles into positions with a drawn radius, and adds nothing
 * without an enabled emitter attached to a solver.
 */
#include "engine/fluid/FluidParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"

namespace df {

FluidEmitter* FluidParticleRenderer::emitter() const { return GetComponent<FluidEmitter>(); }

void FluidParticleRenderer::CollectParticles(std::vector<Vec4>& out) const {
    FluidEmitter* e = emitter();
    FluidSolver* s = e ? e->solver() : nullptr;
    if (!s || !e->isActiveAndEnabled()) return;
    const auto& sim = s->simulation();
    const float radius = sim.committedSettings().particleRadius * radiusScale;
    const auto& indices = e->particleIndices();
    const int emitted = e->emittedCount();
    // The index list covers the whole pool, so only its first emitted entries have been placed;
    // those deactivated since are skipped.
    for (int i = 0; i < emitted; ++i) {
        const int p = indices[i];
        if (sim.IsParticleActive(p)) out.emplace_back(sim.Position(p), radius);
    }
}

}  // namespace df
