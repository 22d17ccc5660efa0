#pragma once
// The one component of the start scene: stamps the login times, starts the outside services, stores
// the default language and moves on to the level scene.

#include "engine/core/Component.h"

namespace df {

class Prepare : public Component {
  public:
    void Start() override;

    // "first_login_time" once, "login_time" on every start, both from Clock.
    static void RecordLoginTimes();
};

}  // namespace df
