/*
 * Takes a headless run from its command-line words to its exit code. The words become one options
 * struct, a script is loaded before the session is built, and a single loop then alternates the
 * player's move with a session tick until the player is done or has failed. The requested dumps
 * and the profile are printed after that loop, for a failed run too. Results go to stdout and the
 * profile to stderr, so the two can be redirected separately.
 */
#include "app/HeadlessGame.h"

#include "app/CommandLine.h"
#include "app/HeadlessPlay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/platform/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreDump.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/services/Clock.h"

namespace df {

namespace {

constexpr int kMaxAutoplayLevels = 100000;
// Limits both --toppings and --scatter. Their messages spell out the 60, so they have to change
// along with it.
constexpr float kMaxScatterSeconds = 60;

// The walker fills session and ParseOptions the rest. An empty script means that the built-in
// player plays.
struct HeadlessOptions {
    SessionOptions session;
    AutoPlayOptions play;
    bool autoplay = false;
    std::string script;
    bool dumpStore = false, dumpEvents = false, trace = false, profile = false;
};

// nullopt (with the message printed) on bad usage.
std::optional<HeadlessOptions> ParseOptions(const std::vector<std::string>& args) {
    HeadlessOptions o;
    OptionWalker walk(args, o.session);
    while (walk.Next()) {
        // This refers to the option's own element of args, so it still names the option after
        // Value has moved the walker on to the next word.
        const std::string& a = walk.option();
        std::string v;
        if (a == "--autoplay") {
            // A missing value and one that does not parse within the range end in the same
            // message, which takes its upper limit from the constant.
            if (!walk.Value(v) || !ParseNumber(v, o.play.levels, 1, kMaxAutoplayLevels))
                return BadUsage("--autoplay needs a number of levels, 1 to " +
                                std::to_string(kMaxAutoplayLevels));
            o.autoplay = true;
        } else if (a == "--script") {
            if (!walk.Value(o.script)) return BadUsage("--script needs a file");
        } else if (a == "--store") {
            if (!walk.Value(o.session.storePath) || o.session.storePath.empty())
                return BadUsage("--store needs a file");
        } else if (a == "--fresh") {
            o.session.fresh = true;
        } else if (a == "--dump-store") {
            o.dumpStore = true;
        } else if (a == "--dump-events") {
            o.dumpEvents = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--profile") {
            o.profile = true;
            // Two flags are needed: the session has to measure while it plays, and the outer one
            // has the result printed at the end.
            o.session.profile = true;
        } else if (a == "--wrong-mould") {
            o.play.wrongMould = true;
        } else if (a == "--early-release") {
            o.play.earlyRelease = true;
        } else if (a == "--over-pour") {
            o.play.overPour = true;
        } else if (a == "--freeze-to-limit") {
            o.play.freezeToLimit = true;
        } else if (a == "--same-taste") {
            o.play.sameTaste = true;
        } else if (a == "--deep-dip") {
            o.play.deepDip = true;
        } else if (a == "--keep-coins") {
            // Unlike the flags around it, this one clears a field, as buying upgrades is something
            // the player is told not to do.
            o.play.buyUpgrades = false;
        } else if (a == "--wrong-glass") {
            o.play.wrongGlass = true;
        } else if (a == "--wrong-spoon") {
            o.play.wrongSpoon = true;
        } else if (a == "--miss-band") {
            o.play.missBand = true;
        } else if (a == "--toppings") {
            if (!walk.Value(v) || !ParseNumber(v, o.play.toppingSeconds, 0.0f, kMaxScatterSeconds))
                return BadUsage(
                    "--toppings needs a number of seconds, 0 to 60 (0 pours until the bottle is spent)");
        } else if (a == "--scatter") {
            // The range passed to ParseNumber includes its lower end, as --toppings needs, so zero
            // has to be turned away separately here.
            if (!walk.Value(v) || !ParseNumber(v, o.play.scatterSeconds, 0.0f, kMaxScatterSeconds) ||
                o.play.scatterSeconds <= 0)
                return BadUsage("--scatter needs a number of seconds above 0 and at most 60");
        } else {
            return BadUsage("--headless does not take \"" + a + "\" (see --help)");
        }
    }
    // Next() returns false both at the end and at a bad session option, and only failed() tells
    // them apart. The settings below depend on the whole command line, so they wait until the walk
    // is over.
    if (walk.failed()) return std::nullopt;
    // Where no video would pay, the built-in player declines the spins offered for one.
    o.play.watchVideos = o.session.ads == AdMode::Rewarding;
    // This has to come before the default below, which sets autoplay even though the option was
    // not given.
    if (o.autoplay && !o.script.empty()) return BadUsage("--autoplay and --script cannot be used together");
    if (!o.autoplay && o.script.empty()) o.autoplay = true;  // one level by the built-in player
    return o;
}

// Plays until the script runs out or the built-in player has played its levels.
int Play(GameSession& session, HeadlessPlayer& player) {
    // The player acts first, so its input is in place for the tick that follows. Once it reports
    // an end, no further tick is played.
    for (;;) {
        const HeadlessPlayer::Status status = player.BeforeTick();
        if (status == HeadlessPlayer::Status::Done) return 0;
        if (status == HeadlessPlayer::Status::Failed) return player.failureCode();
        session.Tick();
    }
}

void PrintProfile(const GameSession& session) {
    const double game = session.time(), wall = session.wallSeconds();
    std::fprintf(stderr, "profile: start-up (content and the start scene) %.3f s of wall time\n",
                 session.startSeconds());
    // Game time is turned into ticks at 60 a second. For example, 60 s of game time in 2 s of wall
    // time prints 30x and, over 3600 ticks, 555.6 us per tick. Both divisions fall back to 0 when
    // no time has passed.
    std::fprintf(stderr, "profile: %.3f s of game time in %.3f s of wall time (%.0fx), %.1f us per tick\n",
                 game, wall, wall > 0 ? game / wall : 0.0, game > 0 ? wall / (game * 60.0) * 1e6 : 0.0);
    for (const auto& [phase, cost] : session.profile()) {
        // At least 1, so a phase without ticks does not divide by zero; the ticks column still
        // shows the real count.
        const double ticks = static_cast<double>(std::max<std::int64_t>(cost.ticks, 1));
        std::fprintf(stderr, "profile: %-32s %6lld ticks %9.2f ms %7.1f us/tick |",
                     phase.empty() ? "(no level)" : phase.c_str(), static_cast<long long>(cost.ticks),
                     cost.seconds * 1e3, cost.seconds / ticks * 1e6);
        // Count serves as the end of the enum, so a part added before it gets its own column. The
        // parts are averaged over the phase's ticks: 0.003 s in 100 ticks prints as 30.0.
        for (int i = 0; i < static_cast<int>(TickPart::Count); ++i)
            std::fprintf(stderr, " %s %.1f", ToString(static_cast<TickPart>(i)), cost.parts[i] / ticks * 1e6);
        std::fputc('\n', stderr);
    }
}

}  // namespace

// The text is written by hand, apart from the parsing, so an option added or a limit changed in
// ParseOptions must be updated here too. The session's options are listed as well, though the
// walker takes those.
const char* HeadlessUsage() {
    return "       dessert-factory --headless [options]   the game without a window\n"
           "         --autoplay N       the built-in player plays N levels (default: 1)\n"
           "         --script FILE      play a script instead (wait, tap, down, move, up, hold, click,\n"
           "                            pick, until, quit); a failing script exits with code 3\n"
           "         --seed N           the seed of every random choice (default 1)\n"
           "         --level N          start at level N (the store's \"GameLevel\"; a McFlurry: 21, a cone: 31)\n"
           "         --store PATH       keep the player's state in this SQLite file (default: in memory)\n"
           "         --fresh            start from an empty store\n"
           "         --data DIR         read game_data.json, languages/ and settings.json from DIR\n"
           "         --lang en|cn       the language of the texts\n"
           "         --now TIME         the clock's fixed time, YYYY-MM-DD[THH:MM:SS]\n"
           "         --ads reward|none|skip   how the local ad network behaves\n"
           "         --set KEY=VALUE    write a key into the store before the game starts (repeatable;\n"
           "                            GameLevel=15 starts at level 15)\n"
           "         --trace            print each phase change as t=SECONDS phase=GamePhase_...\n"
           "         --dump-store       print every persisted key as one JSON object at the end\n"
           "         --dump-events      print the analytics and design events in the order sent, one JSON\n"
           "                            object a line, at the end\n"
           "         --profile          wall time per phase on stderr\n"
           "         --wrong-mould --same-taste --early-release --over-pour --freeze-to-limit\n"
           "         --deep-dip --scatter S --wrong-glass --wrong-spoon --miss-band --toppings S\n"
           "                            a careless built-in player\n"
           "         --keep-coins       the built-in player buys no scene upgrades\n"
           "       A run that cannot go on (a level it cannot play, a stuck level) exits with code 4.";
}

int RunHeadlessGame(const std::vector<std::string>& args) {
    auto options = ParseOptions(args);
    if (!options) return 1;
    std::optional<std::vector<ScriptCommand>> script;
    // Loading comes before the session exists, so a script that cannot be loaded ends the run with
    // nothing played.
    if (!PrepareHeadlessRun(options->script, script)) return kExitScriptFailed;

    GameSession session(options->session);
    // A --store that is not the game's, or cannot keep progress, stops the run before it plays.
    if (!session.storeProblem().empty()) {
        PrintUsageError("--store " + session.storeProblem() + "; nothing was played");
        return 1;
    }
    // The sink goes in before Start(), so that phase changes made while starting can be traced
    // too.
    if (options->trace) {
        session.SetTraceSink(
            [](const PhaseChange& change) { std::printf("%s\n", GameSession::FormatTrace(change).c_str()); });
    }
    session.Start();
    // Whether a script was loaded picks the player. The player keeps a reference to the session,
    // so it is declared after it and destroyed first.
    HeadlessPlayer player = script ? HeadlessPlayer(session, std::move(*script), options->script)
                                   : HeadlessPlayer(session, options->play);
    // Null when a script plays, so level reports are printed only for the built-in player.
    if (AutoPlayer* autoPlayer = player.autoPlayer()) {
        autoPlayer->SetLevelSink([](const LevelReport& report) {
            std::printf("%s\n", AutoPlayer::FormatReport(report).c_str());
            // Flushed after each level, so a long run shows its progress even when stdout is a
            // pipe or a file.
            std::fflush(stdout);
        });
    }
    // The code is kept rather than returned at once, so the dumps below also describe a run that
    // failed.
    const int code = Play(session, player);
    if (options->dumpStore) std::printf("%s\n", DumpStoreJson(Store::Get()).c_str());
    if (options->dumpEvents) {
        std::ostringstream lines;
        Analytics::Get().WriteJsonLines(lines);
        std::fputs(lines.str().c_str(), stdout);
    }
    // Pushes out the buffered results before the profile goes to stderr, which keeps them in order
    // when both streams end in the same place.
    std::fflush(stdout);
    if (options->profile) PrintProfile(session);
    return code;
}

}  // namespace df
