#pragma once

namespace df {

// Headless pour into a cup: three coloured pours of 280 particles, one after the other, run at fixed
// ticks until the liquid settles; prints how many particles ended inside and how the colours layered.
// Returns 0 when at least 99 % of the particles are inside.
int RunFluidDemo();

}  // namespace df
