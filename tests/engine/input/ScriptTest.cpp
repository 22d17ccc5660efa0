/*
 * Checks the text scripts that drive the engine's input, first their parsing and then their
 * playing. ParseScript gives a list of commands, or an error with its line. ScriptPlayer takes
 * that list and is asked through BeforeTick ahead of each engine tick; it feeds the InputSystem,
 * and finds buttons and the phase through ScriptTargets, which the tests fake. What the player did
 * is read back from Input after the tick.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"

namespace df {
namespace {

TEST(ScriptParseTest, CommandsAndComments) {
    ScriptError error;
    auto script = ParseScript(
        "# a level\n"
        "wait 4.5\n"
        "click ModelButtons 1   # the second mould\n"
        "pick EmitterButtons Strawberry\n"
        "down\n"
        "down 10 20\n"
        "hold 2\n"
        "move 30 40\n"
        "up\n"
        "until Freezing 12\n"
        "tap 375 667\n"
        "touch 1(Clone)\n"
        "press Bottle\n"
        "quit",
        &error);
    ASSERT_TRUE(script) << error.message;
    // Fourteen lines of text, less the one that is all comment.
    ASSERT_EQ(script->size(), 13u);
    using K = ScriptCommand::Kind;
    // A bare down parses to DownFree, a down with a point to Down.
    const K kinds[] = {K::Wait, K::Click, K::Pick, K::DownFree, K::Down,  K::Hold, K::Move,
                       K::Up,   K::Until, K::Tap,  K::Touch,    K::Press, K::Quit};
    for (std::size_t i = 0; i < script->size(); ++i) EXPECT_EQ((*script)[i].kind, kinds[i]) << i;
    EXPECT_EQ((*script)[1].index, 1);
    EXPECT_EQ((*script)[1].line, 3);
    EXPECT_EQ((*script)[2].sprite, "Strawberry");
    EXPECT_FLOAT_EQ((*script)[8].seconds, 12);
    EXPECT_EQ((*script)[9].position, Vec2(375, 667));
    EXPECT_EQ((*script)[10].name, "1(Clone)");
    EXPECT_EQ((*script)[11].name, "Bottle");
}

TEST(ScriptParseTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"wait\n", 1},
        {"wait 1\ntap 1\n", 2},
        {"jump 1 2", 1},
        {"\n\nclick\n", 3},
        {"click A -1", 1},
        {"until", 1},
        {"wait -2", 1},
        {"hold x", 1},
        {"up now", 1},
        // Times and points are finite and within the stated limits.
        {"wait inf", 1},
        {"wait nan", 1},
        {"hold 1e9", 1},
        {"until Freezing inf", 1},
        {"until Freezing 1e9", 1},
        {"tap nan 10", 1},
        {"down 10 inf", 1},
        {"move -1 10", 1},
        {"tap 751 10", 1},
        {"tap 10 1335", 1},
        // No script may wait and hold longer in all than its total cap.
        {"wait 3000\nhold 700", 2},
        {"touch", 1},
        {"press a b", 1},
    };
    for (const Case& c : cases) {
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(ScriptParseTest, ALeadingByteOrderMarkIsSkipped) {
    ScriptError error;
    // The \xBF escape ends at the w because that is no hex digit; a first word starting with a to
    // f would be swallowed into it.
    auto script = ParseScript("\xEF\xBB\xBFwait 1\ntap 10 10\n", &error);
    ASSERT_TRUE(script) << error.message;
    EXPECT_EQ(script->size(), 2u);
    EXPECT_EQ((*script)[0].kind, ScriptCommand::Kind::Wait);
}

TEST(ScriptParseTest, ALongNameIsCutInTheMessage) {
    const std::string name(10'000'000, 'x');
    ScriptError error;
    EXPECT_FALSE(ParseScript(name + " 1", &error));
    EXPECT_LT(error.message.size(), 200u);
    // rfind from position 0 tests for a prefix without searching the rest.
    EXPECT_EQ(error.message.rfind("unknown command \"xxx", 0), 0u) << error.message.substr(0, 300);
}

// Answers the player from plain fields that a test may change between ticks. A name missing from
// buttons is refused, and so is every pick; the text put in why comes back in the player's failure
// message.
class FakeTargets : public ScriptTargets {
  public:
    std::map<std::string, Vec2> buttons;
    std::string phase;
    Vec2 uiMin{0, 500}, uiMax{750, 900};  // one panel across the middle of the screen
    std::optional<Vec2> Clickable(const std::string& name, int, std::string* why) override {
        auto it = buttons.find(name);
        if (it == buttons.end()) {
            *why = "not active";
            return std::nullopt;
        }
        return it->second;
    }
    std::optional<Vec2> Pickable(const std::string&, const std::string&, std::string* why) override {
        *why = "no such sprite";
        return std::nullopt;
    }
    bool IsOverInterface(const Vec2& p) override {
        return p.x >= uiMin.x && p.x <= uiMax.x && p.y >= uiMin.y && p.y <= uiMax.y;
    }
    std::string Phase() override { return phase; }
};

// Runs a script against an engine, tick by tick, and records the mouse each tick.
struct ScriptRun {
    Engine engine;
    FakeTargets targets;
    std::vector<std::string> log;
    ScriptPlayer::Status Play(const char* text, int maxTicks = 600) {
        ScriptError error;
        auto script = ParseScript(text, &error);
        EXPECT_TRUE(script) << error.message;
        player.emplace(std::move(*script), engine.input(), targets);
        // At 60 ticks a second the default 600 ticks give a script 10 s of game time.
        for (int i = 0; i < maxTicks; ++i) {
            const auto status = player->BeforeTick(engine.unscaledTimeExact());
            if (status != ScriptPlayer::Status::Running) return status;
            engine.Tick();
            if (Input::GetMouseButtonDown(0)) log.push_back("down@" + std::to_string(engine.frameCount()));
            if (Input::GetMouseButtonUp(0)) log.push_back("up@" + std::to_string(engine.frameCount()));
        }
        return ScriptPlayer::Status::Running;
    }
    // Kept after Play returns so that a test can read failure(). Declared last, it is destroyed
    // before the engine and targets it was built from.
    std::optional<ScriptPlayer> player;
};

TEST(ScriptPlayerTest, TapIsDownOnOneTickAndUpOnTheNext) {
    ScriptRun run;
    // At 60 ticks a second the wait takes 30 ticks, so the tap is down on 31 and up on 32. The 0.1
    // s hold fills 6 more, to 38, and down lands on 39; holding for 60 ticks puts up on 99.
    EXPECT_EQ(run.Play("wait 0.5\ntap 10 10\nhold 0.1\ndown 5 5\nhold 1\nup"), ScriptPlayer::Status::Done);
    EXPECT_EQ(run.log, (std::vector<std::string>{"down@31", "up@32", "down@39", "up@99"}));
}

TEST(ScriptPlayerTest, ScriptScreenPositionsAreScaledToAnotherScreenOnlyWhenAsked) {
    struct Case {
        bool scale;
        Vec2 down, moved;
    };
    // Scaled, 375 * 540 / 750 = 270 and 667 * 960 / 1334 = 480.
    for (const Case& c : {Case{false, {375, 667}, {750, 0}}, Case{true, {270, 480}, {540, 0}}}) {
        ScriptRun run;
        Screen::SetSize(540, 960);
        ScriptError error;
        auto script = ParseScript("down 375 667\nwait 0.1\nmove 750 0\nwait 0.1\nup", &error);
        ASSERT_TRUE(script) << error.message;
        // Built by hand because Play leaves no gap to call ScaleToScreen before the first
        // BeforeTick.
        ScriptPlayer player(std::move(*script), run.engine.input(), run.targets);
        player.ScaleToScreen(c.scale);
        std::vector<Vec2> seen;
        for (int i = 0; i < 30 && player.BeforeTick(run.engine.unscaledTimeExact()) == ScriptPlayer::Status::Running; ++i) {
            run.engine.Tick();
            if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) seen.push_back(Input::mousePosition());
        }
        EXPECT_EQ(seen, (std::vector<Vec2>{c.down, c.moved})) << (c.scale ? "scaled" : "as written");
    }
    // The size is set through a static call and outlasts the run, so it is put back for later
    // tests.
    Screen::SetSize(750, 1334);
}

TEST(ScriptPlayerTest, ClickWaitsForItsTargetThenTapsItsCentre) {
    ScriptRun run;
    int ticks = 0;
    // The button appears during tick 30; the player finds it before tick 31, which is where the
    // press shows.
    run.engine.AddHook(FrameStage::Input, [&](float) {
        if (++ticks == 30) run.targets.buttons["continueBtn"] = {375, 200};
    });
    EXPECT_EQ(run.Play("click continueBtn"), ScriptPlayer::Status::Done);
    EXPECT_EQ(run.log.front(), "down@31");
    EXPECT_EQ(Input::mousePosition(), Vec2(375, 200));
}

TEST(ScriptPlayerTest, FailuresNameTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* failure;
        double atLeastSeconds;
    };
    // A click or pick keeps trying for at least 2 s before it fails, so the click after a 1 s wait
    // fails no sooner than 3 s.
    const Case cases[] = {
        {"wait 1\nclick toNextBtn", "line 2: click toNextBtn: not active", 3.0},
        {"pick ModelButtons Model9", "line 1: pick ModelButtons: no such sprite", 2.0},
        {"until Freezing 1.5", "line 1: until Freezing timed out after 1.500 s (phase is GamePhase_Waiting)",
         1.5},
    };
    for (const Case& c : cases) {
        ScriptRun run;
        run.targets.phase = "GamePhase_Waiting";
        EXPECT_EQ(run.Play(c.text), ScriptPlayer::Status::Failed) << c.text;
        EXPECT_EQ(run.player->failure(), c.failure);
        EXPECT_GE(run.engine.unscaledTimeExact() + 1e-6, c.atLeastSeconds) << c.text;
    }
}

TEST(ScriptPlayerTest, ALongNameIsCutInTheFailure) {
    ScriptRun run;
    const std::string name(100'000, 'n');
    EXPECT_EQ(run.Play(("click " + name).c_str()), ScriptPlayer::Status::Failed);
    EXPECT_LT(run.player->failure().size(), 200u) << run.player->failure().substr(0, 300);
    EXPECT_EQ(run.player->failure().rfind("line 1: click nnn", 0), 0u);
}

TEST(ScriptPlayerTest, AScriptStopsAtItsTotalGameTime) {
    // The until alone would give up after 3000 s more; the script as a whole stops at its hour.
    constexpr double kCap = 3600;  // the cap docs/headless.md states
    ScriptRun run;
    run.targets.phase = "GamePhase_Waiting";
    // The two times add up to 4000 s, yet the text parses, as the until does not count towards the
    // parser's cap. The 120 spare ticks, 2 s, let the player fail by itself before Play runs out
    // and returns Running.
    EXPECT_EQ(run.Play("wait 1000\nuntil Freezing 3000", static_cast<int>(kCap * 60) + 120),
              ScriptPlayer::Status::Failed);
    EXPECT_NE(run.player->failure().find("3600 s of game time"), std::string::npos) << run.player->failure();
    EXPECT_LE(run.engine.unscaledTimeExact(), kCap + 0.1);
}

TEST(ScriptPlayerTest, UntilTakesBothPhaseSpellingsAndDownAvoidsTheInterface) {
    ScriptRun run;
    run.targets.phase = "GamePhase_Freezing";
    // The phase already matches, so both untils pass. The fake panel covers the middle of the
    // screen, (375, 667) included, so a bare down has to pick a point elsewhere.
    EXPECT_EQ(run.Play("until Freezing\nuntil GamePhase_Freezing\ndown\nhold 0.1\nup\nquit\ntap 1 1"),
              ScriptPlayer::Status::Done);
    const Vec2 p = Input::mousePosition();
    EXPECT_FALSE(run.targets.IsOverInterface(p)) << p.x << "," << p.y;
    EXPECT_EQ(run.log.size(), 2u) << "nothing after quit";
}

}  // namespace
}  // namespace df
