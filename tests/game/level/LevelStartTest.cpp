#include "game/data/L.h"
#include "game/ui/Toast.h"
#include "tests/game/level/PopsicleLevelKit.h"

namespace df::testing {
namespace {

using LevelStartTest = PopsicleLevelTest;

// Global level 21 is the first McFlurry of the shipped data: with its line in the build it starts as
// every level does, with no "COMING SOON" toast, and a touch opens its tastes.
TEST_F(LevelStartTest, TheFirstMcFlurryLevelStartsAndOpensItsTastes) {
    Store::Get().SetInt(G::GAME_LEVEL, 21);
    engine->LoadSceneNow("IndexScene");
    engine->RunSeconds(5.0f);
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->levelReady);
    EXPECT_EQ(gm->curTargetFood, TargetFood::McFlurry);
    EXPECT_EQ(gm->gp, GamePhase::StartOpenMould);
    GameObject* toast = GameObject::Find("Toast");
    if (toast) {
        auto* shown = toast->GetComponent<Toast>();
        EXPECT_FALSE(shown && shown->toastText && shown->toastText->text == L::_("COMING SOON"));
    }
    Tap();
    engine->RunSeconds(1.0f);
    EXPECT_EQ(gm->gp, GamePhase::ChooseModel);
    EXPECT_TRUE(gm->tapPanel->EmitterButtons->activeSelf()) << "no moulds: the taste row is up";
}

}  // namespace
}  // namespace df::testing
