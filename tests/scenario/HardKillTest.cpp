// The game itself killed at random moments while it plays on a store file: after every kill the file
// passes SQLite's integrity check, the game starts again where the file says, the level never goes
// back and the coins of every level the game reported finished are still there.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/ChildProcess.h"
#include "tests/engine/store/TempDir.h"

namespace df::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Report {
    int level = 0;
    int coins = 0;
};

// "level=3 food=Popsicle stars=3 coins=84 seconds=30.750"; false for other lines.
bool ParseReport(const std::string& line, Report& out) {
    return std::sscanf(line.c_str(), "level=%d food=%*s stars=%*d coins=%d", &out.level, &out.coins) == 2;
}

struct GameRun {
    bool killed = false;  // ended by our SIGKILL, not by itself
    int exitCode = -1;
    std::vector<Report> reports;  // what the game printed before it ended
    std::string stderrTail;
};

// Plays the game on the store and kills it after the delay (unless it ends first).
GameRun PlayAndKill(const std::string& store, int seed, std::chrono::milliseconds delay, const std::string& errFile) {
    ChildProcess game({std::string(DF_BINARY_DIR) + "/dessert-factory", "--headless", "--autoplay", "60", "--store",
                       store, "--seed", std::to_string(seed), "--keep-coins"},
                      {}, errFile);
    GameRun run;
    if (!game.started()) {
        ADD_FAILURE() << "cannot start the game";
        return run;
    }
    game.ReadUntil(Clock::now() + delay);
    // What the game wrote before it died is still in the pipe: it was printed, so it counts.
    const int status = game.SignalAndWait(SIGKILL);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::istringstream lines(game.output());
    // A line cut short by the kill has no newline and is not a report yet.
    for (std::string line; std::getline(lines, line);) {
        Report r;
        if (!lines.eof() && ParseReport(line, r)) run.reports.push_back(r);
    }
    const std::string err = ReadFile(errFile);
    run.stderrTail = err.substr(err.size() > 600 ? err.size() - 600 : 0);
    return run;
}

struct StoreState {
    std::string check;  // "ok" for an intact file
    int level = 1;      // "GameLevel", 1 when absent
    int coins = 0;      // "GameCoin", 0 when absent
};

// What a fresh process finds in the store: a copy of the file and its log as the kill left them is
// checked, so the game's own restart still recovers the original.
StoreState Inspect(const std::string& store, const TempDir& dir) {
    StoreState state;
    const std::string copy = dir.File("inspect.db");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code e;
        fs::remove(copy + suffix, e);
        if (fs::exists(store + suffix)) fs::copy_file(store + suffix, copy + suffix, e);
    }
    if (!fs::exists(copy)) return state;  // killed before the file was made: a fresh store
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.check = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            state.check += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
        state.check = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    const char* read = "SELECT key, value FROM store_values WHERE key IN ('GameLevel', 'GameCoin')";
    if (sqlite3_prepare_v2(db, read, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            (key == "GameLevel" ? state.level : state.coins) = sqlite3_column_int(statement, 1);
        }
    }  // no table yet: killed before the store made it, which reads as a fresh store
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return state;
}

TEST(HardKill, EveryKillLeavesAnIntactStoreThatNeverGoesBack) {
    constexpr int kKills = 24;
    // The moments are seeded so a failing run can be looked at again; the wall clock still moves them.
    const unsigned seed = std::getenv("DF_KILL_SEED") ? static_cast<unsigned>(std::atoi(std::getenv("DF_KILL_SEED")))
                                                      : 20260101u;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(30, 700);
    TempDir dir;
    const std::string store = dir.File("player.db");
    const std::string errFile = dir.File("stderr.txt");

    int kills = 0, runs = 0, playthroughs = 1, levelsReported = 0, checks = 0;
    StoreState before = Inspect(store, dir);
    const auto deadline = Clock::now() + std::chrono::seconds(45);
    while (kills < kKills && Clock::now() < deadline) {
        const auto delay = std::chrono::milliseconds(delayMs(random));
        const GameRun run = PlayAndKill(store, ++runs, delay, errFile);
        const std::string context = "run " + std::to_string(runs) + " (kill seed " + std::to_string(seed) +
                                    ", after " + std::to_string(delay.count()) + " ms)\n" + run.stderrTail;
        if (run.killed) {
            ++kills;
        } else {
            // Only the level whose food line is not built ends a run before its levels are played.
            ASSERT_EQ(run.exitCode, 4) << context;
        }
        const StoreState after = Inspect(store, dir);
        ++checks;
        ASSERT_EQ(after.check, "ok") << context;
        EXPECT_GE(after.level, before.level) << "the level went back; " << context;
        EXPECT_GE(after.coins, before.coins) << "coins were lost; " << context;
        if (!run.reports.empty()) {
            // The restart went on where the store said.
            EXPECT_EQ(run.reports.front().level, before.level) << context;
            int paid = 0;
            for (const Report& r : run.reports) paid += r.coins;
            EXPECT_GE(after.level, run.reports.back().level + 1) << "a reported level was lost; " << context;
            EXPECT_GE(after.coins, before.coins + paid) << "a reported level's coins were lost; " << context;
            levelsReported += static_cast<int>(run.reports.size());
        }
        before = after;
        if (!run.killed) {
            // The end of what this build can play: start the game over on a new file.
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store + suffix);
            before = Inspect(store, dir);
            ++playthroughs;
        }
    }
    std::printf("hard kill: %d kills in %d runs (%d playthroughs), %d levels reported, %d integrity checks ok\n",
                kills, runs, playthroughs, levelsReported, checks);
    EXPECT_GE(kills, kKills) << "too few kills landed within the time";
    // Kills that only ever hit the start-up would prove little.
    EXPECT_GT(levelsReported, 0);
}

}  // namespace
}  // namespace df::testing
