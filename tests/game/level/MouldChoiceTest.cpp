// The mould choice on the real level scene: the first tap, the mould buttons and their scoring.

#include "PopsicleLevelKit.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"

namespace df::testing {
namespace {

using MouldChoiceTest = PopsicleLevelTest;

TEST_F(MouldChoiceTest, TheFirstTapOpensTheMouldAndTurnsTheHolderToTheCamera) {
    LoadLevel(1);
    // Read before the tap that starts the camera moving, so the later checks compare a
    // displacement and do not depend on where the scene places the camera.
    const Vec3 cameraStart = gm->mainCamera->transform().position();
    StartLevel();
    // StartLevel has already run 0.5 s, so about 0.9 s have passed since the tap and both 0.8 s
    // moves are over before the poses are read.
    Run(0.4f);  // the camera and the lid take 0.8 s
    EXPECT_EQ(gm->gp, GamePhase::ChooseModel);
    EXPECT_TRUE(gm->isWinking) << "the mould choice has opened";
    EXPECT_NEAR(scene->mouldController->transform().localEulerAngles().y, 0.0f, 0.5f);
    const Quat lid = scene->mouldController->lid->transform().localRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(lid, QuatFromEuler(Vec3(-120, 0, 0)))), 0.9999f) << "the lid is open";
    const Vec3 moved = gm->mainCamera->transform().position() - cameraStart;
    EXPECT_NEAR(moved.y, -1.2f, 1e-3f);
    EXPECT_NEAR(moved.z, -2.88f, 1e-3f);
    EXPECT_TRUE(gm->EnterSoildColorPlane->activeSelf()) << "plain background for the close-up";
}

struct MouldCase {
    const char* what;
    int level;
    int pickedId;
    // Both are read from the store after the pick: 1 and 1 for the level's own mould, 0 and 0 for
    // another one.
    int stars, resultModel;
    // The ending of the um_choose_model event's value, as in "Level_3_False" when mould 80 is
    // picked on level 3.
    const char* status;
    int curLevelData;  // the level record the chosen mould plays as
    // The pour positions and the pour times must both have this length, since they are read with
    // one region index.
    int regions;
};

class MouldPickTest : public MouldChoiceTest, public ::testing::WithParamInterface<MouldCase> {};

TEST_P(MouldPickTest, ScoresTheChoiceAndLaysOutTheChosenMould) {
    const MouldCase& c = GetParam();
    LoadLevel(c.level);
    StartLevel();
    // The picked mould sits on the middle button between two others that no case picks, so a
    // handler that read the wrong button would store 30 and fail the id check.
    OfferMoulds({30, c.pickedId, 30});
    PickMould(1);

    EXPECT_EQ(Int(G::GAME_RESULT_STAR), c.stars);
    EXPECT_EQ(Int(G::GAME_RESULT_MODEL), c.resultModel);
    EXPECT_EQ(Int(G::GAME_MODEL_CUR_ID), c.pickedId);
    EXPECT_EQ(Int(G::GAME_CUR_LEVEL_DATA), c.curLevelData);
    const ModelBase* model = G::dc.gd->foodModelsDict.Get({TargetFood::Popsicle, c.pickedId});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Store::Get().GetString(G::GAME_MODEL_NAME, ""), model->modelName);
    EXPECT_TRUE(Sent("um_choose_model", "Level_" + std::to_string(c.level) + "_" + c.status));

    ASSERT_NE(gm->modelObj, nullptr);
    EXPECT_EQ(gm->modelObj->transform().parent(), &scene->mouldController->transform());
    EXPECT_NEAR(gm->modelObj->transform().localScale().x, 1.0f, 1e-4f) << "grown to full size";
    ASSERT_NE(gm->modelController, nullptr);
    EXPECT_EQ(static_cast<int>(gm->emitterPosXZ.size()), c.regions);
    EXPECT_EQ(static_cast<int>(gm->EmitterTimes.size()), c.regions);
    // The taste order is one that a level using this mould asks for.
    const std::string order = Store::Get().GetString(G::GAME_CUR_TASTE, "");
    bool known = false;
    // Several level records can use the same mould, so a match with one of them is enough.
    for (auto& [id, level] : G::dc.gd->levelDatasDict)
        known |= level->modelId == c.pickedId && level->tasteOrder == order;
    EXPECT_TRUE(known) << order;
    // The first region's highlight is lit once the taste buttons are up.
    ASSERT_NE(gm->curGaoLiang, nullptr);
    EXPECT_TRUE(gm->curGaoLiang->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Moulds, MouldPickTest,
                         ::testing::Values(MouldCase{"the level's own mould", 1, 10, 1, 1, "True", 1, 1},
                                           MouldCase{"the level's own two-region mould", 3, 40, 1, 1, "True",
                                                     3, 2},
                                           // Mould 80 is played as the last level record that uses it.
                                           MouldCase{"another mould", 3, 80, 0, 0, "False", 32, 3}),
                         [](const auto& info) {
                             // Test names cannot hold the spaces and apostrophes of these texts,
                             // so short ones are built: Own0, Own1 and Other. They must also be
                             // unique, so a second case starting with "another" would need a
                             // different name here.
                             return std::string(info.param.what).find("another") == 0
                                        ? "Other"
                                        : "Own" + std::to_string(info.index);
                         });

TEST_F(MouldChoiceTest, OnlyTheFirstMouldButtonCounts) {
    LoadLevel(1);
    StartLevel();
    OfferMoulds({10, 20, 30});
    TapButton("ModelButtons", 0);
    // Button 1 holds mould 20, so a counted second press would show as a changed id below.
    gm->ChooseModelButtonOnClick(1);  // a second press reaching the handler before the row leaves
    Run(1.2f);
    EXPECT_EQ(Int(G::GAME_MODEL_CUR_ID), 10);
    EXPECT_EQ(Int(G::GAME_RESULT_STAR), 1);
    // One ModelController under the holder shows that the second press did not build another mould
    // beside the first.
    EXPECT_EQ(scene->mouldController->gameObject()->GetComponentsInChildren<ModelController>().size(), 1u);
}

// StartLevel is left out, so the phase is still StartOpenMould. The row is filled all the same, so
// the refusal cannot come from an empty offer.
TEST_F(MouldChoiceTest, ATapBeforeTheMouldButtonsChoosesNothing) {
    LoadLevel(1);
    OfferMoulds({10, 10, 10});
    gm->ChooseModelButtonOnClick(0);
    // Leaves time for a delayed mould to appear before its absence is checked.
    Run(1.0f);
    EXPECT_EQ(gm->modelObj, nullptr);
    EXPECT_EQ(gm->gp, GamePhase::StartOpenMould);
}

TEST(ModelLayout, RegionTypeZeroShowsTheFirstLayoutAndKeepsTheLastType) {
    Engine engine;
    GameObject* root = GameObject::Create("mould");
    auto* mc = root->AddComponent<ModelController>();
    mc->region0 = GameObject::Create("region0", &root->transform());
    mc->region1 = GameObject::Create("region1", &root->transform());
    mc->region2 = GameObject::Create("region2", &root->transform());
    // Type 2 goes first so that the call with 0 has both a shown layout to replace and a stored
    // type it must leave alone.
    mc->SetRegionType(2);
    mc->SetRegionType(0);
    EXPECT_TRUE(mc->region0->activeSelf());
    EXPECT_FALSE(mc->region2->activeSelf());
    EXPECT_EQ(mc->regionType, 2);
}

TEST(ModelLayout, AMalformedLayoutGivesNoRegionsAndSaysWhy) {
    Store::Install(std::make_unique<MemoryStore>());
    Engine engine;
    auto* mc = GameObject::Create("mould")->AddComponent<ModelController>();
    // Created before SetRegion runs, so that it catches the message, which must quote the bad
    // piece of the layout.
    LogCapture log;
    EXPECT_TRUE(mc->SetRegion("1;0.2:x;1.5;3;g1").empty());
    EXPECT_TRUE(log.Contains("0.2:x"));
}

TEST(ModelLayout, TheLoopPathWithoutPointsLeavesThePourerAndWithOnePointKeepsItsIndex) {
    Engine engine;
    auto* mc = GameObject::Create("mould")->AddComponent<ModelController>();
    Transform& pourer = GameObject::Create("pourer")->transform();
    pourer.SetPosition(Vec3(1, 2, 3));
    mc->MoveLoopPath(pourer);
    EXPECT_EQ(pourer.position(), Vec3(1, 2, 3));
    mc->movePathsArr = {Vec3(0, 2, 3)};
    // With a single point the index has nowhere to go but back to 0, and 600 frames give it many
    // chances to run past the end. The pourer starts at x = 1 and differs from the point in x
    // alone.
    for (int i = 0; i < 600; ++i) {
        engine.Tick();
        mc->MoveLoopPath(pourer);
    }
    EXPECT_EQ(mc->movePathIndex, 0);
    EXPECT_LT(pourer.position().x, 1.0f) << "it moved towards the point";
}

}  // namespace
}  // namespace df::testing
