#include "app/ScreenshotCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessPlay.h"
#include "app/TickPicture.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/Scenes.h"
#include "game/services/Clock.h"
#include "game/services/StartScene.h"
#include "gfx/FrameStats.h"
#include "gfx/GlRenderer.h"
#include "gfx/Screenshot.h"

namespace df {
namespace {

constexpr int kScreenshotSamples = 4;

struct ScreenshotOptions {
    SessionOptions session;
    std::string file;
    double at = 0;
    std::string script;
    bool stats = false;
    int width = 540, height = 960;
};

std::optional<ScreenshotOptions> ParseOptions(const std::vector<std::string>& args) {
    ScreenshotOptions o;
    OptionWalker walk(args, o.session);
    while (walk.Next()) {
        const std::string& a = walk.option();
        std::string v;
        if (a == "--screenshot") {
            if (!walk.Value(o.file) || o.file.empty()) return BadUsage("--screenshot needs a PNG file");
        } else if (a == "--at") {
            if (!walk.Value(v) || !ParseNumber(v, o.at, 0.0, kMaxPlaySeconds))
                return BadUsage("--at needs a game time in seconds, 0 to 3600");
        } else if (a == "--script") {
            if (!walk.Value(o.script)) return BadUsage("--script needs a file");
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--size") {
            if (!walk.Value(v) || !ParseSize(v, o.width, o.height))
                return BadUsage("--size takes WIDTHxHEIGHT in pixels, 16 to 4096 each, such as 540x960");
        } else {
            return BadUsage("--screenshot does not take \"" + a + "\" (see --help)");
        }
    }
    if (walk.failed()) return std::nullopt;
    if (o.file.empty()) {
        if (o.stats)
            return BadUsage("--stats counts a drawn frame: use it with --screenshot FILE, or with play");
        return BadUsage("--screenshot needs a PNG file");
    }
    return o;
}

// Plays up to game time `at`: the script's input while it lasts (then none), or the built-in player.
// The last tick is played by `last` (which draws it), the others plainly.
int PlayUntil(GameSession& session, double at, std::optional<std::vector<ScriptCommand>> script,
              const std::string& scriptPath, const std::function<void()>& last) {
    const double end = at - 1e-9;
    auto tick = [&] {
        if (session.time() + 1.0 / 60.0 >= end)
            last();
        else
            session.Tick();
    };
    // The built-in player plays as many levels as the time allows.
    HeadlessPlayer player = script ? HeadlessPlayer(session, std::move(*script), scriptPath)
                                   : HeadlessPlayer(session, PictureAutoPlay(1000));
    bool playing = true;
    while (session.time() < end) {
        if (playing) {
            const HeadlessPlayer::Status status = player.BeforeTick();
            if (status == HeadlessPlayer::Status::Failed) return player.failureCode();
            playing = status == HeadlessPlayer::Status::Running;
        }
        tick();
    }
    return 0;
}

// The level scene is up by the second frame; a start that takes longer than this has gone wrong.
constexpr double kLevelWaitSeconds = 10;

// Plays up to game time `at`, as PlayUntil; a time before the level scene is up (0, the default) plays
// on to its first frame: the frames before it are black.
int PlayTo(GameSession& session, double at, std::optional<std::vector<ScriptCommand>> script,
           const std::string& scriptPath, const std::function<void()>& last) {
    const int code = PlayUntil(session, at, std::move(script), scriptPath, last);
    // The screens around the levels are up once loaded; the level scene once its level has started.
    auto drawable = [&session] {
        const std::string& scene = session.engine().activeScene();
        if (scene.empty() || scene == START_SCENE) return false;
        return scene != Scenes::INDEX_SCENE || GameSession::Level() != nullptr;
    };
    if (code != 0 || drawable()) return code;
    const double giveUp = session.time() + kLevelWaitSeconds;
    // Each of these ticks is drawn: the last one drawn is the first frame of what is shown.
    while (!drawable()) {
        if (session.time() > giveUp) {
            std::fprintf(stderr, "dessert-factory: no level scene to draw after %.3f s of game time\n",
                         session.time());
            return kExitCannotGoOn;
        }
        last();
    }
    return 0;
}

double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

bool WantsScreenshot(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--screenshot") != args.end() ||
           std::find(args.begin(), args.end(), "--stats") != args.end();
}

const char* ScreenshotUsage() {
    return "       dessert-factory --headless --screenshot FILE [--at S] [--script FILE] [--stats]\n"
           "                                  [--size WxH] [--seed N] [--lang en|cn] [--now TIME] [--ads "
           "MODE]\n"
           "                            play to game time S (default and at the least: the level's first\n"
           "                            frame) by the script or the built-in player and draw that frame\n"
           "                            offscreen into a PNG (540x960 by default); --stats prints its\n"
           "                            triangles, draw calls and time";
}

int RunScreenshot(const std::vector<std::string>& args, std::chrono::steady_clock::time_point launched) {
    auto options = ParseOptions(args);
    if (!options) return 1;
    if (!CanWriteFile("--screenshot", options->file)) return 1;
    std::optional<std::vector<ScriptCommand>> script;
    if (!PrepareHeadlessRun(options->script, script)) return kExitScriptFailed;

    // Pictures never touch the player's saves: the session's store stays in memory.
    GameSession session(options->session);
    session.Start();
    // Played on the session's screen, so a script's positions mean what they mean headless; only the
    // picture takes its own size (the canvas follows it, the cameras keep the portrait aspect). The
    // picture is drawn in the render stage of the last tick, as the window draws its frames; smooth
    // edges, as the window draws them.
    std::optional<RgbaImage> image;
    bool drawn = false;
    double frameSeconds = 0;
    auto draw = [&] {
        const auto begin = std::chrono::steady_clock::now();
        image = TickAndDraw(session, options->width, options->height, kScreenshotSamples);
        frameSeconds = SecondsSince(begin);
        drawn = true;
    };
    if (int code = PlayTo(session, options->at, std::move(script), options->script, draw)) return code;
    Screen::SetSize(options->width, options->height);
    if (!drawn) {
        // Time 0: the start scene as built, before any tick.
        const auto begin = std::chrono::steady_clock::now();
        image = RenderToImage(session.engine(), kScreenshotSamples);
        frameSeconds = SecondsSince(begin);
    }
    if (!image) {
        std::fprintf(stderr, "dessert-factory: no picture: the offscreen OpenGL context cannot be made\n");
        return kExitCannotGoOn;
    }
    if (!WritePng(options->file, *image)) {
        std::fprintf(stderr, "dessert-factory: cannot write the picture to %s\n", options->file.c_str());
        return kExitCannotGoOn;
    }
    // The phase of a level, else the screen shown (the turntables, the shop).
    const char* phase = GameSession::PhaseName();
    const std::string shown = *phase ? phase : session.engine().activeScene();
    std::printf("dessert-factory: wrote %s (%d x %d, t=%.3f, %s)\n", options->file.c_str(), image->width,
                image->height, session.time(), shown.c_str());
    if (options->stats) {
        const double startUp = SecondsSince(launched);
        // The picture's own frame also made the GL context and uploaded every mesh and texture; the
        // same frame drawn again is what a frame of the window costs.
        const auto again = std::chrono::steady_clock::now();
        RenderToImage(session.engine(), kScreenshotSamples);
        const double drawSeconds = SecondsSince(again);
        const GlRenderer* renderer = OffscreenRenderer();
        std::printf("%s\n", FrameStats::FormatFrame(renderer->stats(), drawSeconds, drawSeconds).c_str());
        std::printf(
            "stats: the first frame took %.0f ms with the GL context and uploads; %.0f ms from start "
            "to the drawn frame, of which %.3f s of game time played\n",
            frameSeconds * 1e3, startUp * 1e3, session.time());
    }
    return 0;
}

}  // namespace df
