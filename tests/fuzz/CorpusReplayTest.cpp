// Every saved fuzz input, fed to its target in the normal build: what crashed once stays fixed, and the
// seeds keep showing the readers' promises hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace df::fuzz {
namespace {

namespace fs = std::filesystem;

}  // namespace

// A failing case names its target.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EverySavedInputPasses) {
    const fs::path dir = fs::path(DF_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / GetParam().name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir << " holds no corpus";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << dir << " is empty";
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A crash ends the binary; this line says which input it was.
        std::fprintf(stderr, "replaying %s\n", file.filename().c_str());
        GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace df::fuzz
