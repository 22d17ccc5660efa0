#pragma once
// Components the animation stage advances every tick (animators, clip players, particle effects).
// They join while enabled; the stage hook is put on the running engine when the first one joins and
// uses the scaled tick time, so time scale 0 freezes them.

#include "engine/core/Component.h"

namespace df {

class AnimatedComponent : public Component {
public:
    // Subclasses that override these call them too: they join and leave the animation stage.
    void OnEnable() override;
    void OnDisable() override;
    ~AnimatedComponent() override;

    // Scaled seconds since the last tick (0 while paused).
    virtual void Advance(float dt) = 0;

    // Advances every enabled animated component once, in the order they were enabled.
    static void AdvanceAll(float dt);
    // Makes sure the running engine calls AdvanceAll at its animation stage.
    static void InstallHook();
};

}  // namespace df
