// dessert-factory: the one executable. Sub-commands first, then the game modes.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AssetPaths.h"
#include "app/CommandLine.h"
#include "app/EngineDemo.h"
#include "app/ExportObjCommand.h"
#include "app/FluidDemo.h"
#include "app/HeadlessGame.h"
#include "app/ScreenshotCommand.h"
#include "app/ValidateCommand.h"
#include "app/WindowGame.h"
#include "engine/core/Resources.h"
#include "game/data/DataCenter.h"
#include "gfx/Display.h"

namespace {

// Goes to stdout for both callers: after --help the run ends with 0, after an unknown command with
// 1 and the reason on stderr. puts adds the line break after each block, so the texts end without
// one.
void PrintUsage() {
    std::puts(
        "usage: dessert-factory [play] [--stats] [--seconds S]\n"
        "                                            the game in a window (without a display: the built-in\n"
        "                                            player plays 3 levels headless); --stats prints the\n"
        "                                            triangles, draw calls and frame times every 5 s;\n"
        "                                            --seconds closes the window after S seconds\n"
        "       dessert-factory demo                 run the headless demo of the engine loop\n"
        "       dessert-factory fluid-demo           pour three colours into a cup, headless\n"
        "       dessert-factory window-demo          open the game window on a small test scene\n"
        "       dessert-factory window-demo --screenshot FILE [--at SECONDS]\n"
        "                                            draw that scene offscreen into a PNG\n"
        "       dessert-factory validate [FILE]      check a game data file (default: the shipped one)\n"
        "       dessert-factory --help");
    std::puts(df::HeadlessUsage());
    std::puts(df::ScreenshotUsage());
    std::puts(df::ExportObjUsage());
}

// A usage error: the message, and the usage-error exit code.
int Usage(const std::string& why) {
    df::PrintUsageError(why);
    return 1;
}

// Reads all the words before acting on any, so a mistake in a later option stops the run before a
// file is written or a window opens.
int WindowDemo(const std::vector<std::string>& args) {
    std::string screenshot;
    float at = 2.0f;
    // An option with a value moves i past it. For {"--screenshot", "a.png", "--at", "1.5"}, i is
    // 0, then 2, and the loop ends at 4 with both values taken.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--screenshot") {
            // An empty file name is refused here because an empty screenshot means below that the
            // window was asked for.
            if (!hasValue || args[i + 1].empty()) return Usage("--screenshot needs a PNG file");
            screenshot = args[++i];
        } else if (args[i] == "--at") {
            // hasValue is tested first, so args[i + 1] is not read past the end.
            if (!hasValue || !df::ParseNumber(args[i + 1], at, 0.0f, static_cast<float>(df::kMaxPlaySeconds)))
                return Usage("--at needs a time in seconds, 0 to 3600");
            ++i;
        } else {
            return Usage("window-demo does not take \"" + args[i] + "\"");
        }
    }
    // This comes before the display check: the picture is drawn offscreen and works on a machine
    // without a display.
    if (!screenshot.empty()) {
        // Checked first, so a path that cannot be written does not cost a whole simulated run.
        if (!df::CanWriteFile("--screenshot", screenshot)) return 1;
        return df::SaveWindowDemoPicture(screenshot, at);
    }
    if (!df::DisplayAvailable()) {
        std::fprintf(stderr, "dessert-factory: no display (%s); try --screenshot FILE\n",
                     df::DisplayUnavailableReason().c_str());
        return 1;
    }
    return df::RunWindowDemo();
}

// The game modes read the game data before anything else: a missing or damaged file stops the run with
// one message naming the file and the position, and the data-error exit code.
int CheckGameData() {
    df::DataCenter data;
    df::DataError error;
    // 0 stands for good data, which lets callers write `if (int code = CheckGameData()) return
    // code;`.
    if (data.LoadValidated(&error)) return 0;
    std::fprintf(stderr, "dessert-factory: %s\n", error.PlayerMessage().c_str());
    return df::DataError::ExitCode();
}

// "--data DIR": read game_data.json, languages/ and settings.json from DIR instead of the shipped assets;
// messages name the files under DIR as it was given.
bool TakeDataOption(std::vector<std::string>& args) {
    // The option may stand anywhere among the words. Only the first one is taken; a second stays
    // in args for the mode's own parser.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--data") continue;
        if (i + 1 >= args.size()) {
            df::PrintUsageError("--data needs a folder");
            return false;
        }
        std::error_code error;
        // With an error_code the test returns false instead of throwing, so a path that cannot be
        // examined gets the same message as a missing one.
        if (!std::filesystem::is_directory(args[i + 1], error)) {
            df::PrintUsageError("--data " + args[i + 1] + ": no such folder");
            return false;
        }
        // Has to happen before CheckGameData, or the check would read the shipped files instead of
        // those in DIR.
        df::Resources::Mount("data", args[i + 1]);
        // Removes the option and its value, since the mode's parser gets what is left:
        // {"--autoplay", "3", "--data", "d"} has i = 2 and becomes {"--autoplay", "3"}.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    // No --data is not an error: args stay as they were and the shipped assets are used.
    return true;
}

// No argument or "play": the window when there is a screen, else the built-in player headless.
int Play(const std::vector<std::string>& args, std::chrono::steady_clock::time_point launched) {
    df::GameWindowOptions window;
    // Replaces the field's default, which would count only from the creation of this struct.
    window.launched = launched;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--stats") {
            window.stats = true;
        } else if (args[i] == "--seconds") {
            // For measurements: the window closes by itself after S seconds of wall time.
            if (i + 1 >= args.size() || !df::ParseNumber(args[i + 1], window.maxSeconds, 0.0, 86400.0) ||
                window.maxSeconds <= 0)
                return Usage("--seconds needs a number of seconds above 0 and at most 86400");
            ++i;
        } else {
            return Usage("play does not take \"" + args[i] + "\" (see --help)");
        }
    }
    // Runs after the options are parsed and before a window opens, so damaged data is reported in
    // the terminal with no window flashing up.
    if (int code = CheckGameData()) return code;
    if (df::DisplayAvailable()) {
        const int code = df::RunGameWindow(window);
        // Only kExitNoWindow goes on to the headless player; any other code is the result of a
        // game that did open its window.
        if (code != df::kExitNoWindow) return code;
        std::fprintf(stderr, "dessert-factory: the window could not be opened\n");
    } else {
        std::fprintf(stderr, "dessert-factory: %s\n", df::DisplayUnavailableReason().c_str());
    }
    std::fprintf(stderr, "dessert-factory: no window, so the built-in player plays 3 levels headless\n");
    return df::RunHeadlessGame({"--autoplay", "3"});
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the reported start-up time includes finding the assets and
    // checking the data.
    const auto launched = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Set before any command is chosen, because the data check and the game modes load through
    // Resources.
    df::Resources::SetAssetRoot(df::FindAssetRoot());
    const std::string command = args.empty() ? "play" : args[0];
    // With no words, begin() + 1 would lie past the end, so the range is end() to end() and rest
    // is empty. {"play", "--stats"} gives rest = {"--stats"}.
    const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        PrintUsage();
        return 0;
    }
    // Does not go through CheckGameData, which would stop at bad data with its own exit code; this
    // command reports problems with codes of its own.
    if (command == "validate") return df::RunValidateCommand(rest);
    if (command == "fluid-demo") return df::RunFluidDemo();
    if (command == "window-demo") return WindowDemo(rest);
    if (command == "demo") return df::RunEngineDemo(3.0f);
    if (command == "play") return Play(rest, launched);
    if (command == "export-obj") {
        // A copy, because TakeDataOption erases words and rest is const.
        std::vector<std::string> options = rest;
        if (!TakeDataOption(options)) return 1;
        return df::RunExportObj(options);
    }
    if (command == "--headless") {
        std::vector<std::string> options = rest;
        if (!TakeDataOption(options)) return 1;
        if (int code = CheckGameData()) return code;
        // Both headless modes get options with --data already removed, and only after the data has
        // passed the check.
        if (df::WantsScreenshot(options)) return df::RunScreenshot(options, launched);
        return df::RunHeadlessGame(options);
    }
    std::fprintf(stderr, "dessert-factory: unknown command \"%s\"\n", command.c_str());
    PrintUsage();
    return 1;
}
