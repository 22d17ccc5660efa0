// The lucky turntables on the shipped scene and data: reached from the unlock panel of a "Luck" level,
// spun through the real input path by the built-in player, or driven draw by draw where a draw's odds
// are the point.

#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/Scenes.h"
#include "game/ui/LuckCoin.h"
#include "game/ui/LuckPanel.h"
#include "game/ui/UnlockManage.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

class TurntableScenario : public ScenarioTest {
  protected:
    // A session that has just come to the turntables after level `level`: the level scene ran once (the
    // data is loaded, the language stored), the next level is stored, and the turntable scene is up.
    LuckPanel& OpenTurntables(int level = 15, SessionOptions options = {}) {
        options.storeValues.push_back({G::GAME_LEVEL, level + 1});
        Begin(std::move(options));
        session->RunSeconds(0.1);
        session->engine().LoadScene(Scenes::LUCK_SCENE);
        session->RunSeconds(0.05);
        LuckPanel* panel = LuckPanel::Find();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The built-in player on the turntables until the game is back in the level scene.
    bool PlayTurntables(AutoPlayOptions options = {}, double seconds = 120) {
        AutoPlayer player(*session, options);
        const double end = session->time() + seconds;
        while (session->time() < end) {
            if (session->engine().activeScene() == Scenes::INDEX_SCENE) return true;
            if (player.BeforeTick() == AutoPlayer::Status::Failed) {
                failure = player.failure();
                return false;
            }
            session->Tick();
        }
        return false;
    }
    static PrizeType& Prize(TurntableType type, int id) { return *G::dc.gd->prizeTypeDict.Get({type, id}); }
    static void Weights(TurntableType type, std::array<int, 6> weights) {
        for (int k = 0; k < 6; ++k) Prize(type, k + 1).weight = weights[k];
    }
    static std::string SlotBackground(const LuckPanel& panel, int slot) {
        const Image* picture = panel.image[slot - 1].get();
        return picture->transform().parent()->gameObject()->GetComponent<Image>()->spriteName();
    }
    static void OwnEverything() {
        for (auto& [id, goods] : G::dc.gd->unlockGoodsDict) goods->isUnlock = true;
    }
    // The spin started by LuckDraw comes to rest and the prize view shows.
    void WaitForThePrize(LuckPanel& panel) {
        for (int i = 0; i < 60 * 12 && !InterfaceLookup::Find("resetButton"); ++i) session->Tick();
        ASSERT_FALSE(panel.spinning());
    }
};

// The first stop of the shipped data: level 15 is played, its unlock panel leads to the turntables, the
// player spins all three wheels, and the game goes on with level 16.
TEST_F(TurntableScenario, LevelFifteenGoesByTheTurntablesToLevelSixteen) {
    SessionOptions options;
    options.storeValues = {{G::GAME_LEVEL, 15}};
    Begin(options);
    std::vector<std::string> scenes;
    AutoPlayer player(*session, {.levels = 1});
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) {
        session->Tick();
        const std::string& scene = session->engine().activeScene();
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    }
    ASSERT_EQ(status, AutoPlayer::Status::Done) << player.failure();
    EXPECT_EQ(scenes, (std::vector<std::string>{"IndexScene", "LuckScene", "IndexScene"}));
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 16);
    EXPECT_EQ(store().GetInt(LuckPanel::SMALL_TURNTABLE, 1), 3) << "the free spin and one for a video";
    EXPECT_EQ(store().GetInt(LuckPanel::BIG_TURNTABLE, 1), 2);
    EXPECT_EQ(EventValues("um_get_reward"),
              (std::vector<std::string>{"Level_16-plmt_Luck_Small", "Level_16-plmt_Luck_Big"}));
}

// Every "Luck" level of the shipped data leads to the turntables, and every visit there ends in the
// level scene: with videos, and declining them where none would pay.
TEST_F(TurntableScenario, EveryLuckStopOfTheShippedDataReturnsToTheLevel) {
    std::vector<int> stops;
    {
        DataCenter dc;
        ASSERT_TRUE(dc.Load());
        for (const LevelDegree& stage : dc.gd->levelDegrees)
            for (std::size_t j = 0; j < stage.rewardLevel.size(); ++j)
                if (stage.type[j] == "Luck") stops.push_back(stage.rewardLevel[j]);
    }
    ASSERT_EQ(stops, (std::vector<int>{15, 30, 45, 60}));
    for (int level : stops) {
        for (AdMode ads : {AdMode::Rewarding, AdMode::Never, AdMode::Skipping}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", ads " + std::to_string(static_cast<int>(ads)));
            SessionOptions options;
            options.ads = ads;
            OpenTurntables(level, options);
            EXPECT_TRUE(UnlockManage::IsLuckLevel(level));
            ASSERT_TRUE(PlayTurntables({.watchVideos = ads == AdMode::Rewarding})) << failure;
            EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), level + 1);
            const bool videos = ads == AdMode::Rewarding;
            EXPECT_EQ(store().GetInt(LuckPanel::SMALL_TURNTABLE, 1), videos ? 3 : 2);
            EXPECT_EQ(store().GetInt(LuckPanel::BIG_TURNTABLE, 1), videos ? 2 : 1);
        }
    }
}

// Weights 10, 0, 30, 0, 60, 0: the even slots never win, slot 5 six times in ten.
TEST_F(TurntableScenario, SlotsWinByTheirWeights) {
    LuckPanel& panel = OpenTurntables();
    Weights(TurntableType::SmallTurntable, {10, 0, 30, 0, 60, 0});
    std::map<int, int> wins;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++wins[panel.RandomPrize(TurntableType::SmallTurntable)];
    EXPECT_EQ(wins[2] + wins[4] + wins[6], 0);
    EXPECT_NEAR(wins[1] / double(kDraws), 0.1, 0.02);
    EXPECT_NEAR(wins[3] / double(kDraws), 0.3, 0.03);
    EXPECT_NEAR(wins[5] / double(kDraws), 0.6, 0.03);
}

// The big wheel's "CANDY TRAY" (winNum 8) wins for certain on the eighth spin of that wheel, counted over
// every visit, whatever the weights; on the seventh the weights decide.
TEST_F(TurntableScenario, AnItemIsForcedFromItsSpinCountOn) {
    LuckPanel& panel = OpenTurntables();
    panel.BigTurntable();
    const int candyTraySlot = 3;  // the second locked item placed on the big wheel
    ASSERT_EQ(panel.image[candyTraySlot - 1]->spriteName(), "popsicle_pot_4");
    Weights(TurntableType::BigTurntable, {1, 0, 0, 0, 0, 0});
    store().SetInt(LuckPanel::BIG_TURNTABLE, 7);
    EXPECT_EQ(panel.RandomPrize(TurntableType::BigTurntable), 1);
    store().SetInt(LuckPanel::BIG_TURNTABLE, 8);
    panel.LuckDraw();
    EXPECT_EQ(panel.prize, candyTraySlot);
    EXPECT_EQ(store().GetInt(LuckPanel::BIG_TURNTABLE, 1), 9);
    EXPECT_TRUE(UnlockManage::_instance->GetUnlockGoods("PopsiclePot", 4)->isUnlock);
    EXPECT_EQ(store().GetInt(G::POPSICLE_POT, 0), 4) << "a pot won is the pot in use";
}

// Winning a taiyaki pot makes it the one in use in the form the level reads ("2_kaoguo").
TEST_F(TurntableScenario, AWonTaiyakiPotIsThePotInUse) {
    LuckPanel& panel = OpenTurntables();
    panel.BigTurntable();
    ASSERT_EQ(panel.image[4]->spriteName(), "taiyaki_pot_2");
    Weights(TurntableType::BigTurntable, {0, 0, 0, 0, 1, 0});
    panel.LuckDraw();
    EXPECT_EQ(store().GetString(G::TAIYAKI_POT, "0"), "2_kaoguo");
    EXPECT_TRUE(UnlockManage::_instance->GetUnlockGoods("TaiyakiPot", 2)->isUnlock);
    WaitForThePrize(panel);
    EXPECT_EQ(panel.prizeShowImage->spriteName(), "taiyaki_pot_2");
    EXPECT_EQ(panel.PrizeText->text, "GOLDEN GRILL");
}

// Coins are in the store the moment the spin starts; the counter follows as the coins arrive.
TEST_F(TurntableScenario, CoinsCountBeforeTheyFly) {
    SessionOptions options;
    options.storeValues = {{G::GAME_COIN, 40}};
    LuckPanel& panel = OpenTurntables(15, options);
    session->RunSeconds(1.0);
    Weights(TurntableType::SmallTurntable, {0, 0, 0, 0, 0, 1});  // 500 coins
    panel.LuckDraw();
    EXPECT_EQ(store().GetInt(G::GAME_COIN, 0), 540);
    EXPECT_EQ(panel.coinsText->text, "40");
    WaitForThePrize(panel);
    EXPECT_EQ(panel.PrizeText->text, "X500");
    EXPECT_EQ(panel.prizePanel->GetComponentsInChildren<LuckCoin>(true).size(), 20u);
    session->RunSeconds(3.0);
    EXPECT_EQ(panel.coinsText->text, "540");
    EXPECT_TRUE(panel.prizePanel->GetComponentsInChildren<LuckCoin>(true).empty()) << "every coin arrived";
}

// Whatever slot is drawn, the wheel comes to rest with that slot under the pointer.
TEST_F(TurntableScenario, TheWheelStopsOnTheDrawnSlot) {
    LuckPanel& panel = OpenTurntables();
    for (int slot = 1; slot <= 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        std::array<int, 6> weights{};
        weights[slot - 1] = 1;
        Weights(TurntableType::SmallTurntable, weights);
        panel.luckNum = 1;
        panel.resetButton->gameObject()->SetActive(false);
        panel.LuckDraw();
        ASSERT_EQ(panel.prize, slot);
        WaitForThePrize(panel);
        const float angle = panel.prizes->transform().localEulerAngles().z;
        EXPECT_EQ(LuckPanel::SlotAt(angle), slot) << angle;
        // Within its slot, not on an edge: at least 2 degrees in from either side.
        const float offset = std::fmod(angle - (slot - 1) * 60.0f + 360.0f * 20, 360.0f);
        EXPECT_GE(offset, 2.0f - 1e-3f);
        EXPECT_LE(offset, 28.0f);
    }
}

// With every item owned, an item slot pays an extra amount from records 7, 8, ... with its own
// background and 50 flying coins; amounts above 500 stand out, 500 and less keep the slot's look.
TEST_F(TurntableScenario, WithEveryItemOwnedTheItemSlotsPayExtraCoins) {
    LuckPanel& panel = OpenTurntables();
    OwnEverything();
    panel.BigTurntable();
    // Big wheel: items on 1, 3, 5 take 400, 600, 800; coins on 2, 4, 6 are 500, 1000, 300.
    const std::vector<std::pair<int, std::string>> looks = {
        {1, LuckPanel::kCoinForItemSlot}, {2, "superturntable_prize_b"}, {3, LuckPanel::kRichSlot},
        {4, LuckPanel::kRichSlot},        {5, LuckPanel::kRichSlot},      {6, "superturntable_prize_b"}};
    for (const auto& [slot, look] : looks) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(SlotBackground(panel, slot), look.substr(look.rfind('/') + 1));
        EXPECT_EQ(panel.image[slot - 1]->spriteName(), "img_coin_turntable");
    }
    EXPECT_EQ(panel.imageText[0]->text, "X400");
    EXPECT_EQ(panel.imageText[2]->text, "X600");
    EXPECT_EQ(panel.imageText[4]->text, "X800");
    const int before = store().GetInt(G::GAME_COIN, 0);
    Weights(TurntableType::BigTurntable, {0, 0, 1, 0, 0, 0});
    panel.LuckDraw();
    EXPECT_EQ(store().GetInt(G::GAME_COIN, 0), before + 600);
    EXPECT_EQ(panel.prizePanel->GetComponentsInChildren<LuckCoin>(true).size(), 50u);
}

// A video spin that does not pay (no video, or one closed early) spins nothing; the way back stays.
TEST_F(TurntableScenario, AVideoSpinWithoutAWatchedVideoSpinsNothing) {
    for (AdMode ads : {AdMode::Never, AdMode::Skipping}) {
        SCOPED_TRACE(static_cast<int>(ads));
        SessionOptions options;
        options.ads = ads;
        LuckPanel& panel = OpenTurntables(15, options);
        session->RunSeconds(1.0);
        panel.LuckDraw();  // the free spin
        WaitForThePrize(panel);
        panel.ResetTurntable();
        session->RunSeconds(2.0);
        ASSERT_TRUE(InterfaceLookup::Find("lookAdButton"));
        panel.LookAd();
        session->RunSeconds(2.0);
        EXPECT_EQ(panel.luckNum, 2);
        EXPECT_FALSE(panel.spinning());
        EXPECT_EQ(store().GetInt(LuckPanel::SMALL_TURNTABLE, 1), 2);
        EXPECT_TRUE(InterfaceLookup::Find("noThanks")) << "the player can still go back";
    }
}

// Without ads there are no paid spins: the first claim goes back to the level.
TEST_F(TurntableScenario, WithTheAdSwitchOffTheFirstClaimLeadsBack) {
    LuckPanel& panel = OpenTurntables();
    G::dc.gd->adsConfig.masterSwitch = 0;
    session->RunSeconds(1.0);
    panel.LuckDraw();
    WaitForThePrize(panel);
    panel.ResetTurntable();
    session->Tick();
    EXPECT_EQ(session->engine().activeScene(), Scenes::INDEX_SCENE);
    EXPECT_EQ(store().GetInt(LuckPanel::SMALL_TURNTABLE, 1), 2);
}

}  // namespace
}  // namespace df::testing
