/*
 * Tries the executable's folder, then the build's source tree, and takes the first whose assets
 * hold data/game_data.json, so an empty assets folder is passed over.
 */
#include "app/AssetPaths.h"

#include <filesystem>

namespace df {
namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

bool HasGameData(const std::filesystem::path& root) {
    std::error_code ec;
    return std::filesystem::is_regular_file(root / "data" / "game_data.json", ec);
}

}  // namespace

std::string FindAssetRoot() {
    const auto beside = ExecutableDir() / "assets";
    if (HasGameData(beside)) return beside.string();
#ifdef DF_SOURCE_DIR
    const auto source = std::filesystem::path(DF_SOURCE_DIR) / "assets";
    if (HasGameData(source)) return source.string();
#endif
    // Not probed: returned even when no game data is there.
    return "assets";
}

}  // namespace df
