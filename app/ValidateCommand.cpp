#include "app/ValidateCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Json.h"
#include "game/data/DataValidator.h"

namespace df {
namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

std::string ShippedGameDataFile() {
    const std::filesystem::path relative = "assets/data/game_data.json";
    std::error_code ec;
    auto beside = ExecutableDir() / relative;
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
#ifdef DF_SOURCE_DIR
    auto source = std::filesystem::path(DF_SOURCE_DIR) / relative;
    if (std::filesystem::is_regular_file(source, ec)) return source.string();
#endif
    return beside.string();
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
