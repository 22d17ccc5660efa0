/*
 * Checks one game data file, either the one named or the shipped one, and returns 0 when it has no
 * problems, 1 when it has some and 2 when the check could not be made.
 */
#include "app/ValidateCommand.h"

#include "app/AssetPaths.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Json.h"
#include "game/data/DataValidator.h"

namespace df {
std::string ShippedGameDataFile() {
    return (std::filesystem::path(FindAssetRoot()) / "data" / "game_data.json").string();
}

int RunValidateCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::cerr << "usage: dessert-factory validate [FILE]\n";
        return 2;
    }
    std::string file = args.empty() ? ShippedGameDataFile() : args[0];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file << ": cannot be read\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonError error;
    auto root = ParseJson(text.str(), file, &error);
    if (!root) {
        std::cerr << error.message << "\n";
        return 2;
    }
    // Problems are the command's result and go to stdout, one a line with the file's name in
    // front, while usage, reading and parsing errors go to stderr.
    auto problems = ValidateGameData(*root);
    for (const auto& problem : problems) std::cout << file << ": " << problem.ToString() << "\n";
    if (problems.empty()) {
        std::cout << file << ": no problems\n";
        return 0;
    }
    std::cout << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in " << file << "\n";
    return 1;
}

}  // namespace df
