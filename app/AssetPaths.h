#pragma once

#include <string>

namespace df {

// The assets/ folder the game reads: next to the executable, else the source tree it was built from,
// else ./assets.
std::string FindAssetRoot();

}  // namespace df
