/*
 * Drives the rating prompt through a small hand-built scene and the engine's own input and time.
 * IsDisplayPanel decides whether to ask and returns true when it does; the prompt object turns
 * active at once and its inner panel follows after a delay. Either button closes the prompt, and
 * the answer is remembered, so the next call returns false even at the same level.
 */
#include "engine/core/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/RateGame.h"
#include "tests/game/services/ServicesTestKit.h"

namespace df::testing {
namespace {

class RateGameTest : public SdkServicesTest {
  protected:
    void SetUp() override {
        SdkServicesTest::SetUp();
        // The base SetUp creates new game data, so these settings have to come after it or they
        // would be lost.
        G::dc.gd->rateGame.masterSwitch = 1;
        G::dc.gd->rateGame.displayLevels = {5, 12};
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* prompt = CreateUIObject("RateGame", &canvas->transform(), Vec2(750, 1334));
        GameObject* panel = CreateUIObject("rateGame", &prompt->transform(), Vec2(500, 400));
        cancel = MakeButton("CancelBtnOnClick", panel, Vec2(-120, -100));
        rate = MakeButton("GoRateGameBtnOnClick", panel, Vec2(120, -100));
        rateGame = prompt->AddComponent<RateGame>();
        rateGame->rateGame = panel;
        cancel->onClick.AddListener([this] { rateGame->CancelBtnOnClick(); });
        rate->onClick.AddListener([this] { rateGame->GoRateGameBtnOnClick(); });
        // The prompt waits hidden until it is asked for.
        prompt->SetActive(false);
        engine->Tick();
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 position) {
        GameObject* go = CreateUIObject(name, &parent->transform(), Vec2(200, 100));
        go->AddComponent<Image>();
        RectOf(*go)->SetAnchoredPosition(position);
        return go->AddComponent<Button>();
    }
    // A finger tap on the centre of a button, through the engine's input.
    void Tap(Button* button) {
        // The prompt and panel have no offset, so the centre of the 750 by 1334 screen is the
        // origin of the button positions: cancel at (-120, -100) is tapped at (255, 567). Press
        // and release go in separate frames.
        const Vec2 centre = Vec2(375, 667) + Vec2(RectOf(*button->gameObject())->anchoredPosition());
        engine->input().Push({PointerEventKind::TouchDown, centre, 0});
        engine->Tick();
        engine->input().Push({PointerEventKind::TouchUp, centre, 0});
        engine->Tick();
    }
    GameObject* prompt() { return rateGame->gameObject(); }
    GameObject* panel() { return rateGame->rateGame.get(); }

    RateGame* rateGame = nullptr;
    Button* cancel = nullptr;
    Button* rate = nullptr;
};

TEST_F(RateGameTest, AListedLevelHoldsTheFirstPressAndPopsThePromptInAfterHalfASecond) {
    store().SetInt(G::GAME_LEVEL, 5);
    EXPECT_TRUE(rateGame->IsDisplayPanel());
    EXPECT_TRUE(prompt()->activeSelf());
    // activeSelf ignores parents, so the panel is switched off itself and not merely hidden by the
    // prompt.
    EXPECT_FALSE(panel()->activeSelf());
    Run(0.4f);
    EXPECT_FALSE(panel()->activeSelf());
    // The total is now 0.6 seconds, past the half-second delay; the next full second lets the
    // scale settle at 1.
    Run(0.2f);
    EXPECT_TRUE(panel()->activeSelf());
    Run(1.0f);
    EXPECT_NEAR(panel()->transform().localScale().x, 1.0f, 1e-4f);

    Tap(cancel);
    EXPECT_FALSE(prompt()->activeSelf());
    EXPECT_FALSE(rateGame->isShow);
    EXPECT_FALSE(rateGame->IsDisplayPanel()) << "the second press moves on";
}

TEST_F(RateGameTest, RatingOpensTheStorePageAndAnswersThePrompt) {
    store().SetInt(G::GAME_LEVEL, 12);
    ASSERT_TRUE(rateGame->IsDisplayPanel());
    Run(1.0f);
    Tap(rate);
    // The cast to a reference throws if another opener is installed; the base SetUp installs the
    // recording one.
    auto& opener = dynamic_cast<RecordingUrlOpener&>(UrlOpener::Get());
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.dessertfactory.game"});
    EXPECT_FALSE(prompt()->activeSelf());
    EXPECT_FALSE(rateGame->IsDisplayPanel());
}

TEST_F(RateGameTest, AsksOnlyAtTheListedLevelsWithTheSwitchOn) {
    struct Case {
        int masterSwitch;
        int level;
        bool asks;
    };
    for (Case c :
         {Case{1, 5, true}, Case{1, 6, false}, Case{1, 1, false}, Case{0, 5, false}, Case{0, 12, false}}) {
        // Each case needs an unanswered prompt, so the scene is rebuilt. Tearing down first keeps
        // the calls paired with the framework's own SetUp before the body and TearDown after it.
        // SetUp also replaces the store and sets the switch to 1, so the case's values go in
        // afterwards.
        TearDown();
        SetUp();
        G::dc.gd->rateGame.masterSwitch = c.masterSwitch;
        store().SetInt(G::GAME_LEVEL, c.level);
        EXPECT_EQ(rateGame->IsDisplayPanel(), c.asks) << c.masterSwitch << " " << c.level;
        EXPECT_EQ(prompt()->activeSelf(), c.asks);
    }
}

TEST_F(RateGameTest, AnAnswerBeforeThePanelPopsInKeepsItAway) {
    store().SetInt(G::GAME_LEVEL, 5);
    ASSERT_TRUE(rateGame->IsDisplayPanel());
    // The handler is called directly because the panel that holds the buttons is not yet active.
    // Running one second passes the moment when the pending pop-in would have shown it.
    rateGame->CancelBtnOnClick();
    Run(1.0f);
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_FALSE(prompt()->activeSelf());
}

}  // namespace
}  // namespace df::testing
