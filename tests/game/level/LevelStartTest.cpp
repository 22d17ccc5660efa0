#include "game/data/L.h"
#include "game/ui/Toast.h"
#include "tests/game/level/PopsicleLevelKit.h"

namespace df::testing {
namespace {

using LevelStartTest = PopsicleLevelTest;

// Global level 21 is the first McFlurry of the shipped data, a line this build does not have: the
// level stays in Prepare, nothing answers a touch, and the player is told so instead of facing a
// still screen.
TEST_F(LevelStartTest, ALevelOfAFoodWithoutItsLineSaysSoAndStaysPut) {
    Store::Get().SetInt(G::GAME_LEVEL, 21);
    engine->LoadSceneNow("IndexScene");
    engine->RunSeconds(5.0f);
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->levelReady);
    EXPECT_EQ(gm->gp, GamePhase::Prepare);

    GameObject* toast = GameObject::Find("Toast");
    ASSERT_NE(toast, nullptr) << "the toast is up";
    auto* shown = toast->GetComponent<Toast>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->toastText);
    EXPECT_EQ(shown->toastText->text, L::_("COMING SOON"));

    Tap();
    engine->RunSeconds(1.0f);
    EXPECT_EQ(gm->gp, GamePhase::Prepare);
}

}  // namespace
}  // namespace df::testing
