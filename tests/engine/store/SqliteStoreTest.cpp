// What only the file store does: survive reopening, a killed writer and a damaged file.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/SqliteKit.h"
#include "tests/engine/store/TempDir.h"

namespace df {
namespace {

using testing::ExecSql;
using testing::PragmaText;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(SqliteStoreTest, ValuesSurviveReopening) {
    TempDir dir;
    std::string file = dir.File("nested/folder/player.db");
    {
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent());
        store.SetInt("GameLevel", 12);
        store.SetFloat("UpgradeOnlineTime", 31.25f);
        store.SetString("IsUnlock", "1,0,1");
        store.SetInt("Language", 0);
        store.SetString("Language", "cn");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    SqliteStore store(file);
    auto all = store.All();
    std::vector<std::pair<std::string, StoreValue>> expected = {{"GameLevel", 12},
                                                                {"IsUnlock", std::string("1,0,1")},
                                                                {"Language", std::string("cn")},
                                                                {"UpgradeOnlineTime", 31.25f}};
    EXPECT_EQ(all, expected);
}

TEST(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempDir dir;
    std::string file = dir.File("player.db");
    WriteFile(file, "");
    LogCapture log;
    SqliteStore store(file);
    EXPECT_TRUE(log.lines().empty());
    store.SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
}

// Each row makes a different bad file; every one is moved aside untouched and play goes on.
struct DamageCase {
    const char* what;
    std::function<void(const std::string& file)> damage;
};

void FillValidStore(const std::string& file) {
    SqliteStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
}

// Damage to a file that carries the store's marker; files that do not are another test's.
const DamageCase kDamageCases[] = {
    {"a corrupt page",
     [](const std::string& file) {
         FillValidStore(file);
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 3u * 4096);
         for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteFile(file, bytes);
     }},
    // What SQLite's quick check does not look at: a row whose key no longer sorts where it stands, so a
    // look-up misses a key that the listing shows and a set adds a second copy of it.
    {"a row out of key order",
     [](const std::string& file) {
         {
             SqliteStore store(file);
             for (const char* key : {"GameA", "GameB", "GameC"}) store.SetInt(key, 1);
         }
         std::string bytes = ReadFile(file);
         const auto at = bytes.find("GameA");
         ASSERT_NE(at, std::string::npos);
         ASSERT_EQ(bytes.find("GameA", at + 1), std::string::npos);
         bytes[at + 4] = 'Z';
         WriteFile(file, bytes);
         ASSERT_EQ(PragmaText(file, "PRAGMA quick_check"), "ok");
     }},
    {"its table with other columns",
     [](const std::string& file) {
         ExecSql(
             file,
             ("PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) +
              "; CREATE TABLE store_values (name TEXT, amount REAL); INSERT INTO store_values VALUES('a', 1)")
                 .c_str());
     }},
};

TEST(SqliteStoreTest, ADamagedFileIsMovedAsideAndPlayGoesOn) {
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir.File("player.db");
        c.damage(file);
        std::string damagedBytes = ReadFile(file);
        WriteFile(file + "-wal", "stale log");

        LogCapture log;
        SqliteStore store(file);
        std::string moved = file + ".damaged-1";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("\"" + file + "\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("\"" + moved + "\""), std::string::npos) << log.lines()[0];
        EXPECT_EQ(ReadFile(moved), damagedBytes);
        EXPECT_EQ(ReadFile(moved + "-wal"), "stale log");

        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.All().empty());
        store.SetInt("GameLevel", 2);
        EXPECT_EQ(store.GetInt("GameLevel"), 2);
        EXPECT_EQ(PragmaText(file, "PRAGMA integrity_check"), "ok");
    }
}

// A flipped bit in a row's serial type passes SQLite's checks: a key that is stored as a blob is never
// found by its name, and a type the store does not know reads every value as its default. The file is
// ours and the rest of it sound, so the rows are mended in place and no progress is lost.
TEST(SqliteStoreTest, RowsOfAWrongTypeAreMendedInPlace) {
    struct Case {
        const char* what;
        const char* damage;
        const char* key;
        StoreValue expected;
    };
    const Case cases[] = {
        {"a key stored as a blob", "UPDATE store_values SET key = CAST(key AS BLOB) WHERE key = 'GameSauceHeight'",
         "GameSauceHeight", 2.5f},
        {"a type out of range", "UPDATE store_values SET type = 9 WHERE key = 'GameLevel'", "GameLevel", 7},
        {"a type that is no number", "UPDATE store_values SET type = 'x' WHERE key = 'IsUnlock'", "IsUnlock",
         std::string("1,0,1")},
        // The blob is the stale copy: the game has read and set the text one since the damage.
        {"a blob key beside its text twin",
         "INSERT INTO store_values VALUES (CAST('GameLevel' AS BLOB), 0, 3)", "GameLevel", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.File("player.db");
        {
            SqliteStore store(file);
            store.SetFloat("GameSauceHeight", 2.5f);
            store.SetInt("GameLevel", 7);
            store.SetString("IsUnlock", "1,0,1");
        }
        ExecSql(file, c.damage);
        ASSERT_EQ(PragmaText(file, "PRAGMA integrity_check"), "ok");
        {
            LogCapture log;
            SqliteStore store(file);
            EXPECT_TRUE(store.persistent());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.Contains("mended")) << log.lines()[0];
            EXPECT_TRUE(store.HasKey(c.key));
            const auto all = store.All();
            EXPECT_EQ(all.size(), 3u);
            for (const auto& [key, value] : all) {
                if (key == c.key) {
                    EXPECT_EQ(value, c.expected);
                }
            }
            EXPECT_EQ(store.GetFloat("GameSauceHeight"), 2.5f);
            EXPECT_EQ(store.GetInt("GameLevel"), 7);
            EXPECT_EQ(store.GetString("IsUnlock"), "1,0,1");
            store.SetInt("GameLevel", 8);
            store.SetFloat("GameSauceHeight", 3.0f);
        }
        EXPECT_EQ(PragmaText(file, "SELECT count(*) FROM store_values"), "3") << "a set replaces the row";
        EXPECT_EQ(PragmaText(file, "SELECT count(*) FROM store_values WHERE typeof(key) != 'text' OR type NOT IN (0, 1, 2)"),
                  "0");
        LogCapture log;
        SqliteStore reopened(file);
        EXPECT_TRUE(log.lines().empty()) << "mended for good";
        EXPECT_EQ(reopened.GetInt("GameLevel"), 8);
        EXPECT_EQ(reopened.GetFloat("GameSauceHeight"), 3.0f);
    }
}

TEST(SqliteStoreTest, ASecondDamagedFileTakesTheNextFreeName) {
    TempDir dir;
    std::string file = dir.File("player.db");
    WriteFile(file, std::string(2000, 'a'));
    { SqliteStore store(file, SqliteStore::Place::OwnFolder); }
    WriteFile(file, std::string(2000, 'b'));
    LogCapture log;
    SqliteStore store(file, SqliteStore::Place::OwnFolder);
    EXPECT_TRUE(log.Contains(file + ".damaged-2"));
    EXPECT_EQ(ReadFile(file + ".damaged-1"), std::string(2000, 'a'));
    EXPECT_EQ(ReadFile(file + ".damaged-2"), std::string(2000, 'b'));
}

TEST(SqliteStoreTest, AnUnusableFolderKeepsThisRunsValuesInMemory) {
    TempDir dir;
    std::string blocker = dir.File("not-a-folder");
    WriteFile(blocker, "a file where the folder should be");
    LogCapture log;
    SqliteStore store(blocker + "/player.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.Contains("will not be saved"));
    EXPECT_EQ(ReadFile(blocker), "a file where the folder should be");
    store.SetInt("GameLevel", 4);
    EXPECT_EQ(store.GetInt("GameLevel"), 4);
}

TEST(SqliteStoreTest, AFailedWriteIsReportedOnceAndKeptForThisRun) {
    TempDir dir;
    std::string file = dir.File("player.db");
    SqliteStore store(file);
    store.SetInt("GameLevel", 5);
    // A full disk, as far as SQLite can tell: the file may not grow past its present size.
    ASSERT_EQ(sqlite3_exec(store.connection(), "PRAGMA max_page_count = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string big(64 * 1024, 'u');
    LogCapture log;
    store.SetString("IsUnlock", big);
    store.SetString("IsUnlockCopy", big);
    ASSERT_EQ(log.lines().size(), 1u) << "one line when saving starts failing";
    EXPECT_TRUE(log.Contains("cannot save \"IsUnlock\""));
    EXPECT_EQ(store.GetString("IsUnlock"), big);
    EXPECT_EQ(store.GetInt("IsUnlock", -1), -1);
    EXPECT_TRUE(store.HasKey("IsUnlockCopy"));
    EXPECT_EQ(store.All().size(), 3u);
    EXPECT_EQ(store.GetInt("GameLevel"), 5);

    ASSERT_EQ(sqlite3_exec(store.connection(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr),
              SQLITE_OK);
    store.SetString("IsUnlock", "1,1");
    store.DeleteKey("IsUnlockCopy");
    EXPECT_FALSE(store.HasKey("IsUnlockCopy"));
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetString("IsUnlock"), "1,1");
    EXPECT_FALSE(reopened.HasKey("IsUnlockCopy"));
}

TEST(SqliteStoreTest, ServicesCanKeepATableInTheSameFile) {
    TempDir dir;
    std::string file = dir.File("player.db");
    {
        SqliteStore store(file);
        sqlite3_stmt* create = store.CachedStatement("CREATE TABLE IF NOT EXISTS notes (text TEXT)");
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(sqlite3_step(create), SQLITE_DONE);
        sqlite3_reset(create);
        sqlite3_stmt* insert = store.CachedStatement("INSERT INTO notes VALUES ('hello')");
        EXPECT_EQ(store.CachedStatement("INSERT INTO notes VALUES ('hello')"), insert);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    EXPECT_EQ(PragmaText(file, "SELECT text FROM notes"), "hello");
}

struct EnvCase {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
};

TEST(SqliteStoreTest, DefaultPathFollowsTheXdgRules) {
    const EnvCase cases[] = {
        {"/data/x", "/home/p", "/data/x/dessert-factory/player.db"},
        {nullptr, "/home/p", "/home/p/.local/share/dessert-factory/player.db"},
        {"", "/home/p", "/home/p/.local/share/dessert-factory/player.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/dessert-factory/player.db"},
    };
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(SqliteStore::DefaultPath(), c.expected);
    }
    if (hadXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

// The writer child: sets in a loop and reports "<counter>\n" on the pipe after each set returns.
// Counter i goes to key "k<i % kKeys>" as type i % 3, so the parent can tell which set a value is.
constexpr long kKeys = 37;

std::string KeyName(long index) {
    std::string key = "k";
    key += std::to_string(index);  // appended, not "k" + ...: g++ 12 warns falsely on that
    return key;
}

[[noreturn]] void RunWriter(const std::string& file, long first, int reportFd) {
    SqliteStore store(file);
    char line[32];
    for (long i = first;; ++i) {
        std::string key = KeyName(i % kKeys);
        switch (i % 3) {
            case 0:
                store.SetInt(key, static_cast<int>(i));
                break;
            case 1:
                store.SetFloat(key, static_cast<float>(i));
                break;
            default:
                store.SetString(key, std::to_string(i));
                break;
        }
        int n = std::snprintf(line, sizeof line, "%ld\n", i);
        if (write(reportFd, line, static_cast<std::size_t>(n)) != n) _exit(1);
    }
}

long CounterOf(const StoreValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return static_cast<long>(*f);
    return std::stol(std::get<std::string>(value));
}

TEST(SqliteStoreTest, AKilledWriterLosesNoAcknowledgedSet) {
    TempDir dir;
    std::string file = dir.File("player.db");
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::map<long, long> acknowledged;  // key index -> last acknowledged counter
    long next = 0;

    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, next, fds[1]);
        }
        close(fds[1]);

        // Keep draining the pipe so the writer never blocks on it, then kill it mid-flight. The
        // countdown starts at its first report: on a busy machine starting the writer alone can take
        // longer than the shortest countdown.
        std::string reports;
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(15, 200)(random));
        auto killAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool counting = false;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < killAt) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 1) > 0) {
                ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0) break;
                reports.append(buffer, static_cast<std::size_t>(n));
                if (!counting && reports.find('\n') != std::string::npos) {
                    counting = true;
                    killAt = std::chrono::steady_clock::now() + delay;
                }
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            reports.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);

        std::istringstream lines(reports);
        long count = 0;
        for (std::string line; std::getline(lines, line);) {
            if (lines.eof()) break;  // a report cut short by the kill
            long i = std::stol(line);
            acknowledged[i % kKeys] = i;
            next = i + 1;
            ++count;
        }
        ASSERT_GT(count, 0) << "round " << round << ": the writer acknowledged nothing";
        next += 1000;  // past any set that ran but was not reported

        EXPECT_EQ(PragmaText(file, "PRAGMA integrity_check"), "ok");
        LogCapture log;
        SqliteStore store(file);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        std::map<std::string, StoreValue> stored;
        for (auto& [key, value] : store.All()) stored.emplace(key, value);
        for (const auto& [keyIndex, counter] : acknowledged) {
            std::string key = KeyName(keyIndex);
            auto it = stored.find(key);
            ASSERT_NE(it, stored.end()) << key << " lost";
            long found = CounterOf(it->second);
            // The last acknowledged set, or one that ran after it but was not yet reported.
            EXPECT_GE(found, counter) << key;
            EXPECT_EQ(found % kKeys, keyIndex) << key;
            EXPECT_EQ(static_cast<long>(it->second.index()), found % 3) << key;
        }
    }
}

}  // namespace
}  // namespace df
