#include "app/ScreenshotCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/services/Clock.h"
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

// "540x960"
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w, 16, 4096) || !ParseNumber(text.substr(x + 1), h, 16, 4096))
        return false;
    width = w;
    height = h;
    return true;
}

std::optional<ScreenshotOptions> ParseOptions(const std::vector<std::string>& args) {
    ScreenshotOptions o;
    auto bad = [](const std::string& why) -> std::optional<ScreenshotOptions> {
        PrintUsageError(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const OptionResult shared = TakeSessionOption(args, i, o.session);
            shared != OptionResult::NotMine) {
            if (shared == OptionResult::Bad) return std::nullopt;
            continue;
        }
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--screenshot") {
            if (!value(o.file) || o.file.empty()) return bad("--screenshot needs a PNG file");
        } else if (a == "--at") {
            if (!value(v) || !ParseNumber(v, o.at, 0.0, kMaxPlaySeconds))
                return bad("--at needs a game time in seconds, 0 to 3600");
        } else if (a == "--script") {
            if (!value(o.script)) return bad("--script needs a file");
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height))
                return bad("--size takes WIDTHxHEIGHT in pixels, 16 to 4096 each, such as 540x960");
        } else {
            return bad("--screenshot does not take \"" + a + "\" (see --help)");
        }
    }
    if (o.file.empty()) {
        if (o.stats) return bad("--stats counts a drawn frame: use it with --screenshot FILE, or with play");
        return bad("--screenshot needs a PNG file");
    }
    return o;
}

// Plays up to game time `at`: the script's input while it lasts (then none), or the built-in player.
int PlayUntil(GameSession& session, double at, std::optional<std::vector<ScriptCommand>> script,
              const std::string& scriptPath) {
    const double end = at - 1e-9;
    if (script) {
        InterfaceScriptTargets targets([] { return GameSession::Phase(); });
        ScriptPlayer player(std::move(*script), session.engine().input(), targets);
        bool playing = true;
        while (session.time() < end) {
            if (playing) {
                const ScriptPlayer::Status status = player.BeforeTick(session.time());
                if (status == ScriptPlayer::Status::Failed) {
                    std::fprintf(stderr, "dessert-factory: script %s failed at %s\n", scriptPath.c_str(),
                                 player.failure().c_str());
                    return kExitScriptFailed;
                }
                playing = status == ScriptPlayer::Status::Running;
            }
            session.Tick();
        }
        return 0;
    }
    AutoPlayOptions play;
    play.levels = 1000;  // as many as the time allows
    AutoPlayer player(session, play);
    while (session.time() < end) {
        if (player.BeforeTick() == AutoPlayer::Status::Failed) {
            std::fprintf(stderr, "dessert-factory: the built-in player stopped at t=%.3f: %s\n",
                         session.time(), player.failure().c_str());
            return kExitCannotGoOn;
        }
        session.Tick();
    }
    return 0;
}

// The level scene is up by the second frame; a start that takes longer than this has gone wrong.
constexpr double kLevelWaitSeconds = 10;

// Plays up to game time `at`, as PlayUntil; a time before the level scene is up (0, the default) plays
// on to its first frame: the frames before it are black.
int PlayTo(GameSession& session, double at, std::optional<std::vector<ScriptCommand>> script,
           const std::string& scriptPath) {
    const int code = PlayUntil(session, at, std::move(script), scriptPath);
    if (code != 0 || GameSession::Level()) return code;
    const double giveUp = session.time() + kLevelWaitSeconds;
    while (!GameSession::Level()) {
        if (session.time() > giveUp) {
            std::fprintf(stderr, "dessert-factory: no level scene to draw after %.3f s of game time\n",
                         session.time());
            return kExitCannotGoOn;
        }
        session.Tick();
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
    if (!options->script.empty()) {
        script = LoadScript(options->script);
        if (!script) return kExitScriptFailed;
    }
    Log::SetMinLevel(LogLevel::Warning);

    // Pictures never touch the player's saves: the session's store stays in memory.
    GameSession session(options->session);
    session.Start();
    if (int code = PlayTo(session, options->at, std::move(script), options->script)) return code;

    // Played on the session's screen, so a script's positions mean what they mean headless; only the
    // picture takes its own size (the canvas follows it, the cameras keep the portrait aspect).
    Screen::SetSize(options->width, options->height);
    const auto begin = std::chrono::steady_clock::now();
    // Smooth edges, as the window draws them.
    auto image = RenderToImage(session.engine(), kScreenshotSamples);
    const double frameSeconds = SecondsSince(begin);
    if (!image) {
        std::fprintf(stderr, "dessert-factory: no picture: the offscreen OpenGL context cannot be made\n");
        return kExitCannotGoOn;
    }
    if (!WritePng(options->file, *image)) {
        std::fprintf(stderr, "dessert-factory: cannot write the picture to %s\n", options->file.c_str());
        return kExitCannotGoOn;
    }
    const char* phase = GameSession::PhaseName();
    std::printf("dessert-factory: wrote %s (%d x %d, t=%.3f, %s)\n", options->file.c_str(), image->width,
                image->height, session.time(), *phase ? phase : "no level");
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
