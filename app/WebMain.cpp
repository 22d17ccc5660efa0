// The game in the browser: the page's canvas (WebGL 2), Web Audio, the browser's saves, and the
// animation-frame loop. main() sets everything up and returns; the browser then calls the frames.
//
// Arguments (the page passes them from its address): --script FILE plays a script of the headless
// format into the game while it draws, on the headless run's fixed seed, clock and language, so the
// browser plays exactly as `--headless --script FILE` does.

#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/session/GameSession.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Script.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/services/Clock.h"
#include "gfx/GlRenderer.h"
#include "gfx/web/BrowserServices.h"
#include "gfx/web/OpenAlAudioBackend.h"
#include "gfx/web/WebCanvas.h"
#include "gfx/web/WebLoop.h"

namespace df {
namespace {

// Where the page's packed data puts the game's assets/ folder.
constexpr const char* kAssetRoot = "/assets";

// Tells the page (its status line and a test) how the run goes.
void TellPage(const char* what, const std::string& detail) {
    EM_ASM({ if (Module.onGameStatus) Module.onGameStatus(UTF8ToString($0), UTF8ToString($1)); }, what,
           detail.c_str());
}

// The browser's local time as the clock's ticks.
std::int64_t BrowserLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Clock::TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec);
}

// The decimal separator of the browser's language ("," for de, "." for en and zh), one character.
EM_JS(int, BrowserDecimalSeparator, (), {
    var text = (1.5).toLocaleString();
    var c = text.length === 3 ? text.charCodeAt(1) : 46;
    return c < 128 ? c : 46;
});

struct Game {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<GlRenderer> renderer;
    OpenAlAudioBackend* sound = nullptr;
    std::unique_ptr<InterfaceScriptTargets> targets;
    std::unique_ptr<ScriptPlayer> script;
    std::string scriptPath;
};

int Run(const std::vector<std::string>& args) {
    std::string scriptPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--script" && i + 1 < args.size()) {
            scriptPath = args[++i];
        } else {
            std::fprintf(stderr, "dessert-factory: the page does not take \"%s\"\n", args[i].c_str());
            TellPage("error", "unknown argument " + args[i]);
            return 1;
        }
    }
    Resources::SetAssetRoot(kAssetRoot);
    {
        DataCenter data;
        DataError error;
        if (!data.LoadValidated(&error)) {
            std::fprintf(stderr, "dessert-factory: %s\n", error.PlayerMessage().c_str());
            TellPage("error", error.PlayerMessage());
            return DataError::ExitCode();
        }
    }
    std::optional<std::vector<ScriptCommand>> commands;
    if (!scriptPath.empty()) {
        commands = LoadScript(scriptPath);
        if (!commands) {
            TellPage("script-failed", "the script " + scriptPath + " cannot be played");
            return 3;
        }
    }
    // Problems reach the console; the steps' chatter does not.
    Log::SetMinLevel(LogLevel::Warning);

    static Game game;
    SessionOptions options;
    options.makeStore = MakeBrowserStore;
    options.ads = AdMode::Rewarding;
    if (!commands) options.seed = BrowserSeed();
    game.session = std::make_unique<GameSession>(options);
    if (!commands) {
        // A player's game: the browser's clock, language and number format; a script keeps the
        // headless ones.
        SystemLanguage::ClearOverride();
        Clock::SetSource(BrowserLocalNow);
        G::SetDecimalSeparator(std::string(1, static_cast<char>(BrowserDecimalSeparator())));
    }
    UrlOpener::Install(MakeBrowserUrlOpener());
    HapticsBackend::Install(MakeBrowserHaptics());
    game.canvas = WebCanvas::Open("#canvas", game.session->engine().input());
    if (!game.canvas) {
        TellPage("error", "no-webgl2");  // the page says it in the player's language
        return 1;
    }
    game.renderer = GlRenderer::Create();
    if (!game.renderer) {
        TellPage("error", "no-shaders");
        return 1;
    }
    std::unique_ptr<AudioBackend> sound = OpenAlAudioBackend::OpenOrSilent();
    game.sound = dynamic_cast<OpenAlAudioBackend*>(sound.get());
    AudioBackend::Install(std::move(sound));
    game.session->Start();
    if (commands) {
        game.scriptPath = scriptPath;
        game.targets = std::make_unique<InterfaceScriptTargets>([] { return GameSession::Phase(); });
        game.script =
            std::make_unique<ScriptPlayer>(std::move(*commands), game.session->engine().input(), *game.targets);
        // The script's positions are on the headless screen; the canvas is the screen here.
        game.script->ScaleToScreen(true);
        TellPage("script-running", scriptPath);
    }

    WebLoopOptions loop;
    loop.samples = WebSamplesForRenderer();
    loop.tick = [](bool render) { game.session->Tick(render); };
    // A player who has not touched anything for a while is not watching every frame; a script is.
    loop.idleAfterSeconds = 10;
    loop.busy = [] { return game.script != nullptr; };
    loop.beforeTick = [] {
        if (!game.script) return true;
        const ScriptPlayer::Status status = game.script->BeforeTick(game.session->time());
        if (status == ScriptPlayer::Status::Running) return true;
        if (status == ScriptPlayer::Status::Done) {
            std::printf("dessert-factory: script %s done at t=%.3f\n", game.scriptPath.c_str(), game.session->time());
            TellPage("script-done", game.scriptPath);
        } else {
            std::fprintf(stderr, "dessert-factory: script %s failed at %s\n", game.scriptPath.c_str(),
                         game.script->failure().c_str());
            TellPage("script-failed", game.script->failure());
        }
        // The game goes on drawing (and can be played) once the script has ended.
        game.script.reset();
        return true;
    };
    loop.afterFrame = [](const FrameReport& frame) {
        if (frame.frame == 1) {
            const double ms = EM_ASM_DOUBLE({ return performance.now(); });
            std::printf("dessert-factory: first frame drawn %.0f ms after the page began loading\n", ms);
            TellPage("first-frame", std::to_string(ms));
        }
        // The page keeps the last frames' times: the ticks and drawing calls of the frame here, and
        // the time between drawn frames (which counts the browser's own drawing too).
        EM_ASM({ if (Module.onFrame) Module.onFrame($0, $1, $2); }, static_cast<double>(frame.frame),
               frame.frameSeconds * 1e3, frame.renderSeconds * 1e3);
    };
    // While the tab is hidden the game stands still and is silent.
    loop.onPause = [](bool paused) {
        if (game.sound) game.sound->SetMuted(paused);
        TellPage(paused ? "paused" : "resumed", "");
    };
    StartWebLoop(game.session->engine(), *game.canvas, *game.renderer, std::move(loop));
    return 0;
}

}  // namespace
}  // namespace df

int main(int argc, char** argv) {
    // The frames go on after main returns: the page's runtime stays (it is never exited).
    return df::Run(std::vector<std::string>(argv + 1, argv + argc));
}
