// Cone levels played headless by the built-in player: every cone level the data ships plays to its
// result with its cone's holder and spoon shown and no error logged; a holder and a spoon that only the
// data knows are offered, shown and counted; and the cone's own toppings through the real input path
// (the shake button from the start, bottles swapped at any time, the sway, pieces kept on the cream).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/data/G.h"
#include "game/foods/McCupSetting.h"
#include "game/level/GameManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "tests/scenario/CupFoodKit.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

// A level to play and the store keys that keep it a cone level (a reward level of another food may
// stand on the same number).
struct ConeLevel {
    int level;
    std::vector<std::pair<std::string, StoreValue>> keys;
};

std::vector<ConeLevel> ShippedConeLevels() {
    const std::filesystem::path file = std::filesystem::path(DF_SOURCE_DIR) / "assets" / "data" / "game_data.json";
    const nlohmann::json data = nlohmann::json::parse(std::ifstream(file));
    constexpr int kCone = static_cast<int>(TargetFood::ConeIceCream);
    std::vector<ConeLevel> out;
    for (const auto& g : data["globalLevelDatas"]) {
        if (g["type"] != kCone) continue;
        ConeLevel cone{g["id"].get<int>(), {}};
        for (const auto& r : data["rewardLevel"]) {
            if (r["rLevel"] == cone.level && r["type"] != kCone)
                cone.keys.emplace_back(G::GAME_REWARDLEVEL_ID, r["id"].get<int>());
        }
        out.push_back(cone);
    }
    for (const auto& r : data["rewardLevel"])
        if (r["type"] == kCone) out.push_back({r["rLevel"].get<int>(), {}});
    return out;
}

class ConeScenarioTest : public CupFoodScenarioTest {
  protected:
    // Plays one level with the built-in player; errors logged meanwhile are collected.
    LevelReport PlayLevel(const ConeLevel& cone) {
        SessionOptions options;
        options.fresh = true;
        options.level = cone.level;
        options.storeValues = cone.keys;
        errors.clear();
        sawHolder.clear();
        sawSpoon.clear();
        Log::Sink previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        Begin(options);
        AutoPlayer player(*session, AutoPlayOptions{});
        const double end = session->time() + 90;
        while (session->time() < end && player.BeforeTick() == AutoPlayer::Status::Running &&
               player.reports().empty()) {
            if (GameManager* gm = GameManager::instance) {
                if (gm->curMcGlass) sawHolder = gm->curMcGlass->name();
                if (gm->curMcSpoon) sawSpoon = gm->curMcSpoon->name();
            }
            session->Tick();
        }
        Log::SetSink(std::move(previous));
        failure = player.failure();
        return player.reports().empty() ? LevelReport{} : player.reports()[0];
    }

    // The built-in player takes the level up to the topping bottles; the test's finger goes on.
    bool PlayToTheToppings(int level) {
        SessionOptions options;
        options.fresh = true;
        options.level = level;
        Begin(options);
        AutoPlayer player(*session, AutoPlayOptions{});
        const double end = session->time() + 60;
        while (session->time() < end && player.BeforeTick() == AutoPlayer::Status::Running) {
            if (GameSession::Phase() == "GamePhase_AddMcSeasoning") return true;
            session->Tick();
        }
        return false;
    }
    static McCupSetting& Cone() { return *GameScene::instance->coneIceCreamContainer->GetComponent<McCupSetting>(); }

    std::vector<std::string> errors;
    std::string sawHolder, sawSpoon;
};

TEST_F(ConeScenarioTest, EveryShippedConeLevelPlaysWithItsHolderAndSpoonAndNoError) {
    const std::vector<ConeLevel> levels = ShippedConeLevels();
    ASSERT_GE(levels.size(), 10u);
    for (const ConeLevel& cone : levels) {
        SCOPED_TRACE("level " + std::to_string(cone.level));
        const LevelReport report = PlayLevel(cone);
        EXPECT_EQ(report.food, "ConeIceCream") << failure;
        EXPECT_EQ(report.stars, 3);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(sawHolder.rfind("ConeHolder", 0), 0u) << "holder shown: " << sawHolder;
        EXPECT_EQ(sawSpoon.rfind("conespoon", 0), 0u) << "spoon shown: " << sawSpoon;
    }
}

// A holder and a spoon that only the data knows: the level asks for them and is played with them.
TEST_F(ConeScenarioTest, AHolderAndSpoonAddedToTheDataArePlayed) {
    MountEditedData([](nlohmann::json& data) {
        data["coneIceCreamGlasses"].push_back(
            {{"id", 7}, {"glassName", "ConeHolder7"}, {"glassIconName", "coneholder_7"}, {"VIPname", 0}});
        data["coneIceCreamSpoons"].push_back(
            {{"id", 7}, {"spoonName", "conespoon7"}, {"spoonIconName", "conespoon_7"}, {"VIPname", 0}});
        for (auto& level : data["coneIceCreamLevelDatas"]) {
            if (level["id"] != 1) continue;
            level["glassId"] = 7;
            level["spoonId"] = 7;
        }
    });
    const LevelReport report = PlayLevel({31, {}});
    Resources::ClearMounts();
    EXPECT_EQ(report.food, "ConeIceCream") << failure;
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(sawHolder, "ConeHolder7(Clone)");
    EXPECT_EQ(sawSpoon, "conespoon7(Clone)");
    EXPECT_EQ(store().GetInt(G::GAME_RESULT_GLASS, -1), 1) << "the new holder was offered and picked";
    EXPECT_EQ(store().GetInt(G::GAME_RESULT_SPOON, -1), 1) << "the new spoon was offered and picked";
    EXPECT_EQ(report.stars, 3);
}

// Level 37 plays cone record 3, whose toppings are wanted (materialType 1).
TEST_F(ConeScenarioTest, ConeToppingsOfferTheShakeButtonSwapBottlesSwayAndStickToTheCream) {
    ASSERT_TRUE(PlayToTheToppings(37)) << failure;
    ASSERT_TRUE(gm().tapPanel->toShakeBtn);
    EXPECT_TRUE(gm().tapPanel->toShakeBtn->gameObject()->activeSelf()) << "toppings are optional on a cone";

    TouchBottle(0);
    session->RunSeconds(1.0);
    ASSERT_EQ(gm().curMcSeasoningBottle.get(), Bottle(0));
    // Pouring over the cone; the pouring point sways forwards and back as the bottle shakes.
    const Transform& point = *GameScene::instance->mcCup->GetComponent<McCupSetting>()->mcSeasoningPoint;
    Down(ScreenOf(Cone().mcSeasoningCenter->position()));
    float nearest = 1, farthest = -1;
    for (int i = 0; i < 60; ++i) {
        session->Tick();
        nearest = std::min(nearest, point.localPosition().z);
        farthest = std::max(farthest, point.localPosition().z);
    }
    Up();
    EXPECT_GT(gm().curAddMcSeasoningCount, 3);
    EXPECT_LT(nearest, -0.3f);
    EXPECT_GT(farthest, 0.3f);
    // After pouring a cone's bottle may still be swapped.
    TouchBottle(1);
    session->RunSeconds(1.0);
    EXPECT_EQ(gm().curMcSeasoningBottle.get(), Bottle(1));
    Down(ScreenOf(Cone().mcSeasoningCenter->position()));
    session->RunSeconds(0.5);
    Up();

    ASSERT_EQ(PlayScript("click toShakeBtn\n"), 0) << failure;
    ASSERT_TRUE(RunUntil("GamePhase_Waiting", 2));
    session->RunSeconds(1.0);
    EXPECT_GT(Cone().mcSeasoningCenter->childCount(), 0) << "pieces that landed on the cream are kept on the cone";
}

}  // namespace
}  // namespace df::testing
