#pragma once
// A level played headless by a script of tests/render/fixtures/ and drawn offscreen at the window's
// default size: what the render tests of levels and screens share. A suite keeps one run and visits its
// moments in order, or a test plays its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/session/GameSession.h"
#include "gfx/Screenshot.h"

namespace df {
class InterfaceScriptTargets;
class ScriptPlayer;
}  // namespace df

namespace df::test {

class ScriptedLevel {
  public:
    static constexpr int kWidth = 540, kHeight = 960;

    ScriptedLevel(const SessionOptions& options, const std::string& fixtureScript);
    ~ScriptedLevel();

    // Plays to game time t; a failure (with the reason) when the script failed on the way.
    testing::AssertionResult PlayTo(double t);
    // The frame as the window would draw it; empty, and a failed check, without an offscreen context.
    RgbaImage Draw(int samples = 1);

    GameSession& session() { return *session_; }
    ScriptPlayer& player() { return *player_; }

  private:
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<InterfaceScriptTargets> targets_;
    std::unique_ptr<ScriptPlayer> player_;
};

// Plays and draws every second of the level up to until: no frame draws more than the budget, and the
// counts are real (the frames draw meshes, liquid and the interface).
void ExpectEverySecondWithinTheFrameBudget(ScriptedLevel& level, double until);

}  // namespace df::test
