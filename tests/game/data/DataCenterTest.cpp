/*
 * Runs DataCenter on a real game_data.json in a temporary folder that the fixture mounts as
 * "data". A test writes the file's text, calls Load, then checks that the result, the DataError
 * and the captured log tell the same story. Resource mounts outlive a single test, so the fixture
 * clears them before and after. The cases cover a good load, bad files, a failed reload over good
 * data and a lookup that finds no record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataCenter.h"

namespace df {
namespace {

class DataCenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::InstallFreshStore();
        Resources::Clear();
        Resources::ClearMounts();
        // The test's own name is part of the folder name, so tests of this fixture that run side
        // by side do not overwrite each other's file.
        dir_ = std::filesystem::temp_directory_path() /
               ("df_data_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        Resources::Mount("data", dir_.string());
    }
    void TearDown() override {
        // The mount goes first, so it never points at a folder that is already deleted.
        Resources::ClearMounts();
        Resources::Clear();
        std::filesystem::remove_all(dir_);
    }
    void WriteGameData(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a following Load reads it.
        std::ofstream(dir_ / "game_data.json", std::ios::binary) << text;
    }
    std::string File() const { return (dir_ / "game_data.json").string(); }

    std::filesystem::path dir_;
    DataCenter dc;
};

TEST_F(DataCenterTest, LoadsTheShippedFileAndBuildsItsDictionaries) {
    WriteGameData(test::ReadSourceFile("assets/data/game_data.json"));
    DataError error;
    ASSERT_TRUE(dc.Load(&error)) << error.message;
    ASSERT_NE(dc.gd, nullptr);
    EXPECT_EQ(dc.gd->globalLevelDict.size(), dc.gd->globalLevelDatas.size());
    EXPECT_NE(dc.gd->globalLevelDict.Get(1), nullptr);
    EXPECT_NE(dc.gd->tastesDict.Get({WaterType::McFlurryTaste, 1}), nullptr);
}

TEST_F(DataCenterTest, BadFilesGiveOneLineWithFileAndPosition) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        std::string expected;
        int line;
    };
    const Case cases[] = {
        {"missing", nullptr, File() + ": the game data file is missing", 0},
        {"malformed", "{\n  \"levelDatas\": [\n    {\"id\": 1,}\n  ]\n}", "game_data.json:3:", 3},
        {"wrong type", R"({"levelDatas": [{"id": 1}, {"id": 7, "tasteOrder": 12}]})",
         "levelDatas id=7 tasteOrder: must be a string", 0},
        {"not an object", "[1, 2]", "file: the file must hold one JSON object", 0},
        // The reader would wrap these into other ids, or cut them, without a word.
        {"past the whole-number range", R"({"globalLevelDatas": [{"id": 1, "levelDatasId": 4294967298}]})",
         "globalLevelDatas id=1 levelDatasId: must be a whole number from -100000000 to 100000000", 0},
        {"fraction", R"({"globalLevelDatas": [{"id": 1, "levelDatasId": 2.9}]})",
         "globalLevelDatas id=1 levelDatasId: must be a whole number, not 2.9", 0},
    };
    for (const auto& c : cases) {
        // Without this a null text would find the file of the case before it.
        std::filesystem::remove(dir_ / "game_data.json");
        if (c.text) WriteGameData(c.text);
        LogCapture log;
        DataError error;
        EXPECT_FALSE(dc.Load(&error)) << c.name;
        EXPECT_NE(error.message.find(c.expected), std::string::npos) << c.name << ": " << error.message;
        EXPECT_EQ(error.line, c.line) << c.name;
        EXPECT_EQ(DataError::ExitCode(), 2);
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(c.expected), std::string::npos) << c.name;
        EXPECT_NE(error.PlayerMessage().find(error.message), std::string::npos) << c.name;
    }
}

TEST_F(DataCenterTest, FailedReloadKeepsTheDataLoadedBefore) {
    WriteGameData(R"({"levelDatas": [{"id": 1, "modelId": 10}]})");
    ASSERT_TRUE(dc.Load());
    GameData* before = dc.gd.get();
    WriteGameData("{ broken");
    LogCapture log;
    EXPECT_FALSE(dc.Load());
    // The same address proves that the old object was kept, not rebuilt with equal values.
    EXPECT_EQ(dc.gd.get(), before);
    EXPECT_EQ(dc.gd->levelDatasDict.Get(1)->modelId, 10);
    EXPECT_NE(dc.LastError().message.find(File() + ":1:"), std::string::npos) << dc.LastError().message;
}

TEST_F(DataCenterTest, MissingRecordIsReportedOnce) {
    WriteGameData(R"({"levelDatas": [{"id": 1}]})");
    ASSERT_TRUE(dc.Load());
    LogCapture log;
    DataError error;
    EXPECT_EQ(
        dc.Require(dc.gd->levelDatasDict, 7, "levelDatas", "7", "globalLevelDatas 12 levelDatasId", &error),
        nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("levelDatas has no record 7 (named by globalLevelDatas 12 levelDatasId)"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(error.message, log.lines()[0]);
    // rfind with start 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(error.message.rfind(File(), 0), 0u) << "starts with the file";
    EXPECT_NE(dc.Require(dc.gd->levelDatasDict, 1, "levelDatas", "1", "test"), nullptr);
}

}  // namespace
}  // namespace df
