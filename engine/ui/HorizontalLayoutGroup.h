/*
 * Fixes the constructor flag of LinearLayoutGroup to false and adds nothing else.
 */
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace df {

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace df
