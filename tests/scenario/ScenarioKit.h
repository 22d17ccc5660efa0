#pragma once
// Whole runs of the game for the scenario tests: a session on the shipped assets, the built-in player,
// and readers for the store, the trace and the analytics events.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Script.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "engine/platform/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreDump.h"
#include "game/data/G.h"

namespace df::testing {

class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets"); }
    void TearDown() override {
        session.reset();
        Resources::SetAssetRoot("assets");
    }

    GameSession& Begin(SessionOptions options = {}) {
        session.reset();
        session = std::make_unique<GameSession>(std::move(options));
        session->Start();
        return *session;
    }
    // Ticks until the phase is reached; false after seconds of game time.
    bool RunUntil(const std::string& phase, double seconds) {
        const double end = session->time() + seconds;
        while (session->time() < end) {
            if (GameSession::Phase() == phase) return true;
            session->Tick();
        }
        return GameSession::Phase() == phase;
    }
    // Steps the built-in player until until() holds; false when the player stops first or time runs out.
    bool PlayUntil(AutoPlayer& player, const std::function<bool()>& until, double seconds = 120) {
        const double end = session->time() + seconds;
        while (session->time() < end) {
            if (until()) return true;
            if (player.BeforeTick() != AutoPlayer::Status::Running) return until();
            session->Tick();
        }
        return false;
    }
    AutoPlayer::Status Autoplay(AutoPlayOptions options, std::vector<LevelReport>* reports = nullptr) {
        AutoPlayer player(*session, options);
        const AutoPlayer::Status status = player.Run();
        if (status == AutoPlayer::Status::Failed) failure = player.failure();
        if (reports) *reports = player.reports();
        return status;
    }

    // Plays a script through the real input path: 0 when it ran to its end, 3 (failure set) when it failed.
    int PlayScript(const std::string& text) {
        ScriptError error;
        auto commands = ParseScript(text, &error);
        EXPECT_TRUE(commands) << error.message;
        if (!commands) return -1;
        InterfaceScriptTargets targets([] { return GameSession::Phase(); });
        ScriptPlayer player(std::move(*commands), session->engine().input(), targets);
        for (;;) {
            const auto status = player.BeforeTick(session->time());
            if (status == ScriptPlayer::Status::Failed) {
                failure = player.failure();
                return 3;
            }
            if (status == ScriptPlayer::Status::Done) return 0;
            session->Tick();
        }
    }

    static KeyValueStore& store() { return Store::Get(); }
    static int Events(const std::string& name) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Get().events()) n += e.name == name;
        return n;
    }
    static std::vector<std::string> EventValues(const std::string& name) {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : Analytics::Get().events())
            if (e.name == name) out.push_back(e.value);
        return out;
    }
    std::vector<std::string> Phases() const {
        std::vector<std::string> out;
        for (const PhaseChange& c : session->trace()) out.push_back(c.phase);
        return out;
    }
    // Mounts as the game's data, as --data DIR does, a copy of the shipped data folder whose game data
    // edit changed; the test takes the mount away again with Resources::ClearMounts.
    static void MountEditedData(const std::function<void(nlohmann::json&)>& edit) {
        const std::filesystem::path dir = std::filesystem::path(TempFile("game_data.json")).parent_path();
        const std::filesystem::path shipped = std::filesystem::path(DF_SOURCE_DIR) / "assets" / "data";
        std::filesystem::copy(shipped, dir, std::filesystem::copy_options::recursive |
                                                std::filesystem::copy_options::overwrite_existing);
        nlohmann::json data = nlohmann::json::parse(std::ifstream(shipped / "game_data.json"));
        edit(data);
        std::ofstream(dir / "game_data.json") << data.dump(1);
        Resources::Mount("data", dir.string());
        // As in a run started with --data DIR: no data of an earlier run is at hand when the content is made.
        G::dc.gd.reset();
    }
    // A file in a fresh folder of its own under the build tree.
    static std::string TempFile(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(DF_BINARY_DIR) / "scenario_tmp" /
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    std::unique_ptr<GameSession> session;
    std::string failure;
};

}  // namespace df::testing
