// The scene upgrades on the shipped scene and data, through the real input path: the upgrade view, the
// price face, buying with exactly enough coins, the free upgrade after the online time, the last one.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/level/GameManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "game/world/UpgradeBtnControl.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

constexpr const char* kOpenView = "until StartOpenMould 10\nclick GoUpgradeBtn\nwait 1.2\n";

class UpgradeScenario : public ScenarioTest {
  protected:
    // Level 3 with the buttons shown and these values stored.
    void BeginWith(std::vector<std::pair<std::string, StoreValue>> values, AdMode ads = AdMode::Rewarding) {
        SessionOptions options;
        options.ads = ads;
        options.storeValues = {{G::GAME_LEVEL, 3}, {G::NO_SHOW_UPGRADE_BTN, std::string("show")}};
        for (auto& v : values) options.storeValues.push_back(std::move(v));
        Begin(std::move(options));
    }
    static UpgradeBtnControl* Button() {
        GameManager* gm = GameManager::instance;
        return gm && gm->tapPanel ? gm->tapPanel->UpgradeControl() : nullptr;
    }
    static std::vector<std::string> Items() {
        std::vector<std::string> names;
        if (GameScene* scene = GameScene::instance; scene && scene->itemsParent)
            for (Transform* child : scene->itemsParent->children()) names.push_back(child->gameObject()->name());
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// Exactly the price: the upgrade is bought and leaves no coin; its item comes, the money interstitial
// follows half a second later, and the button shows the next upgrade's price, greyed.
TEST_F(UpgradeScenario, ExactlyEnoughCoinsBuyTheNextUpgrade) {
    BeginWith({{G::GAME_COIN, 300}});
    ASSERT_EQ(PlayScript(kOpenView), 0) << failure;
    ASSERT_EQ(GameSession::Phase(), "GamePhase_Prepare") << "the level waits while the view is open";
    UpgradeBtnControl* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ubs, UpgradeBtnTag::enable);
    EXPECT_EQ(button->coinEnableText->text, "300");
    EXPECT_EQ(Items(), (std::vector<std::string>{"Counter(Clone)", "Shelf(Clone)", "TableLamp(Clone)"}));
    ASSERT_EQ(PlayScript("click UpgradeCotrol\nwait 1.5\n"), 0) << failure;
    EXPECT_EQ(store().GetInt(G::GAME_COIN, -1), 0);
    EXPECT_EQ(store().GetInt(G::SCENE_UPGRADE, 0), 3);
    EXPECT_TRUE(Has(Items(), "FlowerPot(Clone)"));
    EXPECT_EQ(GameScene::instance->itemsParent->gameObject()->name(), "Upgrade Lv2");
    EXPECT_EQ(EventValues("um_upgrade_scene"), std::vector<std::string>{"2_300"});
    EXPECT_EQ(EventValues("um_get_interstitial").back(), "Level_3-plmt_money_upgrade");
    EXPECT_EQ(button->ubs, UpgradeBtnTag::disable);
    EXPECT_EQ(button->coinDisableText->text, "600");
    // Leaving the view: the leave interstitial, the camera back where it was, and the level's start.
    const Vec3 before = GameManager::instance->camPos;
    ASSERT_EQ(PlayScript("click CancelBtn\n"), 0) << failure;
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 3.0));
    EXPECT_EQ(EventValues("um_get_interstitial").back(), "Level_3-plmt_beach_return");
    EXPECT_LT(glm::length(GameManager::instance->mainCamera->transform().position() - before), 1e-3f);
    // The next level builds the item bought.
    session->engine().LoadScene("IndexScene");
    session->RunSeconds(0.1);
    EXPECT_TRUE(Has(Items(), "FlowerPot(Clone)"));
}

// A price of 1,600 reads "1.60K"; too few coins grey it, and pressing it buys nothing.
TEST_F(UpgradeScenario, TooFewCoinsGreyThePriceAndBuyNothing) {
    BeginWith({{G::GAME_COIN, 1599}, {G::SCENE_UPGRADE, 5}});
    ASSERT_EQ(PlayScript(kOpenView), 0) << failure;
    UpgradeBtnControl* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ubs, UpgradeBtnTag::disable);
    EXPECT_EQ(button->coinDisableText->text, "1.60K");
    EXPECT_FALSE(button->coinEnable->activeSelf());
    EXPECT_FALSE(InterfaceLookup::Find("TipsImg") != nullptr) << "no mark: the coins do not cover it";
    ASSERT_EQ(PlayScript("click UpgradeCotrol\nwait 0.5\n"), 0) << failure;
    EXPECT_EQ(store().GetInt(G::GAME_COIN, 0), 1599);
    EXPECT_EQ(store().GetInt(G::SCENE_UPGRADE, 0), 5);
}

// Past the online time the free upgrade is offered for a video beside the greyed price; watched, it is
// applied a second later and the online time starts again. The last upgrade is never free.
TEST_F(UpgradeScenario, TheFreeUpgradeAfterTheOnlineTime) {
    BeginWith({{G::UPGRADE_ONLINE_TIME, 181.0f}});
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    session->Tick();
    EXPECT_TRUE(InterfaceLookup::Find("TipsImg")) << "the mark shows the free offer";
    ASSERT_EQ(PlayScript("click GoUpgradeBtn\nwait 1.2\n"), 0) << failure;
    UpgradeBtnControl* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ubs, UpgradeBtnTag::free);
    EXPECT_EQ(button->bgImg->spriteName(), "btn_upgrade_free_en");
    GameObject* copy = GameObject::Find(UpgradeBtnControl::kDisabledCopy);
    ASSERT_NE(copy, nullptr) << "the greyed price beside the offer";
    session->RunSeconds(1.0);
    int copies = 0;
    for (Transform* child : copy->transform().parent()->children())
        copies += child->gameObject()->name() == UpgradeBtnControl::kDisabledCopy;
    EXPECT_EQ(copies, 1);
    ASSERT_EQ(PlayScript("click UpgradeCotrol\nwait 2.5\n"), 0) << failure;
    EXPECT_EQ(store().GetInt(G::SCENE_UPGRADE, 0), 3);
    EXPECT_EQ(store().GetInt(G::GAME_COIN, 0), 0) << "free";
    EXPECT_LT(GameManager::instance->onlineTimer, 3.0f);
    EXPECT_EQ(EventValues("um_upgrade_scene"), std::vector<std::string>{"2_0"});
    EXPECT_EQ(GameObject::Find(UpgradeBtnControl::kDisabledCopy), nullptr);

    GameManager::instance->onlineTimer = 500;
    store().SetInt(G::SCENE_UPGRADE, 6);
    EXPECT_FALSE(GameManager::instance->IsAddUpgradeAdds()) << "the last upgrade";
    store().SetInt(G::SCENE_UPGRADE, 5);
    EXPECT_TRUE(GameManager::instance->IsAddUpgradeAdds());
}

// With ads off the online time stands still, but a time already past the mark still gives the upgrade,
// at once and without a video.
TEST_F(UpgradeScenario, WithAdsOffTheTimeStandsStillAndAnEarnedFreeUpgradeNeedsNoVideo) {
    BeginWith({{G::UPGRADE_ONLINE_TIME, 181.0f}});
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    G::dc.gd->adsConfig.masterSwitch = 0;
    GameManager* gm = GameManager::instance;
    gm->onlineTimer = 100;
    session->RunSeconds(2.0);
    EXPECT_FLOAT_EQ(gm->onlineTimer, 100.0f);
    gm->onlineTimer = 181;
    ASSERT_EQ(PlayScript("click GoUpgradeBtn\nwait 1.2\nclick UpgradeCotrol\nwait 0.3\n"), 0) << failure;
    EXPECT_EQ(store().GetInt(G::SCENE_UPGRADE, 0), 3);
    EXPECT_EQ(gm->onlineTimer, 0.0f);
    EXPECT_TRUE(EventValues("um_get_reward").empty());
}

// Replaced items go: the pendant lamp takes the table lamp's place.
TEST_F(UpgradeScenario, AnUpgradeReplacesTheItemsItNames) {
    BeginWith({{G::GAME_COIN, 1000}, {G::SCENE_UPGRADE, 4}});
    ASSERT_EQ(PlayScript(kOpenView), 0) << failure;
    ASSERT_TRUE(Has(Items(), "TableLamp(Clone)"));
    ASSERT_EQ(PlayScript("click UpgradeCotrol\nwait 0.5\n"), 0) << failure;
    EXPECT_FALSE(Has(Items(), "TableLamp(Clone)"));
    EXPECT_TRUE(Has(Items(), "PendantLamp(Clone)"));
    EXPECT_EQ(GameScene::instance->ItemNameList,
              (std::vector<std::string>{"Counter", "Shelf", "FlowerPot", "WallClock", "Poster", "PendantLamp"}));
}

// The online time adds up over the levels played with ads on and is kept in the store.
TEST_F(UpgradeScenario, TheOnlineTimeAddsUpOverLevels) {
    BeginWith({});
    ASSERT_EQ(Autoplay({.levels = 2, .shopEvery = 0}), AutoPlayer::Status::Done) << failure;
    const float online = store().GetFloat(G::UPGRADE_ONLINE_TIME, 0);
    EXPECT_GT(online, 40.0f);
    EXPECT_LT(online, session->time());
}

}  // namespace
}  // namespace df::testing
