#pragma once
// What a script sees of the running game: interface objects found by name on the canvases, and the
// level phase from whoever runs the level.

#include <functional>

#include "engine/input/Script.h"

namespace df {

class InterfaceScriptTargets : public ScriptTargets {
  public:
    using PhaseSource = std::function<std::string()>;
    explicit InterfaceScriptTargets(PhaseSource phase = {}) : phase_(std::move(phase)) {}

    std::optional<Vec2> Clickable(const std::string& name, int index, std::string* whyNot) override;
    std::optional<Vec2> Pickable(const std::string& name, const std::string& sprite,
                                 std::string* whyNot) override;
    std::optional<Vec2> Touchable(const std::string& name, std::string* whyNot) override;
    bool IsOverInterface(const Vec2& screenPoint) override;
    std::string Phase() override { return phase_ ? phase_() : std::string(); }

  private:
    PhaseSource phase_;
};

}  // namespace df
