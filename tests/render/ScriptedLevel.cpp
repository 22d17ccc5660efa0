/*
 * Joins a game session, a parsed script and the offscreen renderer into one run that is stepped by
 * hand. PlayTo feeds the script and ticks the session up to a time, and Draw renders whatever
 * state the session is then in. Nothing here rewinds the session, so moments have to be visited in
 * ascending order.
 */
#include "tests/render/ScriptedLevel.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Script.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "gfx/GlRenderer.h"

namespace df::test {

namespace {

std::vector<ScriptCommand> FixtureScript(const std::string& name) {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/tests/render/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    ScriptError error;
    auto commands = ParseScript(text.str(), &error);
    // A script that does not parse fails the test here but still yields an empty one, since a
    // function returning a value cannot use a fatal assertion.
    EXPECT_TRUE(commands.has_value()) << name << " line " << error.line << ": " << error.message;
    return commands.value_or(std::vector<ScriptCommand>{});
}

}  // namespace

ScriptedLevel::ScriptedLevel(const SessionOptions& options, const std::string& fixtureScript) {
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    session_ = std::make_unique<GameSession>(options);
    Screen::SetSize(kWidth, kHeight);
    session_->Start();
    targets_ = std::make_unique<InterfaceScriptTargets>([] { return GameSession::Phase(); });
    player_ =
        std::make_unique<ScriptPlayer>(FixtureScript(fixtureScript), session_->engine().input(), *targets_);
}

// Defaulted here because the header only forward-declares two of the member types, which
// unique_ptr needs complete to delete.
ScriptedLevel::~ScriptedLevel() = default;

testing::AssertionResult ScriptedLevel::PlayTo(double t) {
    // The tolerance keeps rounding from costing an extra tick: at 0.9999999999 a call for 1 stops.
    // A t already passed runs nothing and succeeds.
    while (session_->time() + 1e-9 < t) {
        if (player_->BeforeTick(session_->time()) == ScriptPlayer::Status::Failed)
            return testing::AssertionFailure() << "the script failed at " << player_->failure();
        session_->Tick();
    }
    return testing::AssertionSuccess();
}

RgbaImage ScriptedLevel::Draw(int samples) {
    auto image = RenderToImage(session_->engine(), samples);
    EXPECT_TRUE(image.has_value()) << "no offscreen OpenGL context";
    return image.value_or(RgbaImage{});
}

void ExpectEverySecondWithinTheFrameBudget(ScriptedLevel& level, double until) {
    constexpr long long kMaxTriangles = 150'000;
    constexpr int kMaxDrawCalls = 200;
    long long mostTriangles = 0;
    int mostDrawCalls = 0;
    for (double t = 1; t <= until; t += 1) {
        ASSERT_TRUE(level.PlayTo(t));
        level.Draw();
        const RenderStats& stats = OffscreenRenderer()->stats();
        EXPECT_LE(stats.triangles, kMaxTriangles) << "at t=" << t << " (" << GameSession::Phase() << ")";
        EXPECT_LE(stats.drawCalls, kMaxDrawCalls) << "at t=" << t << " (" << GameSession::Phase() << ")";
        mostTriangles = std::max(mostTriangles, stats.triangles);
        mostDrawCalls = std::max(mostDrawCalls, stats.drawCalls);
    }
    // Blank frames would pass the upper limits, so the peaks must also clear a floor.
    EXPECT_GT(mostTriangles, 100);
    EXPECT_GT(mostDrawCalls, 10);
}

}  // namespace df::test
