// The window game on a virtual X display, ended by SIGTERM or SIGINT as a desktop or a terminal ends
// it: it exits normally and leaves its store whole, with the write-ahead log folded into the file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/ChildProcess.h"
#include "tests/engine/store/TempDir.h"

namespace df::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// An X server of its own, on the first free display number.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const TempDir& dir)
        : server_({kXvfb, "-displayfd", "1", "-screen", "0", "640x1100x24", "-nolisten", "tcp"}, {},
                  dir.File("xvfb.txt")) {
        // Xvfb prints the display number once it accepts clients.
        if (server_.ReadUntil(Clock::now() + std::chrono::seconds(20), "\n"))
            display_ = ":" + server_.output().substr(0, server_.output().find('\n'));
    }
    // Asked to stop, so it removes its lock and socket.
    ~VirtualDisplay() {
        if (server_.started()) server_.SignalAndWait(SIGTERM);
    }
    const std::string& display() const { return display_; }

  private:
    ChildProcess server_;
    std::string display_;
};

// integrity_check of the file and whether the start-up's keys reached it.
std::string CheckStore(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT count(*) FROM store_values WHERE key = 'login_time'", -1, &statement, nullptr);
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_int(statement, 0) != 1) result += ", no login_time";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

TEST(WindowExit, SigtermAndSigintEndTheGameWithAWholeStore) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "no Xvfb (./run installs it)";
    TempDir dir;
    VirtualDisplay x(dir);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start: " << ReadFile(dir.File("xvfb.txt"));
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string data = dir.File("data-" + std::to_string(signal));
        const std::string err = dir.File("game-" + std::to_string(signal) + ".txt");
        ChildProcess game({std::string(DF_BINARY_DIR) + "/dessert-factory", "play"},
                          {{"DISPLAY", x.display()},
                           {"WAYLAND_DISPLAY", ""},
                           {"XDG_DATA_HOME", data},
                           {"SDL_AUDIODRIVER", "dummy"}},
                          err);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.ReadUntil(Clock::now() + std::chrono::seconds(60), "first frame drawn"))
            << game.output() << ReadFile(err);
        // Into the level's first seconds, while the game writes its keys.
        game.ReadUntil(Clock::now() + std::chrono::milliseconds(1500));
        const int status = game.SignalAndWait(signal);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << ReadFile(err);
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(err);
        const std::string store = data + "/dessert-factory/player.db";
        EXPECT_FALSE(fs::exists(store + "-wal") && fs::file_size(store + "-wal") > 0)
            << "the log was left beside the store";
        EXPECT_EQ(CheckStore(store), "ok");
    }
}

}  // namespace
}  // namespace df::testing
