/*
 * Exercises the unlock panel through taps and elapsed time, on a hand-built copy of its object
 * tree. The fixture stores a finished level, UnlockUI opens the panel and lets UnlockManage count
 * that level, and the tests then read the widgets, the store and the counters behind the nextLevel
 * and flyCoin callbacks. The derived fixture turns the order 2 item into a video item and adds the
 * ad services. The data and the manager have to exist before the panel opens.
 */
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/FrameServices.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Messages.h"
#include "game/services/SDKManager.h"
#include "game/ui/UnlockManage.h"
#include "game/ui/UnlockPanel.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

// Order 1 needs three levels; order 2 is free after one level; stage 2 has a turntable at level 5.
const char* kData = R"({
  "unlockGoods": [
    {"id": 1, "type": "PopsicleModel", "typeId": 1, "unlockOrder": 0, "levelNum": 1, "ad": 0},
    {"id": 2, "type": "PopsicleModel", "typeId": 3, "unlockOrder": 1, "levelNum": 3, "ad": 0, "name": "BEAR POP"},
    {"id": 3, "type": "PopsicleModel", "typeId": 5, "unlockOrder": 2, "levelNum": 1, "ad": 0, "name": "HEART POP"}],
  "levelDegrees": [
    {"stage": 1, "startLevel": 1, "endLevel": 3, "rewardLevel": [], "type": [], "id": []},
    {"stage": 2, "startLevel": 4, "endLevel": 8, "rewardLevel": [5], "type": ["Luck"], "id": [0]}]
})";

// Button centres relative to the middle of the screen. BuildPanel places the buttons with them and
// the tests tap kCentre plus the same values, so the two cannot drift apart. kVideoOffset is
// measured from the ad button's own position.
const Vec2 kNext{0, -400};
const Vec2 kNotAd{0, -500};
const Vec2 kAdContinue{200, -500};
const Vec2 kVideoOffset{0, 150};

class UnlockPanelTest : public UiTest {
  public:
    // The base set-up comes first because it provides the engine and the root used below; the data
    // is filled before UnlockManage is added, since the manager works on those records.
    void SetUp() override {
        UiTest::SetUp();
        Store::Install(std::make_unique<MemoryStore>());
        Resources::Clear();
        // Supplies the node for one level of the stage strip; the panel fills its box with these.
        Resources::RegisterTemplate("UnlockPrefab/UnlockLevel", [] {
            GameObject* node = CreateUIObject("UnlockLevel", nullptr, {40, 40});
            node->AddComponent<Image>();
            return node;
        });
        // Empty scenes are enough: the tests only compare which one is active after a move.
        engine->RegisterScene("LuckScene", [] {});
        engine->RegisterScene("IndexScene", [] {});
        G::dc.gd = std::make_unique<GameData>();
        from_json(Json::parse(kData), *G::dc.gd);
        G::dc.gd->Init();
        GameObject::Create("UnlockManage")->AddComponent<UnlockManage>();
        BuildPanel();
    }
    void TearDown() override {
        // The scene objects are torn down before the game data, so no manager or panel outlives
        // the records it works with.
        UiTest::TearDown();
        G::dc.gd.reset();
        Resources::Clear();
    }

    void BuildPanel() {
        // The panel is given no pointer to this object, yet it must hide it when it opens and
        // leave it alone when there is nothing to open.
        result = CreateUIObject("ResultPanel", root(), {750, 1334});
        GameObject* go = CreateUIObject("UnlockPanel", root(), {750, 1334});
        panel = go->AddComponent<UnlockPanel>();
        Transform* p = &go->transform();
        GameObject* locked = CreateUIObject("Locked", p, {750, 1334});
        panel->lockBgImage_lockPanel =
            MakeImage("lockBg", &locked->transform(), {0, 200}, {200, 200})->GetComponent<Image>();
        panel->unlockImage_lockPanel =
            MakeImage("unlockImage", &locked->transform(), {0, 200}, {200, 200})->GetComponent<Image>();
        panel->unlockDegreeText = CreateUIObject("degree", &locked->transform())->AddComponent<Text>();
        GameObject* box = CreateUIObject("box", &locked->transform(), {600, 60});
        // Starts at 10 so that a test can see the panel replace it.
        box->AddComponent<GridLayoutGroup>()->spacing = {10, 0};
        panel->box = box;
        panel->nextButton = MakeButton("nextButton", &locked->transform(), kNext, {200, 80}, &unused);
        GameObject* unlocked = CreateUIObject("Unlocked", p, {750, 1334});
        panel->unlock_bg = CreateUIObject("unlock_bg", &unlocked->transform());
        GameObject* picture = MakeImage("picture", &unlocked->transform(), {0, 200}, {200, 200});
        // Has to stay the first child of the picture, because Front() looks it up by index and the
        // earned view's fill is read from it.
        MakeImage("front", &picture->transform(), {0, 0}, {200, 200});
        panel->unlockImage_unlockPanel = picture->GetComponent<Image>();
        panel->unlockText = CreateUIObject("unlockText", &unlocked->transform())->AddComponent<Text>();
        GameObject* notAd = CreateUIObject("notAdButton", p, {200, 80});
        RectOf(*notAd)->SetAnchoredPosition(kNotAd);
        MakeButton("continue", &notAd->transform(), {0, 0}, {200, 80}, &unused);
        panel->notAdButton = notAd;
        GameObject* ad = CreateUIObject("adButton", p, {200, 80});
        RectOf(*ad)->SetAnchoredPosition(kAdContinue);
        MakeButton("ContinueButton", &ad->transform(), {0, 0}, {200, 80}, &unused);
        // A local copy is captured, not the fixture, so the listener stays tied to this panel even
        // when SetUp runs again and the member points to another.
        UnlockPanel* owner = panel;
        MakeButton("VideoButton", &ad->transform(), kVideoOffset, {200, 80}, &unused)
            ->onClick.AddListener([owner] { owner->LockAd(); });
        panel->adButton = ad;
        panel->light_gb = CreateUIObject("light_gb", p);
        panel->light_gb->SetActive(false);
        // The scene binds the continue buttons to ContinueOnClick.
        for (Button* b :
             {panel->nextButton.get(), notAd->transform().GetChild(0)->gameObject()->GetComponent<Button>(),
              ad->transform().Find("ContinueButton")->gameObject()->GetComponent<Button>()}) {
            UnlockPanel* target = panel;
            b->onClick.AddListener([target] { target->ContinueOnClick(); });
        }
        // The level flow moves on by loading the level scene again, unless the rating prompt holds it.
        panel->nextLevel = [this] {
            // Counted even when the move is held, so a test can tell a press that was held back
            // from one that never arrived.
            ++nextLevels;
            if (!holdNextLevel) engine->LoadScene("IndexScene");
        };
        panel->flyCoin = [this] { ++coinFlights; };
        // Starts hidden; opening it is the job of UnlockUI.
        go->SetActive(false);
    }
    // Finishes level `level`, presses the result panel's continue and lets the fill run out.
    void OpenAfterLevel(int level) {
        // Stored before UnlockUI, which counts whatever level it finds there.
        Store::Get().SetInt(G::GAME_LEVEL, level);
        panel->UnlockUI();
        // 3.3 s in all, enough for the animation to end, so the tests read final values and not a
        // half-run fill.
        engine->RunSeconds(1.0f + 0.8f + 1.5f);
    }
    Image* Front() {
        return panel->unlockImage_unlockPanel->transform().GetChild(0)->gameObject()->GetComponent<Image>();
    }

    UnlockPanel* panel = nullptr;
    GameObject* result = nullptr;
    // MakeButton asks for a counter, but no test reads this one; presses are judged by what the
    // callbacks count.
    int unused = 0, nextLevels = 0, coinFlights = 0;
    bool holdNextLevel = false;
};

TEST_F(UnlockPanelTest, LockedViewFillsToTheLevelsDoneAndContinues) {
    OpenAfterLevel(1);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(result->activeSelf());
    EXPECT_FALSE(panel->transform().Find("Unlocked")->gameObject()->activeSelf());
    // One of three levels done gives a fill of 1/3, shown as 33%.
    EXPECT_NEAR(panel->unlockImage_lockPanel->fillAmount(), 1.0f / 3, 0.02f);
    EXPECT_EQ(panel->unlockDegreeText->text, "33%");
    EXPECT_EQ(panel->unlockText->text, L::_("BEAR POP"));  // the name in the current language
    // Level 1 belongs to the stage from 1 to 3, hence three nodes and the wide spacing of 44 in
    // place of 10.
    EXPECT_EQ(panel->box->transform().childCount(), 3);
    EXPECT_EQ(panel->box->GetComponent<GridLayoutGroup>()->spacing, Vec2(44, 0));  // three nodes
    EXPECT_TRUE(panel->notAdButton->activeSelf());
    EXPECT_FALSE(panel->adButton->activeSelf());
    EXPECT_TRUE(panel->light_gb->activeSelf());
    Tap(kCentre + kNotAd);
    EXPECT_EQ(nextLevels, 1);
    // The coin flight comes from opening the panel and not from this tap: the next test sees one
    // without tapping.
    EXPECT_EQ(coinFlights, 1);
}

TEST_F(UnlockPanelTest, OpensOncePerLevelScene) {
    OpenAfterLevel(1);
    // The second call has to be ignored altogether; otherwise coins would fly twice or the same
    // level could be counted again.
    panel->UnlockUI();
    engine->RunSeconds(3.0f);
    EXPECT_EQ(coinFlights, 1);
    EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_DEGREE, 0), 1);
}

TEST_F(UnlockPanelTest, EarnedViewGrantsTheFreeItem) {
    Store::Get().SetInt(G::UNLOCK_ORDER, 1);
    // Two of three levels are already counted, and the last level is set to 2 so that level 3 is
    // taken as a new one: 2 + 1 = 3 earns the item.
    Store::Get().SetInt(G::UNLOCK_DEGREE, 2);
    Store::Get().SetInt("LastLevel", 2);
    OpenAfterLevel(3);
    EXPECT_TRUE(panel->unlock_bg->activeSelf());
    EXPECT_FALSE(panel->transform().Find("Locked")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Front()->fillAmount(), 1.0f);
    EXPECT_EQ(panel->unlockText->text, L::_("BEAR POP"));  // the name in the current language
    EXPECT_EQ(Store::Get().GetString(G::UNLOCK_IS, ""), "1,1,0,");
    EXPECT_TRUE(panel->notAdButton->activeSelf());
    Tap(kCentre + kNotAd);
    EXPECT_EQ(nextLevels, 1);
}

// A turntable level moves on as any level (so its number advances) and goes by the turntables; while
// the rating prompt holds the move, it stays.
TEST_F(UnlockPanelTest, ATurntableLevelContinuesToTheLuckSceneOnceTheMoveIsNotHeld) {
    OpenAfterLevel(5);
    // Set after opening, so only the continue press is held.
    holdNextLevel = true;
    Tap(kCentre + kNext);
    // The tick gives a requested scene change the chance to happen; without it the check that the
    // scene is not LuckScene would prove nothing.
    engine->Tick();
    EXPECT_EQ(nextLevels, 1);
    EXPECT_NE(engine->activeScene(), "LuckScene");
    holdNextLevel = false;
    Tap(kCentre + kNext);
    engine->Tick();
    EXPECT_EQ(nextLevels, 2);
    // The callback itself asks for IndexScene, so ending up in LuckScene shows that the panel
    // redirects the move on a turntable level.
    EXPECT_EQ(engine->activeScene(), "LuckScene");
}

TEST_F(UnlockPanelTest, NoPanelOutsideTheStages) {
    // Level 9 lies past the last stage, so the level flow moves on by itself, without a tap.
    OpenAfterLevel(9);
    EXPECT_EQ(nextLevels, 1);
    EXPECT_TRUE(result->activeSelf());
}

// The video item: owned only when the video is watched through; without a video nothing changes.
class UnlockVideoTest : public UnlockPanelTest {
  public:
    void SetUp() override {
        // Must run first, since the switch and the record changed below belong to the data it
        // loads.
        UnlockPanelTest::SetUp();
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        AdNetwork::Install(std::make_unique<AdNetwork>());
        Analytics::Install(std::make_unique<Analytics>());
        SDKManager::ResetForTests();
        AttachFrameServices(*engine);
        G::dc.gd->adsConfig.masterSwitch = G::MASTER_SWITCH_ON;
        // Item 3, free in kData, becomes a video item here, so the ordinary panel tests keep the
        // free one.
        G::dc.gd->unlockGoodsDict.Get(3)->ad = 1;
    }
    void TearDown() override {
        // The SDK state is static and would otherwise carry over into later tests; the asset root
        // is put back for the same reason.
        SDKManager::ResetForTests();
        Resources::SetAssetRoot("assets");
        UnlockPanelTest::TearDown();
    }
};

TEST_F(UnlockVideoTest, TheVideoButtonGrantsTheOfferedItemOnlyWhenWatched) {
    struct Case {
        AdMode mode;
        const char* flags;
        bool adButtonAfter;
    };
    const Case cases[] = {
        {AdMode::Rewarding, "1,0,1,", false},
        {AdMode::Skipping, "1,0,0,", true},  // closed early: still on offer
        {AdMode::Never, "1,0,0,", true},
    };
    for (const auto& c : cases) {
        // The framework has already run SetUp once, so each case first undoes the previous one and
        // builds a new engine, store and panel. The framework's own TearDown then matches the last
        // SetUp.
        TearDown();
        SetUp();
        // The mode is chosen before the ads are initialised, so the whole start-up already runs
        // under it.
        AdNetwork::Get().SetMode(c.mode);
        SDKManager::InitAds();
        engine->Tick();
        Store::Get().SetInt(G::UNLOCK_ORDER, 2);
        OpenAfterLevel(4);
        ASSERT_TRUE(panel->adButton->activeSelf());
        EXPECT_FALSE(panel->notAdButton->activeSelf());
        EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_ORDER, 1), 3);  // the sequence moves on either way
        LogCapture log;
        // The video button is a child of the ad button, so both offsets are added to reach it.
        Tap(kCentre + kAdContinue + kVideoOffset);
        engine->RunSeconds(1.5f);
        EXPECT_EQ(Store::Get().GetString(G::UNLOCK_IS, ""), c.flags) << static_cast<int>(c.mode);
        EXPECT_EQ(panel->adButton->activeSelf(), c.adButtonAfter) << static_cast<int>(c.mode);
        if (c.mode == AdMode::Never) {
            EXPECT_TRUE(log.Contains(Messages::NO_ADS));
        }
        // Once the item is owned, the plain continue button takes the place of the ad buttons; in
        // the other cases the offer stays up and can be tried again.
        if (c.mode == AdMode::Rewarding) {
            EXPECT_TRUE(panel->notAdButton->activeSelf());
        }
    }
}

}  // namespace
}  // namespace df::testing
