#pragma once
// Hooks the platform services into the frame loop: at the start of every tick the ad network
// delivers its notifications and the sound advances, both by the unscaled tick, so neither stops
// while an ad holds the game at time scale 0. While an ad is on screen the game gets no input.

namespace df {

class Engine;

// Returns the hook id (Engine::RemoveHook undoes it).
int AttachFrameServices(Engine& engine);

}  // namespace df
