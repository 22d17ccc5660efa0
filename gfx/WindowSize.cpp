/*
 * Keeps a window size as one line of text, width then height, and applies the same range check on
 * saving and loading, so a refused size never replaces the stored one.
 */
#include "gfx/WindowSize.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace df {
namespace {

constexpr int kSmallest = 240, kLargest = 8192;

bool Sensible(int v) {
    return v >= kSmallest && v <= kLargest;
}

}  // namespace

std::optional<WindowSize> LoadWindowSize(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    WindowSize size;
    std::string rest;
    // The last read has to fail: "540 960" passes, while "540 960 7" is refused.
    if (!(words >> size.width >> size.height) || (words >> rest)) return std::nullopt;
    if (!Sensible(size.width) || !Sensible(size.height)) return std::nullopt;
    return size;
}

bool SaveWindowSize(const std::string& path, const WindowSize& size) {
    if (!Sensible(size.width) || !Sensible(size.height)) return false;
    std::error_code error;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and moved over, so a crash never leaves half a file.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        out << size.width << ' ' << size.height << '\n';
        // Flushing brings a failed write to light before the old file is replaced, and the end of
        // this block closes the stream ahead of the rename.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace df
