/*
 * Drives the real level scene through its tap panel and checks what the player would see, press
 * and be paid. A typical test writes the level, coins or language into the store, loads the scene,
 * runs the clock until the guest has arrived, and then taps buttons by name or calls the panel
 * directly. Results are read back from widgets, the store, the game phase or the analytics events.
 * The order matters: store values that shape the scene go in before the load, and timed checks
 * depend on how many seconds have been run since it.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/FrameServices.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "game/data/RewardLevelManage.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/ChurnSliderController.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/ResultPanelUI.h"
#include "game/ui/UnlockPanel.h"
#include "game/world/GameScene.h"
#include "tests/game/level/LevelPanelKit.h"

namespace df::testing {
namespace {

// Counted from the load, which is why the reward test subtracts it from a later moment to get the
// remaining wait.
constexpr float kGuestArrives = 4.1f;  // the panel shows when the guest has walked in

// Null counts as not active, so a missing widget fails an EXPECT_TRUE instead of crashing, but it
// also satisfies an EXPECT_FALSE. A widget under a hidden parent is not active either, even when
// its own flag is on.
bool Active(GameObject* go) {
    return go && go->activeInHierarchy();
}
// Same rule for widgets the panel holds as components: the state tested is that of the object they
// sit on.
bool Active(Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

// --- Level start ---

struct UpgradeCase {
    // Becomes the suffix of the generated test name, so it must be unique and made only of
    // characters GoogleTest accepts there, which excludes spaces and dashes.
    const char* name;
    int level;
    const char* stored;  // "NoShowUpGradeBtn" before the level
    int coins;
    bool buttons;  // upgrade and shop buttons shown
    bool tips;     // the affordable-upgrade marker
};

class UpgradeButtonTest : public LevelPanelTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Each case fills the store first, since the scene is built from it, and only then waits for the
// guest. The same checks serve all cases; the expected booleans come from the table below.
TEST_P(UpgradeButtonTest, TheUpgradeAndShopButtonsWaitForTheSecondLevelAndTheMarkerFollowsTheCoins) {
    const UpgradeCase& c = GetParam();
    store().SetInt(G::GAME_LEVEL, c.level);
    store().SetInt(G::GAME_COIN, c.coins);
    // Looks at the first character only: an empty string means the key is left unwritten, as
    // opposed to being written as empty.
    if (*c.stored) store().SetString(G::NO_SHOW_UPGRADE_BTN, c.stored);
    Load();
    Run(kGuestArrives);
    ASSERT_TRUE(Active(&panel())) << "the panel shows once the guest has arrived";
    // Expected in every case, including one where the key was not there before: reaching this
    // point of a level is enough to have it stored.
    EXPECT_EQ(store().GetString(G::NO_SHOW_UPGRADE_BTN, ""), "show");
    EXPECT_EQ(Active(panel().GoUpgradeBtn), c.buttons);
    EXPECT_EQ(Active(panel().ShopButton), c.buttons);
    // The marker's expected value only has meaning while the upgrade button is shown, so cases
    // without the buttons skip it.
    if (c.buttons) {
        EXPECT_EQ(Active(panel().TipsImg), c.tips);
    }
    EXPECT_TRUE(Shown("HoldToOpen"));
    EXPECT_TRUE(Shown("ResetBtn"));
}

// The two second-level cases sit on either side of the marker's price: 299 coins leave it off and
// 300 turn it on. The first-level case has 5000 coins and still expects no buttons, so it is not
// money that holds them back.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeButtonTest,
                         ::testing::Values(UpgradeCase{"FirstEver", 1, "", 5000, false, false},
                                           UpgradeCase{"SecondPoor", 2, "show", 299, true, false},
                                           UpgradeCase{"SecondRich", 2, "show", 300, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPanelTest, TheLabelsShowTheLevelAndTheCoinCount) {
    store().SetString(G::LANG, "en");
    store().SetInt(G::GAME_LEVEL, 3);
    store().SetInt(G::GAME_COIN, 1500);
    Load();
    // The word comes from the language table and the number is appended, so the language is fixed
    // above before the load.
    EXPECT_EQ(panel().levelText->text, L::_("LEVEL") + "3");
    // From a thousand up the count is shortened: 1500 reads as 1.50 thousands with two decimals.
    EXPECT_EQ(panel().coinsText->text, "1.50K");
    // The prompt's words are on the first child, not on the HoldToOpen object itself; reordering
    // its children would break this lookup.
    EXPECT_EQ(panel().HoldToOpen->transform().GetChild(0)->gameObject()->GetComponent<Text>()->text,
              "TAP TO PLAY");
    EXPECT_FALSE(panel().gameObject()->activeSelf()) << "hidden until the guest arrives";
}

// --- Reward level ---

TEST_F(LevelPanelTest, ARewardLevelStartsFromItsPanelAndOffersTheSkipAfterSixAndAHalfSeconds) {
    store().SetString(G::LANG, "en");
    store().SetInt(G::GAME_LEVEL, 14);  // the first reward record's level
    store().SetString(G::NO_SHOW_UPGRADE_BTN, "show");
    Load();
    // An ASSERT, because every later check presumes the reward variant of the level.
    ASSERT_TRUE(RewardLevelManage::_instance->isRewardLevel);
    EXPECT_EQ(panel().levelText->text, "REWARD");
    EXPECT_FALSE(panel().HoldToOpen->activeSelf());
    const Text* badge = panel().VipImage->transform().GetChild(0)->gameObject()->GetComponent<Text>();
    EXPECT_EQ(badge->text, "x3");

    Run(kGuestArrives);
    EXPECT_TRUE(Shown("rewardPanel"));
    EXPECT_TRUE(Shown("StartGame"));
    EXPECT_FALSE(Shown("GoUpgradeBtn"));
    EXPECT_FALSE(Shown("ShopButton"));
    EXPECT_FALSE(Shown("ResetBtn"));
    EXPECT_FALSE(Shown("HoldToOpen"));
    // Brings the clock to 6.4 seconds after the load, just short of the 6.5 at which the skip
    // appears.
    Run(6.4f - kGuestArrives);
    EXPECT_FALSE(Shown("skipIt"));

    // The reward panel takes the taps: one on it does not start the level.
    Tap({375.0f, 900.0f});
    EXPECT_EQ(gm().gp, GamePhase::StartOpenMould);
    // Takes the clock to a little over 6.6 seconds, past the 6.5 mark, so together with the check
    // before the tap the moment is pinned to a narrow window.
    Run(0.2f);
    EXPECT_TRUE(Shown("skipIt"));

    // Skipping leaves the reward level: the scene reloads at the same level number, its record spent.
    Click("skipIt");
    engine->Tick();
    // The fallback of 1 differs from the expected 14, so a lost key cannot pass for an unchanged
    // level. The next line works the same way, with 0 against 1.
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 14);
    EXPECT_EQ(store().GetInt(G::GAME_REWARDLEVEL_ID, 0), 1);
    EXPECT_FALSE(RewardLevelManage::_instance->isRewardLevel);
}

// Unlike the next test, this one neither attaches the frame services nor initialises the ads, so
// the start button has no video to play. The phase must stay where it was.
TEST_F(LevelPanelTest, WithoutAVideoTheRewardLevelKeepsItsPanelAndSaysSo) {
    store().SetInt(G::GAME_LEVEL, 14);
    store().SetString(G::LANG, "en");
    Load();
    Run(kGuestArrives);
    Click("StartGame");
    EXPECT_TRUE(Shown("rewardPanel"));
    EXPECT_EQ(gm().gp, GamePhase::StartOpenMould);
    EXPECT_TRUE(Shown("Toast"));
}

TEST_F(LevelPanelTest, AWatchedVideoStartsTheRewardLevel) {
    // The services and the ads must be up, with a tick to settle, before the start button is
    // tapped; otherwise the tap ends in the toast of the test above.
    AttachFrameServices(*engine);
    SDKManager::InitAds();
    engine->Tick();
    store().SetInt(G::GAME_LEVEL, 14);
    Load();
    Run(kGuestArrives);
    Click("StartGame");
    ASSERT_TRUE(AdNetwork::Get().IsShowing());
    EXPECT_TRUE(Shown("rewardPanel")) << "the level waits for the end of the video";
    // Ends the video by hand. Panel and phase are checked one tick later, so the level starts from
    // the end of the video and not from the tap.
    AdNetwork::Get().CloseNow(true);
    engine->Tick();
    EXPECT_FALSE(Shown("rewardPanel"));
    EXPECT_EQ(gm().gp, GamePhase::ChooseModel) << "the same start as the tap on an ordinary level";
}

// --- The panel's own buttons ---

TEST_F(LevelPanelTest, TheRetryButtonReloadsTheLevelAsARetryAndTheSettingsButtonOpensTheWindow) {
    store().SetInt(G::GAME_LEVEL, 2);
    Load();
    Run(kGuestArrives);
    EXPECT_FALSE(Shown("SettingPanelObj"));
    Click("SettingBtn");
    EXPECT_TRUE(Shown("SettingPanelObj"));
    Click("CloseBtnOnClick");
    EXPECT_FALSE(Shown("SettingPanelObj"));

    // The handle turns false once its object is destroyed. Comparing raw pointers would not prove
    // a rebuild, since a new manager could be given the old address.
    Handle<GameManager> before(GameManager::instance);
    Click("ResetBtn");
    engine->Tick();
    EXPECT_FALSE(before) << "the scene was built again";
    EXPECT_EQ(store().GetInt(G::GAME_RESET, 0), 1);
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 0), 2);
    // Far less than the 4.1 seconds a guest needs, so reaching the opening phase here shows that
    // the walk-in did not run.
    Run(0.7f);
    EXPECT_EQ(gm().gp, GamePhase::StartOpenMould) << "a retry skips the walk-in";
    // The retry mark is used once: it was 1 right after the reload and is 0 now. The fallback of 1
    // makes a merely missing key fail.
    EXPECT_EQ(store().GetInt(G::GAME_RESET, 1), 0);
}

TEST_F(LevelPanelTest, AChosenRowsButtonsPlayTheirLeaveAnimationAndHide) {
    Load();
    Run(kGuestArrives);
    panel().ModelButtons->SetActive(true);
    // What the mould choice does: every button of the row plays its animation.
    for (Transform* button : panel().ModelButtons->transform().children())
        button->gameObject()->GetComponent<Animator>()->SetEnabled(true);
    // Two samples bracket the animation: at 0.1 seconds the button is still shown, and at 0.5
    // seconds all of them must have hidden themselves.
    Run(0.1f);
    EXPECT_TRUE(Shown("ModelButtons_0"));
    Run(0.4f);
    for (Transform* button : panel().ModelButtons->transform().children()) {
        EXPECT_FALSE(button->gameObject()->activeSelf());
        // The animator has to switch itself off too, not just hide its object, because the row is
        // activated again later.
        EXPECT_FALSE(button->gameObject()->GetComponent<Animator>()->enabled());
        // The taste row is shown again for the next pour: its buttons come back whole.
        button->gameObject()->SetActive(true);
        // Being active is not enough: anything the animation left behind that blocks a click would
        // fail here.
        EXPECT_TRUE(InterfaceLookup::IsReadyForClick(*button->gameObject())) << button->gameObject()->name();
    }
}

TEST_F(LevelPanelTest, TheRowHopLiftsEachButtonThenDropsAndFadesIt) {
    Load();
    Transform& row = panel().EmitterButtons->transform();
    // The first button's height serves as the baseline for the whole row, so the checks below rely
    // on the buttons starting level with each other.
    const float y = row.GetChild(0)->localPosition().y;
    panel().ClickButtonAni(row);
    Run(1.0f);
    // One second in is the top of the hop, 10 above the start. The tolerance is wide because the
    // sample may fall a tick beside the peak.
    EXPECT_NEAR(row.GetChild(0)->localPosition().y, y + 10, 0.5f);
    // At 2.05 seconds the drop is over: each button rests 20 below its start, which is 30 below
    // the peak, and is fully transparent.
    Run(1.05f);
    for (Transform* button : row.children()) {
        EXPECT_NEAR(button->localPosition().y, y - 20, 1e-3f);
        EXPECT_NEAR(button->gameObject()->GetComponent<Image>()->color.a, 0.0f, 1e-3f);
    }
}

TEST_F(LevelPanelTest, AFailedOpeningOffersTheRetryOverTheMask) {
    store().SetInt(G::GAME_LEVEL, 2);
    Load();
    Run(kGuestArrives);
    // Calls the failure directly instead of playing a bad opening, so only the panel's reaction is
    // under test.
    GameScene::instance->OpenMouldFail();
    EXPECT_TRUE(Shown("failPanel"));
    EXPECT_TRUE(Shown("mask"));
    Handle<GameManager> before(GameManager::instance);
    Click("failRetryBtn");
    engine->Tick();
    EXPECT_FALSE(before) << "the level was loaded again";
    EXPECT_EQ(store().GetInt(G::GAME_RESET, 0), 1);
}

TEST_F(LevelPanelTest, APerfectPourReplaysThePerfectTitleInsteadOfShowingItsOwn) {
    Load();
    Run(kGuestArrives);
    GameObject* title = Instantiate("SpritePrefab/CelebrationText", &panel().transform());
    ASSERT_NE(title, nullptr);
    // 85 is a value that counts as perfect: the fresh title hides itself and the scene's shared
    // perfectFx pops in its place.
    title->GetComponent<CelebrationController>()->CreatPictureByValue(85);
    EXPECT_FALSE(title->activeSelf());
    ASSERT_TRUE(Shown("perfectFx"));
    // Sampled at 0.4 seconds, when the pop is at about full size, and again at 1.6 seconds, when
    // it must be gone.
    Run(0.4f);
    EXPECT_NEAR(InterfaceLookup::Find("perfectFx")->transform().localScale().x, 1.0f, 0.05f);
    Run(1.2f);
    EXPECT_FALSE(Shown("perfectFx")) << "it hides itself when its pop is over";

    GameObject* again = Instantiate("SpritePrefab/CelebrationText", &panel().transform());
    again->GetComponent<CelebrationController>()->CreatPictureByValue(85);
    EXPECT_TRUE(Shown("perfectFx")) << "and shows again for the next perfect";
}

// --- Next-step buttons ---

TEST_F(LevelPanelTest, ASecondPopOfTheNextButtonCutsTheFirstShortAndStartsFromWhereItWas) {
    Load();
    Run(kGuestArrives);
    Transform& button = panel().toNextBtn->transform();
    EXPECT_FLOAT_EQ(button.localScale().x, 0.0f);
    EXPECT_FALSE(panel().toNextBtn->gameObject()->activeSelf());

    panel().toNext(true);
    // Stops the first pop partway, so the second starts from a scale that is neither 0 nor 1.
    Run(0.3f);
    const float midway = button.localScale().x;
    EXPECT_GT(midway, 0.4f);
    EXPECT_LT(midway, 1.2f);
    panel().toNext(true);
    // At 0.5 seconds the second pop is at its peak of 1.2, while 0.8 seconds have passed since the
    // first. If both tweens ran on, the older one would pull the scale towards 1 and miss the 0.02
    // tolerance.
    Run(0.5f);
    // The first tween would be on its way back to 1 by now; the second has just reached the top.
    EXPECT_NEAR(button.localScale().x, 1.2f, 0.02f);
    EXPECT_FALSE(panel().HoldToOpen->activeSelf()) << "the next button replaces the hold prompt";
    Run(0.55f);
    EXPECT_NEAR(button.localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(InterfaceLookup::IsReadyForClick(*panel().toNextBtn->gameObject()));

    panel().toNext(false);
    Run(0.55f);
    EXPECT_NEAR(button.localScale().x, 0.0f, 1e-3f);
    EXPECT_TRUE(panel().toNextBtn->gameObject()->activeSelf()) << "shrunk, not hidden";
    // Holds in either of two ways: the name lookup no longer finds the button, or it finds it but
    // a button of zero size is not ready for a click.
    EXPECT_FALSE(Shown("toNextBtn") && InterfaceLookup::IsReadyForClick(*panel().toNextBtn->gameObject()));
}

TEST_F(LevelPanelTest, TheShakeButtonSlidesInOnlyWhenItIsAway) {
    Load();
    Transform& shake = panel().toShakeBtn->transform();
    // The resting place the panel remembers. The button starts 200 to the right of it, so each
    // position is checked against this value and not against the starting one.
    const float home = panel().shakeBtnOriginPos.x;
    EXPECT_FLOAT_EQ(shake.localPosition().x, home + 200.0f);
    panel().toShake(true);
    Run(0.55f);
    EXPECT_NEAR(shake.localPosition().x, home, 1e-3f);
    panel().toShake(false);
    Run(0.55f);
    EXPECT_NEAR(shake.localPosition().x, home + 200.0f, 1e-3f);
    // 200 to the right is off a portrait screen, not off a 3:4 one: away, it hides.
    EXPECT_FALSE(shake.gameObject()->activeSelf());
    // Called back while it slides away, it comes home and stays.
    panel().toShake(true);
    Run(0.55f);
    panel().toShake(false);
    // Interrupts the slide at 0.2 seconds, before it can finish. The hide that belongs to its end
    // must then not fire, or the button would vanish after coming home.
    Run(0.2f);
    panel().toShake(true);
    Run(0.55f);
    EXPECT_NEAR(shake.localPosition().x, home, 1e-3f);
    EXPECT_TRUE(shake.gameObject()->activeSelf());
}

// --- Result and unlock ---

TEST_F(LevelPanelTest, TheResultFadesInAndItsContinueLeadsThroughTheUnlockPanelToTheNextLevel) {
    store().SetString(G::LANG, "en");
    store().SetInt(G::GAME_LEVEL, 2);
    store().SetInt(G::GAME_COIN, 100);
    Load();
    Run(kGuestArrives);
    // No pour is played here, so the star and the mould of the result are written by hand before
    // the panel opens.
    store().SetInt(G::GAME_RESULT_STAR, 1);
    store().SetInt(G::GAME_RESULT_MODEL, 1);
    panel().OnResult();

    auto* fade = panel().results->GetComponent<CanvasGroup>();
    EXPECT_TRUE(Active(panel().results));
    EXPECT_TRUE(Active(panel().mask));
    EXPECT_FALSE(Active(panel().targetFoodBg));
    EXPECT_TRUE(Active(panel().Coin));
    // Half opacity at half a second, and full opacity by 2.5 seconds in the next sample.
    Run(0.5f);
    EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
    EXPECT_FALSE(Shown("continueBtn")) << "the bars fill first";
    Run(2.0f);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
    // Continue has not been tapped yet, so the reward does not depend on the player pressing it.
    EXPECT_GT(store().GetInt(G::GAME_COIN, 0), 100) << "the coins are paid when the panel opens";

    bool starEvent = false;
    for (const AnalyticsEvent& e : Analytics::Get().events()) starEvent |= e.name == "um_get_star";
    EXPECT_TRUE(starEvent);

    Click("continueBtn");
    // The stored coins are already final; only the label counts up. After a second its text must
    // equal the formatted store value.
    Run(1.0f);
    EXPECT_EQ(panel().coinsText->text, G::FormatNum(store().GetInt(G::GAME_COIN, 0)))
        << "the counter caught up";
    Run(0.2f);
    ASSERT_TRUE(Shown("unlockPanel"));
    EXPECT_FALSE(Active(panel().results)) << "the unlock panel replaces the result";
    EXPECT_EQ(store().GetInt(G::UNLOCK_DEGREE, 0), 1);
    EXPECT_EQ(store().GetInt("LastLevel", 0), 2);
    Run(2.0f);
    // The label may be null; an empty string then fails the expectation below instead of crashing
    // the test.
    const std::string percent = UnlockPanel::_instance->unlockDegreeText
                                    ? UnlockPanel::_instance->unlockDegreeText->text
                                    : std::string();
    EXPECT_FALSE(percent.empty());

    ASSERT_TRUE(Shown("nextButton") || Shown("ContinueButton"));
    // Scripts click buttons by name: no two may share one (the strip's nodes are pictures).
    for (const std::string& name : InterfaceLookup::DuplicateNames()) {
        EXPECT_EQ(InterfaceLookup::Find(name)->GetComponent<Button>(), nullptr)
            << "two buttons named " << name;
    }
    // Either button may be the one offered, and both must lead to the next level.
    Click(Shown("nextButton") ? "nextButton" : "ContinueButton");
    engine->Tick();
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 0), 3);
    EXPECT_EQ(engine->activeScene(), "IndexScene");
    EXPECT_FALSE(GameManager::instance->tapPanel->results->activeSelf()) << "a fresh panel";
}

// --- Rows ---

TEST_F(LevelPanelTest, TheMouldRowShowsTheLevelsMouldByTheNameTheChoiceReadsBack) {
    Load();
    Run(kGuestArrives);
    panel().ModelButtons->SetActive(true);
    // Moulds are looked up by the pair of food and model id; the result supplies the name and the
    // id that the row is compared with.
    const ModelBase* own = G::dc.gd->foodModelsDict.Get({TargetFood::Popsicle, gm().levelData.modelId});
    ASSERT_NE(own, nullptr);
    bool offered = false;
    // The level's mould may be in any of the three slots. The slot that shows its name must also
    // have its id stored under the key ending in that slot's index.
    for (int i = 0; i < 3; ++i) {
        const std::string name = panel().GetSpriteName(panel().ModelButtons->transform(), i);
        EXPECT_FALSE(name.empty());
        if (name == own->modelName) {
            offered = true;
            EXPECT_EQ(store().GetInt(G::GAME_MODEL_ID + std::to_string(i), 0), own->id);
        }
    }
    EXPECT_TRUE(offered);
    InterfaceScriptTargets targets;
    std::string why;
    EXPECT_TRUE(targets.Pickable("ModelButtons", own->modelName, &why)) << why;
}

TEST_F(LevelPanelTest, TheTasteRowAndTheGaugeShowTheStepsTaste) {
    Load();
    Run(kGuestArrives);
    // Prepares the step before the row is shown; the target taste is read from the store only
    // after this call.
    panel().InitPopsicleUI(0);
    panel().EmitterButtons->SetActive(true);
    const std::string target = store().GetString(G::GMAE_CUR_TASTE_WATER, "");
    ASSERT_FALSE(target.empty());
    InterfaceScriptTargets targets;
    std::string why;
    EXPECT_TRUE(targets.Pickable("EmitterButtons", target, &why)) << why;
    // A non-zero alpha shows that each of the three slots received a colour.
    for (int i = 0; i < 3; ++i) EXPECT_GT(gm().emitterColors[static_cast<std::size_t>(i)].a, 0.0f);

    panel().TasteTipsGroupShow(true);
    panel().SettingTasteTipIcon("SpritePrefab/Taste/" + target);
    panel().SettingTastTipFillValue(0.4f);
    EXPECT_FLOAT_EQ(panel().GetTasteTipsFillValue(), 0.4f);
    EXPECT_TRUE(Shown("tasteTipsGroup"));
}

// --- Texts ---

// Every text the canvas shows in English comes from the tables, and the same widget shows the
// table's Chinese in Chinese.
std::map<std::string, std::string> CanvasTexts() {
    // Keyed by object name, so when several objects share a name the last one walked wins. The
    // walk does not test whether an object is active, so texts on hidden objects it reaches count
    // too.
    std::map<std::string, std::string> texts;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        std::vector<Text*> found;
        // Held in a std::function because the lambda calls itself for the children.
        std::function<void(Transform&)> walk = [&](Transform& t) {
            if (auto* text = t.gameObject()->GetComponent<Text>(); text && !text->text.empty())
                texts[text->gameObject()->name()] = text->text;
            for (Transform* c : t.children()) walk(*c);
        };
        walk(canvas->transform());
    }
    return texts;
}

Json Table(const std::string& code) {
    return Json::parse(*Resources::LoadText("data/languages/" + code));
}

TEST_F(LevelPanelTest, EveryTextOfTheCanvasIsInBothLanguages) {
    const Json en = Table("en"), cn = Table("cn");
    std::map<std::string, std::string> keyOfEnglish;
    // Turned round, from English text to key, because the screen gives only the text. If two keys
    // have the same English, the later one is kept.
    for (auto it = en.begin(); it != en.end(); ++it) keyOfEnglish[it.value().get<std::string>()] = it.key();

    store().SetString(G::LANG, "en");
    Load();
    panel().shouCuiPiOperate();  // a prompt the steps write later
    const auto english = CanvasTexts();
    // The language key is changed first, then the table is reset and the scene is built again, so
    // that the widgets are written anew. The prompt is repeated as well, so both maps hold it.
    store().SetString(G::LANG, "cn");
    L::Reset();
    engine->LoadSceneNow("IndexScene");
    engine->Tick();
    panel().shouCuiPiOperate();
    const auto chinese = CanvasTexts();

    int checked = 0;
    for (const auto& [object, text] : english) {
        // Trailing digits are cut so that a label built from a table text and a number still
        // matches: the level label loses its number and leaves the table's word.
        std::string words = text;
        while (!words.empty() && std::isdigit(static_cast<unsigned char>(words.back()))) words.pop_back();
        const bool hasLetters = std::any_of(
            words.begin(), words.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // The badge "x3" has become "x" by now, which is no table text.
        if (!hasLetters || words == "x") continue;  // numbers, the badge
        auto key = keyOfEnglish.find(words);
        ASSERT_NE(key, keyOfEnglish.end()) << object << " shows \"" << text << "\", which is no table text";
        ASSERT_TRUE(cn.contains(key->second)) << key->second;
        ASSERT_TRUE(chinese.count(object)) << object;
        // Only the beginning is compared, cut to the table text's length, because the Chinese
        // label may carry a number after it too.
        EXPECT_EQ(chinese.at(object).substr(0, cn[key->second].get<std::string>().size()),
                  cn[key->second].get<std::string>())
            << object;
        ++checked;
    }
    // Keeps the loop from passing by skipping nearly everything.
    EXPECT_GT(checked, 20) << "the panel's fixed texts were written";
}

// --- Where the buttons are ---

TEST_F(LevelPanelTest, EveryButtonSitsOnTheScreenWhereATapReachesIt) {
    Load();
    Run(kGuestArrives);
    TapPanel& p = panel();
    // Everything the player presses, shown one group at a time as the steps would.
    std::vector<std::vector<GameObject*>> groups = {
        {p.SettingBtn, p.ResetBtn},
        {p.ModelButtons},
        {p.EmitterButtons},
        {p.GlassButtons},
        {p.SpoonButtons},
        {p.toNextBtn->gameObject()},
        {p.toAddSeasoningBtn->gameObject()},
        {p.toAddCuiPiBtn->gameObject()},
        {p.toShakeBtn->gameObject()},
        {p.results},
        {p.failPanel},
    };
    for (auto& group : groups) {
        for (GameObject* go : group) {
            // Some widgets rest hidden or at zero scale, as the next button does before its first
            // pop, so each is put into its shown state by hand.
            go->SetActive(true);
            go->transform().SetLocalScale(Vec3(1.0f));
        }
        // Away, this button is parked 200 to the right of its place, so it is put home before
        // being measured.
        if (group.front() == p.toShakeBtn->gameObject())
            p.toShakeBtn->transform().SetLocalPosition(p.shakeBtnOriginPos);
        // Continue normally waits for the result bars to fill; here it is turned on directly.
        if (group.front() == p.results)
            p.results->GetComponent<ResultPanelUI>()->continueBtn->gameObject()->SetActive(true);
        // Brings the layout up to date after the changes above, before any centre is read.
        Canvas::ForceUpdateCanvases();
        std::vector<GameObject*> buttons;
        for (GameObject* go : group) {
            std::function<void(Transform&)> walk = [&](Transform& t) {
                if (t.gameObject()->activeInHierarchy() && t.gameObject()->GetComponent<Button>())
                    buttons.push_back(t.gameObject());
                for (Transform* c : t.children()) walk(*c);
            };
            walk(go->transform());
        }
        // Without this, a group in which no button was found would pass untested.
        ASSERT_FALSE(buttons.empty());
        for (GameObject* button : buttons) {
            const Vec2 c = InterfaceLookup::Centre(*button);
            EXPECT_TRUE(c.x > 0 && c.x < 750 && c.y > 0 && c.y < 1334) << button->name();
            // Asks what a finger at the button's centre would touch, so anything drawn over the
            // button is caught.
            Graphic* hit = CanvasWalker::Raycast(c);
            ASSERT_NE(hit, nullptr) << button->name();
            bool own = false;
            // The graphic hit may be a label or picture inside the button, so its parents are
            // climbed too; reaching the button at any height counts as a hit on it.
            for (Transform* t = &hit->transform(); t; t = t->parent()) own |= t->gameObject() == button;
            EXPECT_TRUE(own) << button->name() << " is covered by " << hit->gameObject()->name();
        }
        // Hidden again so that this group cannot cover the buttons of the next one.
        for (GameObject* go : group) go->SetActive(false);
    }
    EXPECT_TRUE(InterfaceLookup::DuplicateNames().empty());
}

// On a tall phone the rows, the step buttons and the freeze timer keep the reference screen's
// distance from the bottom edge, where the thumb reaches, instead of floating at mid-height; the top
// bar keeps its distance from the top edge.
TEST_F(LevelPanelTest, OnATallScreenTheThumbsWidgetsKeepToTheBottomAndTheTopBarToTheTop) {
    Load();
    Run(kGuestArrives);
    TapPanel& p = panel();
    struct Part {
        GameObject* object;
        bool bottom;
    };
    // The tips' words are measured, not their plates: the words must ride on them. The decoration
    // tip keeps to the top: the spoon step's close camera fills the lower half with the cup.
    const Part parts[] = {{p.ModelButtons, true},
                          {p.EmitterButtons, true},
                          {p.modelTips->gameObject(), true},
                          {p.glassTips->gameObject(), true},
                          {p.toNextBtn->gameObject(), true},
                          {p.OpenMouldSliderParent, true},
                          {p.churnSliderController->timeTiao->gameObject(), true},
                          {p.decorateSliderController->frontGoodTiao->gameObject(), true},
                          {p.decorateSliderController->jiantou->gameObject(), true},
                          {p.SettingBtn, false},
                          {p.decorationTipBg->gameObject(), false}};
    // Every parent up to the panel is shown at full scale as well, since one shrunken parent would
    // move the measured centre. The panel itself is left alone.
    for (const Part& part : parts) {
        for (Transform* t = &part.object->transform(); t && t != &p.transform(); t = t->parent()) {
            t->gameObject()->SetActive(true);
            t->SetLocalScale(Vec3(1.0f));
        }
    }
    // Distance from the near edge in reference units (screen y runs up).
    auto fromEdge = [](const Part& part) {
        // The smaller ratio is the canvas scale. On 1080 by 2340 the ratios are 1.44 and about
        // 1.75, so 1.44 applies and the screen is 1625 units high instead of 1334.
        const float scale = std::min(Screen::width() / 750.0f, Screen::height() / 1334.0f);
        const float y = InterfaceLookup::Centre(*part.object).y;
        // A bottom widget 300 units up on the reference screen must therefore sit 432 pixels up on
        // the tall one. Tied to the middle, it would have risen by half of the extra 291 units,
        // about 145, far beyond the tolerance of 1.
        return (part.bottom ? y : Screen::height() - y) / scale;
    };
    std::vector<float> reference;
    // All distances are taken before the resize, while the scale is still 1.
    for (const Part& part : parts) reference.push_back(fromEdge(part));
    Screen::SetSize(1080, 2340);
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        SCOPED_TRACE(parts[i].object->name());
        EXPECT_LT(reference[i], 1334.0f / 2.0f) << "on the reference screen it is in its edge's half already";
        EXPECT_NEAR(fromEdge(parts[i]), reference[i], 1.0f);
    }
    // The screen size is shared state that outlives the test, so it is put back.
    Screen::SetSize(750, 1334);
}

}  // namespace
}  // namespace df::testing
