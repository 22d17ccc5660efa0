// The layers include downwards only: engine <- game <- content, and gfx (from the engine) only for app.
// Every #include line of the layers' sources is checked; each one that reaches a layer it may not is
// reported as file:line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace df {
namespace {

namespace fs = std::filesystem;

// What each layer may include besides itself; app may include everything and is not checked.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"engine", {}},
    {"game", {"engine"}},
    {"content", {"game", "engine"}},
    {"gfx", {"engine"}},
};
const std::set<std::string> kLayers = {"engine", "game", "content", "gfx", "app"};

std::string FirstPart(const fs::path& relative) {
    return relative.empty() ? std::string() : relative.begin()->string();
}

// The layer an include names: a path beside the including file first (quotes only), else a path from
// the source root, where the build's include path starts. Empty for anything outside the layers.
std::string IncludedLayer(const fs::path& root, const fs::path& file, const std::string& target,
                          bool quoted) {
    if (quoted) {
        const fs::path beside = (file.parent_path() / target).lexically_normal();
        if (fs::exists(beside)) {
            const std::string layer = FirstPart(beside.lexically_relative(root));
            if (kLayers.count(layer)) return layer;
        }
    }
    const std::string layer = FirstPart(fs::path(target).lexically_normal());
    return kLayers.count(layer) ? layer : std::string();
}

// "file:line: includes "x" (layer may include ...)" for every include of a layer that breaks the rules.
std::vector<std::string> WrongIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> wrong;
    for (const auto& [layer, allowed] : kMayInclude) {
        if (!fs::is_directory(root / layer)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl"))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[2];
                const std::string to = IncludedLayer(root, file, target, m[1] == "\"");
                if (to.empty() || to == layer || allowed.count(to)) continue;
                std::string may;
                for (const std::string& a : allowed) may += " " + a;
                wrong.push_back(file.lexically_relative(root).string() + ":" + std::to_string(number) +
                                ": includes \"" + target + "\" of " + to + " (" + layer +
                                " may include itself" + (may.empty() ? "" : " and" + may) + " only)");
            }
        }
    }
    return wrong;
}

TEST(LayerIncludes, EachLayerIncludesOnlyTheLayersBelowIt) {
    const std::vector<std::string> wrong = WrongIncludes(DF_SOURCE_DIR);
    for (const std::string& line : wrong) ADD_FAILURE() << line;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " include(s) against the layer order";
}

TEST(LayerIncludes, TheCheckFindsIncludesUpwardsByRootAndRelativePaths) {
    const std::vector<std::string> wrong = WrongIncludes(fs::path(DF_SOURCE_DIR) / "tests/layers/fixtures");
    EXPECT_EQ(
        wrong,
        (std::vector<std::string>{
            "engine/core/Reaches.h:8: includes \"game/data/G.h\" of game (engine may include itself only)",
            "engine/core/Reaches.h:9: includes \"../../gfx/Window.h\" of gfx (engine may include itself "
            "only)",
            "gfx/Window.h:5: includes \"content/ui/Widgets.h\" of content (gfx may include itself and "
            "engine only)",
        }));
}

}  // namespace
}  // namespace df
