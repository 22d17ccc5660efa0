/*
 * Fixes the base layout's constructor flag to true and adds nothing else.
 */
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace df {

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace df
