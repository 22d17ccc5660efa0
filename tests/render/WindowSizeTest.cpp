// The window's remembered size: what is written reads back, and a damaged or absurd file is ignored
// (the window then opens at its default size).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gfx/WindowSize.h"

namespace df::test {
namespace {

// A folder of the test's own: the tests run side by side.
std::string TempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("df-window-size-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    return (dir / "sub" / name).string();
}

TEST(WindowSize, ASavedSizeReadsBackAndMakesItsFolder) {
    const std::string path = TempFile("window-size.txt");
    EXPECT_FALSE(LoadWindowSize(path).has_value());
    ASSERT_TRUE(SaveWindowSize(path, {720, 1280}));
    const auto read = LoadWindowSize(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 720);
    EXPECT_EQ(read->height, 1280);
    // Saved again, the new size replaces the old one.
    ASSERT_TRUE(SaveWindowSize(path, {600, 800}));
    EXPECT_EQ(LoadWindowSize(path)->width, 600);
    EXPECT_FALSE(SaveWindowSize(path, {0, 800})) << "a minimised window is not a size to keep";
    EXPECT_EQ(LoadWindowSize(path)->height, 800);
}

TEST(WindowSize, ADamagedOrAbsurdFileIsIgnored) {
    const std::string path = TempFile("window-size.txt");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    for (const char* text : {"", "540", "540 x 960", "540 960 12", "-540 960", "100000 960", "96 96", "abc def"}) {
        std::ofstream(path, std::ios::trunc) << text << "\n";
        EXPECT_FALSE(LoadWindowSize(path).has_value()) << "\"" << text << "\"";
    }
}

}  // namespace
}  // namespace df::test
