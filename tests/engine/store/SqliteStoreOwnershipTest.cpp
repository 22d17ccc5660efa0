// The store touches only what is its own: a path that names a folder, another program's database or
// anything else that is not a store of this game is left exactly as it was, and this run's values live
// in memory. The player's saves of before the marker are recognised by their tables and kept.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/SqliteKit.h"
#include "tests/engine/store/TempDir.h"

namespace df {
namespace {

namespace fs = std::filesystem;
using testing::ExecSql;
using testing::PragmaText;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The schema this game wrote before its files carried a marker.
constexpr const char* kUnmarkedStore =
    "CREATE TABLE store_values (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE analytics_events (id INTEGER PRIMARY KEY, channel TEXT NOT NULL, name TEXT NOT NULL, "
    "value TEXT NOT NULL);"
    "PRAGMA journal_mode=WAL;"
    "INSERT INTO store_values VALUES ('GameLevel', 0, 7), ('IsUnlock', 2, '1,0,1,');"
    "INSERT INTO analytics_events (channel, name, value) VALUES ('local', 'um_game_start', 'Level_7');";

struct ForeignCase {
    const char* what;
    std::function<void(const std::string& path)> make;
};

const ForeignCase kForeignCases[] = {
    {"a folder",
     [](const std::string& path) {
         fs::create_directories(path);
         WriteFile(path + "/notes.txt", "someone's notes");
     }},
    {"not a database", [](const std::string& path) { WriteFile(path, std::string(5000, 'x') + "garbage"); }},
    {"another program's database",
     [](const std::string& path) {
         ExecSql(path,
                 "CREATE TABLE notes (id INTEGER PRIMARY KEY, text); INSERT INTO notes VALUES (1, 'hi')");
     }},
    {"another program's database in WAL mode",
     [](const std::string& path) {
         ExecSql(path, "PRAGMA journal_mode=WAL; CREATE TABLE notes (text); INSERT INTO notes VALUES ('hi')");
     }},
    {"our table names beside one of its own",
     [](const std::string& path) {
         ExecSql(path,
                 "CREATE TABLE store_values (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID; CREATE TABLE accounts (name TEXT)");
     }},
    {"a table of our name with other columns",
     [](const std::string& path) {
         ExecSql(
             path,
             "CREATE TABLE store_values (name TEXT, amount REAL); INSERT INTO store_values VALUES('a', 1)");
     }},
    {"a database another program has marked",
     [](const std::string& path) {
         ExecSql(path,
                 "PRAGMA application_id = 1145389397;"
                 "CREATE TABLE store_values (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID");
     }},
};

// Every file and folder under dir, each file as its size and a hash of its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) {
            out[entry.path().string()] = "(folder)";
            continue;
        }
        const std::string bytes = ReadFile(entry.path().string());
        out[entry.path().string()] =
            std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
    }
    return out;
}

TEST(SqliteStoreOwnershipTest, WhatIsNotTheGamesIsLeftExactlyAsItWas) {
    for (const auto& c : kForeignCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("player.db");
        c.make(path);
        const auto before = Snapshot(dir.File(""));

        LogCapture log;
        {
            SqliteStore store(path);
            EXPECT_FALSE(store.persistent());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("\"" + path + "\""), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("left as it is"), std::string::npos) << log.lines()[0];
            // Play goes on in memory.
            store.SetInt("GameLevel", 3);
            EXPECT_EQ(store.GetInt("GameLevel"), 3);
        }
        EXPECT_EQ(Snapshot(dir.File("")), before) << "nothing added, moved or changed";
    }
}

// In the game's own data folder whatever sits at the store's path is the game's: a file it cannot
// use is moved aside and a fresh store made.
TEST(SqliteStoreOwnershipTest, InItsOwnFolderTheGameMovesAFileItCannotUseAside) {
    for (const auto& c : kForeignCases) {
        if (std::string(c.what) == "a folder") continue;
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("player.db");
        c.make(path);
        const std::string bytes = ReadFile(path);
        LogCapture log;
        SqliteStore store(path, SqliteStore::Place::OwnFolder);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(ReadFile(path + ".damaged-1"), bytes);
        EXPECT_TRUE(log.Contains(path + ".damaged-1"));
    }
}

TEST(SqliteStoreOwnershipTest, SavesWrittenBeforeTheMarkerAreAdoptedAndMarked) {
    TempDir dir;
    const std::string path = dir.File("player.db");
    ExecSql(path, kUnmarkedStore);
    ASSERT_EQ(PragmaText(path, "PRAGMA application_id"), "0");
    {
        LogCapture log;
        SqliteStore store(path);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.GetInt("GameLevel"), 7);
        EXPECT_EQ(store.GetString("IsUnlock"), "1,0,1,");
        store.SetInt("GameCoin", 40);
    }
    EXPECT_NE(PragmaText(path, "PRAGMA application_id"), "0") << "the file now says it is the game's";
    EXPECT_EQ(PragmaText(path, "SELECT name FROM analytics_events"), "um_game_start");
    SqliteStore again(path);
    EXPECT_EQ(again.GetInt("GameCoin"), 40);
    EXPECT_EQ(again.GetInt("GameLevel"), 7);
}

TEST(SqliteStoreOwnershipTest, AFreshStoreCarriesTheMarker) {
    TempDir dir;
    const std::string path = dir.File("player.db");
    { SqliteStore store(path); }
    EXPECT_NE(PragmaText(path, "PRAGMA application_id"), "0");
    EXPECT_NE(PragmaText(path, "PRAGMA user_version"), "0");
}

// What a store opened at path says when another user opens it (root may read and write any file, so a
// check of permissions runs as another user then): "kept" or "not kept", GameLevel, and whether the log
// holds `said`.
std::string OpenAsAnotherUser(const std::string& path, const std::string& said) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        std::string report;
        {
            LogCapture log;
            SqliteStore store(path);
            report += store.persistent() ? "kept " : "not kept ";
            report += std::to_string(store.GetInt("GameLevel", 0)) + " ";
            report += log.Contains(said) ? "said " + said : "said nothing of it";
        }
        if (write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child status " + std::to_string(status);
    return report;
}

TEST(SqliteStoreOwnershipTest, AStoreThatCannotBeWrittenOrReadSaysSoAndIsLeftAsItWas) {
    struct Case {
        mode_t mode;
        const char* said;
        const char* report;
    };
    // Read-only: its saved values are read, nothing is claimed kept. Unreadable: nothing is read.
    const Case cases[] = {{0444, "read-only", "not kept 5 said read-only"},
                          {0000, "cannot be read", "not kept 0 said cannot be read"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        TempDir dir;
        const std::string path = dir.File("player.db");
        {
            SqliteStore store(path);
            store.SetInt("GameLevel", 5);
        }
        const std::string bytes = ReadFile(path);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        ASSERT_EQ(chmod(dir.File("").c_str(), 0777), 0);
        const auto before = Snapshot(dir.File(""));
        EXPECT_EQ(OpenAsAnotherUser(path, c.said), c.report);
        EXPECT_EQ(Snapshot(dir.File("")), before);
        chmod(path.c_str(), 0644);
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

}  // namespace
}  // namespace df
