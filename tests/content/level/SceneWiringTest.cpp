// Every part of the level scene fills the references it declares: a reference a builder forgets is
// named here, with its part, instead of making a step silently do nothing in play.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/level/LevelScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/ui/ResultPanelUI.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "tests/GameContentTest.h"

namespace df {
namespace {

// Each test gets a newly built scene, so a test may empty references without affecting the next
// one.
class SceneWiringTest : public testing::GameContentTest {
  protected:
    void SetUp() override {
        // Set before the engine and the scene are built, so anything laid out by screen size sees
        // the same portrait size in every run.
        Screen::SetSize(750, 1334);
        GameContentTest::SetUp();
        engine->LoadSceneNow("IndexScene");
    }

    // Puts each name on its own line of the failure message.
    static std::string Listed(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += "\n  " + name;
        return text;
    }
};

TEST_F(SceneWiringTest, TheBuiltLevelSceneFillsEveryReferenceItsPartsDeclare) {
    const LevelScene level = FindLevelScene();
    const std::vector<std::string> missing = MissingSceneReferences(level);
    EXPECT_TRUE(missing.empty()) << "left empty by the level scene's builders:" << Listed(missing);
    // A set that declares nothing could never report anything missing, so an empty list here would
    // make the check above pass for no reason.
    for (auto references : {IndexSceneReferences(), PopsicleSetReferences(), SeasoningSetReferences(),
                            DipSetReferences(), SnapperBakeSetReferences(), McFlurrySetReferences(),
                            LevelCanvasReferences()})
        EXPECT_FALSE(references.empty());
}

TEST_F(SceneWiringTest, AnEmptyReferenceIsNamedWithItsPart) {
    const LevelScene level = FindLevelScene();
    // Starts from a complete scene, so each name found later comes from the resets below.
    ASSERT_TRUE(MissingSceneReferences(level).empty());
    // The level is const, but its pointers lead to the live objects, so these resets change the
    // scene itself.
    level.gm->mainCamera.reset();
    level.scene->mould.reset();
    level.scene->mouldController->bottom.reset();  // read through another reference
    level.gm->milkMat.reset();  // and the normal-map component no longer shares it
    level.gm->seasoningContainer.reset();
    level.scene->g1.reset();
    level.panel->toNextBtn.reset();
    level.panel->results->GetComponent<ResultPanelUI>()->continueBtn.reset();
    // Eight resets give nine names, because milkMat is reported both for GameManager and for the
    // component that takes its normal map from it. The comparison covers the order too, which goes
    // set by set.
    const std::vector<std::string> expected = {"IndexScene: GameManager.mainCamera",
                                               "PopsicleSet: GameScene.mould",
                                               "PopsicleSet: MouldController.bottom",
                                               "PopsicleSet: GameManager.milkMat",
                                               "PopsicleSet: TargetPopsicleNormalTextureAdd.milkNormal",
                                               "SeasoningSet: GameManager.seasoningContainer",
                                               "DipSet: GameScene.g1",
                                               "LevelCanvas: TapPanel.toNextBtn",
                                               "LevelCanvas: ResultPanelUI.continueBtn"};
    EXPECT_EQ(MissingSceneReferences(level), expected);
}

// With no TapPanel its own references cannot be read, so the one entry stands for all of them.
TEST_F(SceneWiringTest, AMissingControllerIsNamedInsteadOfTheReferencesReadThroughIt) {
    LevelScene level = FindLevelScene();
    // Empties only the local copy; the scene stays whole, and looking it up again gives the panel
    // back.
    level.panel = nullptr;
    EXPECT_EQ(MissingSceneReferences(level), std::vector<std::string>{"LevelCanvas: TapPanel"});
    level = FindLevelScene();
    // This time the scene's own reference is emptied, so a new lookup has to come back without the
    // panel and report the same single name.
    level.gm->tapPanel.reset();
    EXPECT_EQ(MissingSceneReferences(FindLevelScene()), std::vector<std::string>{"LevelCanvas: TapPanel"});
}

}  // namespace
}  // namespace df
