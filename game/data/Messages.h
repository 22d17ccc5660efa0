#pragma once

#include <string>

namespace df {

class Messages {
  public:
    // Shown when an ad is asked for but none is ready; the one toast that is not localized.
    static inline const std::string NO_ADS = "No ads now, try later :(";
};

}  // namespace df
