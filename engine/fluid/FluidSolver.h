#pragma once
// The scene's fluid: a particle simulation stepped in the engine's physics stage (so time scale 0
// freezes it), fed each step with the poses of its emitters and of every fluid collider, and telling its
// listeners the particle-collider contacts of each step.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/fluid/FluidSimulation.h"

namespace df {

class FluidCollider;
class FluidEmitter;

class FluidSolver : public Component {
public:
    using ContactListener = std::function<void(FluidSolver&, const std::vector<FluidContact>&)>;

    FluidSimulation& simulation() { return simulation_; }
    // Gravity, damping and the rest; edits take effect on CommitParameters.
    FluidSolverSettings& parameters() { return simulation_.settings(); }
    void CommitParameters() { simulation_.CommitSettings(); }

    // Actors in creation order, each with its particle indices; particles go inactive one by one.
    const std::vector<FluidActor>& actors() const { return simulation_.Actors(); }
    FluidEmitter* ActorEmitter(int actorIndex) const;
    bool IsParticleActive(int index) const { return simulation_.IsParticleActive(index); }
    void SetParticleActive(int index, bool active) { simulation_.SetParticleActive(index, active); }

    int AddContactListener(ContactListener listener);
    void RemoveContactListener(int id);
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // The table from a contact's collider id to the scene component; null for an unknown id.
    FluidCollider* ColliderOwner(FluidColliderId id) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The engine's physics stage; public for tools that step a solver by hand.
    void Tick(float scaledDt);

private:
    friend class FluidEmitter;
    struct Link {
        Handle<FluidCollider> owner;
        FluidColliderId id = -1;
        const void* shapeSource = nullptr;
        std::uint32_t shapeVersion = 0;
        Vec3 scale{0.0f};
        float friction = 0.0f;
    };
    struct Listener {
        int id;
        std::shared_ptr<ContactListener> fn;
    };

    void SyncColliders();
    void SyncEmitters();
    void Step();

    FluidSimulation simulation_;
    std::vector<Link> links_;
    std::vector<Handle<FluidCollider>> owners_;  // by simulation collider id
    std::vector<Handle<FluidEmitter>> emitters_;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    int hookId_ = 0;
    float accumulator_ = 0.0f;
};

}  // namespace df
