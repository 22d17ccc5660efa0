// dessert-factory: the one executable. Sub-commands first, then the game modes.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/EngineDemo.h"
#include "app/ValidateCommand.h"

namespace {

void PrintUsage() {
    std::puts(
        "usage: dessert-factory [demo]          run the headless demo of the engine loop\n"
        "       dessert-factory validate [FILE] check a game data file (default: the shipped one)\n"
        "       dessert-factory --help");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage();
        return 0;
    }
    if (!args.empty() && args[0] == "validate")
        return df::RunValidateCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (args.empty() || args[0] == "demo" || args[0] == "--headless") {
        std::puts(
            "dessert-factory: the game is not built yet; running the headless demo of the engine loop.");
        return df::RunEngineDemo(3.0f);
    }
    std::fprintf(stderr, "dessert-factory: unknown command \"%s\"\n", args[0].c_str());
    PrintUsage();
    return 1;
}
