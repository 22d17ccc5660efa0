#pragma once

namespace df {

// A small scene run headless at fixed ticks that prints what happens: tweens, a routine, delayed calls,
// a hidden object and a scene change.
int RunEngineDemo(float seconds);

}  // namespace df
