#pragma once
// On the language drop-down: offers the two languages, shows the stored one, and on a change to the
// other one stores it and rebuilds the level scene in it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"

namespace df {

class DropdownControl : public Component {
  public:
    Handle<Dropdown> dropdownItem;

    void Start() override;
    // Entry 0 is English, 1 Chinese. Choosing the language already stored does nothing.
    void OnLanguageChosen(int value);
};

}  // namespace df
