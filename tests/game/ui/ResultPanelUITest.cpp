/*
 * Runs the result panel against an in-memory store and a hand-built object tree. A test writes the
 * level's outcome into the store, calls OnInit or SettingLevelReward, then moves the engine clock
 * forward and looks at fills, stars, buttons and coins. The outcome has to be stored before
 * OnInit, because scoring and payment are finished when that call returns and only the animation
 * takes time. The store, the game data and the resource templates are global, so the fixture
 * replaces or clears them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/services/SDKManager.h"
#include "game/ui/FlyCoin.h"
#include "game/ui/ProgressController.h"
#include "game/ui/ResultPanelUI.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df {
namespace {

using testing::UiTest;

class ResultPanelUITest : public UiTest {
  public:
    // The order matters: the base SetUp comes first because BuildPanel needs root() and the
    // engine, and the store, game data and level are ready before BuildPanel runs its tick. The
    // coin range {10, 20} gives draws from 10 to 19.
    void SetUp() override {
        UiTest::SetUp();
        Store::Install(std::make_unique<MemoryStore>());
        SDKManager::ResetForTests();
        G::dc.gd = std::make_unique<GameData>();
        G::dc.gd->userControl.singleStarGetCoinRange = {10, 20};
        level.tasteOrder = "1,2";
        level.sauceType = 1;
        BuildPanel();
    }
    // Game data and templates are dropped after the base teardown. The store is left installed,
    // since the next SetUp puts a new one in its place.
    void TearDown() override {
        UiTest::TearDown();
        G::dc.gd.reset();
        Resources::Clear();
    }

    // Builds the objects the panel's fields refer to and keeps pointers to the parts the tests
    // inspect. Index 0 is the shape bar, 1 the taste bar and 2 the handling bar, in fills and
    // barStars alike.
    void BuildPanel() {
        GameObject* go = CreateUIObject("ResultPanel", root(), {750, 1334});
        panel = go->AddComponent<ResultPanelUI>();
        Transform* p = &go->transform();
        GameObject* bars = CreateUIObject("ProgressGroup", p, {600, 300});
        for (int i = 0; i < 3; ++i) {
            GameObject* bar = CreateUIObject("Bar" + std::to_string(i), &bars->transform(), {600, 60});
            auto* progress = bar->AddComponent<ProgressController>();
            Image* fill = MakeImage("fill", &bar->transform(), {0, 0}, {600, 60})->GetComponent<Image>();
            // Full on purpose, so a zero seen after OnInit must have been written by the panel.
            fill->SetFillAmount(1.0f);
            progress->fillImage = fill;
            GameObject* star = MakeImage("star", &bar->transform(), {300, 0}, {60, 60});
            // Bar stars, flashes and lit stars all start inactive, so finding one active means the
            // panel switched it on.
            star->SetActive(false);
            progress->starImage = star->GetComponent<Image>();
            progress->decText = CreateUIObject("label", &bar->transform())->AddComponent<Text>();
            fills[i] = fill;
            barStars[i] = star;
        }
        panel->ProgressGroup = bars;
        GameObject* row = CreateUIObject("starGroup", p, {300, 100});
        for (int i = 0; i < 3; ++i) {
            GameObject* star = CreateUIObject("Star" + std::to_string(i), &row->transform());
            GameObject* flash = CreateUIObject("flash", &star->transform());
            GameObject* lit = CreateUIObject("lit", &star->transform());
            flash->SetActive(false);
            lit->SetActive(false);
            flashes[i] = flash;
            lits[i] = lit;
        }
        panel->starGroup = row;
        panel->startCoinPos = CreateUIObject("startCoinPos", p);
        // The coin target hangs under the root and not under the panel, unlike the start position.
        panel->targetCoinPos = CreateUIObject("targetCoinPos", root());
        panel->resultLevelText = CreateUIObject("resultLevelText", p)->AddComponent<Text>();
        panel->addCoinText = CreateUIObject("addCoinText", p)->AddComponent<Text>();
        panel->continueBtn = MakeButton("continueBtn", p, {0, -400}, {200, 80}, &clicks);
        panel->resetBtn = MakeButton("resetBtn", p, {0, -500}, {200, 80}, &clicks);
        panel->isMakePopsicle = true;
        // The panel keeps a pointer to the fixture's own level, so level has to outlive the
        // panel's use of it.
        panel->levelData = &level;
        // Joins name and value with a space so that an event can be compared as one string:
        // "um_get_star Level_4_2" is level 4 finished with two stars.
        panel->sendEvent = [this](const std::string& name, const std::string& value) {
            events.push_back(name + " " + value);
        };
        // One tick passes before any test body, so OnInit is called on a panel the engine has
        // already updated.
        engine->Tick();
    }

    // Game time in whole ticks.
    void RunFor(float seconds) { engine->RunTicks(static_cast<int>(seconds / Time::kTickSeconds + 0.5f)); }

    LevelData level;
    ResultPanelUI* panel = nullptr;
    Image* fills[3] = {};
    GameObject* barStars[3] = {};
    GameObject* flashes[3] = {};
    GameObject* lits[3] = {};
    std::vector<std::string> events;
    int clicks = 0;
};

TEST_F(ResultPanelUITest, BarsFillInTurnAndStarsLightOverTime) {
    KeyValueStore& store = Store::Get();
    store.SetInt(G::GAME_LEVEL, 4);
    store.SetInt(G::GAME_COIN, 50);
    store.SetInt(G::GAME_RESULT_MODEL, 1);
    // One right taste out of the two in "1,2" gives the taste bar its target of 0.5 and no star.
    store.SetInt(G::Game_RESULT_TASTE, 1);
    store.SetInt(G::GAME_RESULT_STAR, 1);
    // A score of zero is flawless handling: it fills bar 2 and raises the stored stars from one to
    // two.
    store.SetFloat(G::GAME_CUR_CUIPI_SCORE, 0.0f);
    // Fixes the coin draw so that a failure can be repeated; the checks below still accept any
    // draw in the range.
    Random::Seed(3);

    panel->OnInit();
    // Bars start empty whatever the scene left in them; the buttons wait for the bars.
    for (Image* fill : fills) EXPECT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_FALSE(panel->continueBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel->resetBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel->startCoinPos->activeSelf());
    EXPECT_EQ(panel->resultLevelText->text, L::_("Level") + "4");
    EXPECT_EQ(fills[2]->transform().parent()->gameObject()->GetComponent<ProgressController>()->decText->text,
              L::_("DIP"));

    // The handling star makes two; both bar stars for shape and handling show at once.
    EXPECT_EQ(store.GetInt(G::GAME_RESULT_STAR), 2);
    EXPECT_TRUE(barStars[0]->activeSelf());
    EXPECT_FALSE(barStars[1]->activeSelf());
    EXPECT_TRUE(barStars[2]->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"um_get_star Level_4_2"});
    ASSERT_EQ(SDKManager::designEvents().size(), 1u);

    int paid = panel->coinNum;
    // Two stars multiply a single draw of 10 to 19, so the pay is an even number from 20 to 38.
    EXPECT_GE(paid, 20);
    EXPECT_LE(paid, 38);
    EXPECT_EQ(paid % 2, 0);
    // The coins are in the store as soon as OnInit returns, so the payment does not depend on the
    // animation running to its end.
    EXPECT_EQ(store.GetInt(G::GAME_COIN), 50 + paid);
    EXPECT_EQ(panel->addCoinText->text, std::to_string(paid));

    RunFor(0.3f);
    EXPECT_EQ(fills[0]->fillAmount(), 0.0f);  // still in the 0.5 s delay
    // A star of the upper row flashes first and its lit picture follows: at 0.3 s only the flash
    // is on, at 0.75 s the lit one is too.
    EXPECT_TRUE(flashes[0]->activeSelf());
    EXPECT_FALSE(lits[0]->activeSelf());

    RunFor(0.45f);  // 0.75 s: bar 0 half way, bar 1 not started
    EXPECT_GT(fills[0]->fillAmount(), 0.0f);
    EXPECT_LT(fills[0]->fillAmount(), 1.0f);
    EXPECT_EQ(fills[1]->fillAmount(), 0.0f);
    EXPECT_TRUE(lits[0]->activeSelf());
    EXPECT_TRUE(flashes[1]->activeSelf());

    RunFor(0.5f);  // 1.25 s
    EXPECT_FLOAT_EQ(fills[0]->fillAmount(), 1.0f);
    EXPECT_GT(fills[1]->fillAmount(), 0.0f);
    EXPECT_TRUE(lits[1]->activeSelf());
    // Only two stars were earned, so the third place never flashes or lights, which the end of the
    // test checks again.
    EXPECT_FALSE(flashes[2]->activeSelf());

    RunFor(0.85f);  // 2.1 s: all bars done, buttons 0.2 s later
    EXPECT_FLOAT_EQ(fills[1]->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(fills[2]->fillAmount(), 1.0f);
    EXPECT_FALSE(panel->continueBtn->gameObject()->activeSelf());

    // The clock is now at 2.4 s, past the point near 2.2 s where the buttons appear. The reset
    // button stays hidden here even so.
    RunFor(0.3f);
    EXPECT_TRUE(panel->continueBtn->gameObject()->activeSelf());
    EXPECT_TRUE(panel->startCoinPos->activeSelf());
    EXPECT_FALSE(panel->resetBtn->gameObject()->activeSelf());
    EXPECT_FALSE(flashes[2]->activeSelf());
    EXPECT_FALSE(lits[2]->activeSelf());
}

TEST_F(ResultPanelUITest, NoStarStillPaysTen) {
    KeyValueStore& store = Store::Get();
    store.SetInt(G::GAME_RESULT_STAR, 0);
    // Any score other than zero loses the handling star, so the total stays at zero and the flat
    // ten is paid instead of a draw. The same number leaves bar 2 at 1 - 0.5 = 0.5.
    store.SetFloat(G::GAME_CUR_CUIPI_SCORE, 0.5f);
    panel->OnInit();
    EXPECT_EQ(panel->coinNum, 10);
    EXPECT_EQ(store.GetInt(G::GAME_COIN), 10);
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(fills[2]->fillAmount(), 0.5f);
    for (GameObject* flash : flashes) EXPECT_FALSE(flash->activeSelf());
    EXPECT_TRUE(panel->continueBtn->gameObject()->activeSelf());
}

TEST_F(ResultPanelUITest, RewardLevelPaysMultipleAndRemembersRecord) {
    G::dc.gd->Init();
    auto* manage = GameObject::Create("RewardLevelManage")->AddComponent<RewardLevelManage>();
    RewardLevel reward;
    reward.id = 9;
    reward.multiple = 5;
    manage->isRewardLevel = true;
    // Only the address is handed over, so reward must stay alive while the panel uses it.
    manage->rewardLevel = &reward;
    KeyValueStore& store = Store::Get();
    store.SetInt(G::GAME_RESULT_STAR, 0);
    store.SetFloat(G::GAME_CUR_CUIPI_SCORE, 0.3f);
    panel->OnInit();
    // No star is worth ten, and the reward level multiplies it by 5. Storing 0.3 as the score
    // keeps the handling star from changing that base.
    EXPECT_EQ(panel->coinNum, 50);
    EXPECT_EQ(store.GetInt(G::GAME_COIN), 50);
    EXPECT_EQ(store.GetInt(G::GAME_REWARDLEVEL_ID), 9);
    EXPECT_EQ(panel->resultLevelText->text, L::_("REWARD"));
    EXPECT_EQ(panel->addCoinText->text, "50");
}

// Looks at direct children only, which is where the panel puts its coins. Inactive coins count
// too, so those still waiting for their start are included.
int CountCoins(Transform& canvas) {
    int n = 0;
    for (Transform* child : canvas.children())
        if (child->gameObject()->GetComponent<FlyCoin>()) ++n;
    return n;
}

TEST_F(ResultPanelUITest, CoinsFlyByLevelNumberThenCounterBumps) {
    // The coin needs both components here: FlyCoin is how it is found and RawImage holds the
    // uvRect checked below.
    Resources::RegisterTemplate("SpritePrefab/CoinRawImage", [] {
        GameObject* go = CreateUIObject("CoinRawImage", nullptr, {40, 40});
        go->AddComponent<RawImage>();
        go->AddComponent<FlyCoin>();
        return go;
    });
    G::dc.gd->userControl.twoStarNum = 12;
    // The count follows the level number, not the stars: level 2 picks twoStarNum, and 12 is above
    // the minimum of ten, so it is used unchanged.
    Store::Get().SetInt(G::GAME_LEVEL, 2);
    int bumps = 0;
    panel->setCoins = [&bumps] { ++bumps; };
    RectOf(*panel->startCoinPos)->SetAnchoredPosition({0, -300});
    RectOf(*panel->targetCoinPos)->SetAnchoredPosition({-300, 600});

    panel->SettingLevelReward();
    engine->Tick();
    ASSERT_EQ(CountCoins(*root()), 12);
    Vec3 start = panel->startCoinPos->transform().position();
    for (Transform* child : root()->children()) {
        auto* fly = child->gameObject()->GetComponent<FlyCoin>();
        if (!fly) continue;
        // All coins are created at once but stay inactive until their own start delay is over.
        EXPECT_FALSE(child->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(fly->duration, 0.8f);
        EXPECT_LE(std::abs(fly->startPos.x - start.x), fly->range);
        Vec4 uv = child->gameObject()->GetComponent<RawImage>()->uvRect;
        // Each coin shows one quarter of the texture, a cell half as wide as the whole that begins
        // at 0 or 0.5 on either axis.
        EXPECT_TRUE(uv.x == 0.0f || uv.x == 0.5f);
        EXPECT_TRUE(uv.y == 0.0f || uv.y == 0.5f);
        EXPECT_EQ(uv.z, 0.5f);
    }
    engine->RunSeconds(0.85f);
    EXPECT_EQ(bumps, 0);
    EXPECT_EQ(CountCoins(*root()), 12);
    engine->RunSeconds(0.1f);
    // One bump for the whole flight, not one per coin. It comes between 0.85 s and 0.95 s, while
    // later coins may still be in the air.
    EXPECT_EQ(bumps, 1);
    engine->RunSeconds(0.6f);  // latest start 0.4 s + 0.8 s flight + 0.2 s
    EXPECT_EQ(CountCoins(*root()), 0);
}

TEST_F(ResultPanelUITest, AtLeastTenCoinsFly) {
    // This coin has no RawImage, so spawning must also work without a picture to crop.
    Resources::RegisterTemplate("SpritePrefab/CoinRawImage", [] {
        GameObject* go = CreateUIObject("CoinRawImage", nullptr, {40, 40});
        go->AddComponent<FlyCoin>();
        return go;
    });
    Store::Get().SetInt(G::GAME_LEVEL, 0);
    // Level 0 picks zeroStarNum, and its 3 is raised to the minimum of ten.
    G::dc.gd->userControl.zeroStarNum = 3;
    panel->SettingLevelReward();
    EXPECT_EQ(CountCoins(*root()), 10);
}

}  // namespace
}  // namespace df
