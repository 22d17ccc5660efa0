#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/MemoryStore.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/PhaseTable.h"

namespace df {
namespace {

using P = GamePhase;
using T = TouchPoll;

std::string Name(const PhaseStep& step) {
    return step ? step.name : "";
}

// What the game wants of each phase on a popsicle level: how it polls, and the step a touch start, a
// move (or resting finger) and an end run. The phases of the lines this build lacks poll as the game
// wants and run nothing yet.
struct Expected {
    P phase;
    T poll;
    const char* start;
    const char* move;
    const char* end;
};

const Expected kPopsicleRows[] = {
    {P::Prepare, T::IgnoreInterface, "", "", ""},
    {P::StartOpenMould, T::IgnoreInterface, "StartOpenMould", "", ""},
    {P::ChooseModel, T::IgnoreInterface, "", "", ""},
    {P::ChooseWater, T::IgnoreInterface, "", "", ""},
    {P::Waiting, T::IgnoreInterface, "", "", ""},
    {P::PourWater, T::AcceptInterface, "PourWaterStart", "PourWater", "PourWaterUp"},
    {P::MakeCurveConeIceCream, T::AcceptInterface, "", "", ""},
    {P::AddSeasoning, T::IgnoreInterface, "AddSeasoningStart", "AddSeasoningDone", "AddSeasoningUp"},
    {P::AddMcSeasoning, T::IgnoreInterface, "", "", ""},
    {P::McShaking, T::IgnoreInterface, "", "", ""},
    {P::McChooseGlass, T::IgnoreInterface, "", "", ""},
    {P::McChooseSpoon, T::None, "", "", ""},
    {P::McLocateSpoon, T::IgnoreInterface, "LocateSpoon", "", ""},
    {P::CloseMould, T::IgnoreInterface, "", "", ""},
    {P::Freezing, T::IgnoreInterface, "FreezeStart", "Freezing", "FreezingUp"},
    {P::InsertWood, T::IgnoreInterface, "", "", ""},
    {P::FinishOpenMould, T::None, "", "", ""},
    {P::AddCuiPi, T::AcceptInterface, "AddCuiPiStart", "AddCuiPi", "AddCuiPiUp"},
    {P::StartOpenSnapperBakeMould, T::None, "", "", ""},
    {P::SliceSnapperBake, T::None, "", "", ""},
};

TEST(PhaseTable, EveryPhaseOfAPopsicleLevelHasTheRowTheGameWants) {
    const FoodLine* line = FindFoodLine(TargetFood::Popsicle);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(std::size(kPopsicleRows), 20u);
    for (const Expected& want : kPopsicleRows) {
        SCOPED_TRACE(ToString(want.phase));
        const PhaseRow& row = PhaseTable::Row(line, want.phase);
        EXPECT_EQ(row.phase, want.phase);
        EXPECT_EQ(row.poll, want.poll);
        EXPECT_EQ(Name(row.start), want.start);
        EXPECT_EQ(Name(row.move), want.move);
        EXPECT_EQ(Name(row.end), want.end);
        // Only Freezing does work of its own every frame: the clock runs back while the finger is up.
        EXPECT_EQ(Name(row.frame), want.phase == P::Freezing ? "ReduceSnapperBakeTime" : "");
        EXPECT_FALSE(row.afterPoll);
    }
}

TEST(PhaseTable, TheLevelsRowsAreInPhaseOrderAndLeaveTheLinesPhasesToTheLines) {
    const auto rows = PhaseTable::LevelRows();
    ASSERT_EQ(rows.size(), 20u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(rows[i].phase), i);
    // Without the popsicle's rows the toppings and the dip do nothing, but still poll as they should.
    for (P phase : {P::AddSeasoning, P::AddCuiPi}) {
        const PhaseRow& row = PhaseTable::Row(nullptr, phase);
        EXPECT_FALSE(row.start || row.move || row.end) << ToString(phase);
    }
    // A line fills the touches of its phases; how a phase polls is the machine's, whichever line plays.
    const FoodLine& popsicle = PopsicleLine();
    for (const PhaseRow& row : popsicle.rows) {
        EXPECT_EQ(row.poll, rows[static_cast<std::size_t>(row.phase)].poll) << ToString(row.phase);
    }
}

TEST(PhaseTable, EveryFoodHasItsLine) {
    EXPECT_EQ(FindFoodLine(TargetFood::Popsicle), &PopsicleLine());
    EXPECT_EQ(FindFoodLine(TargetFood::SnapperBake), &TaiyakiLine());
    EXPECT_EQ(FindFoodLine(TargetFood::McFlurry), &McFlurryLine());
    EXPECT_EQ(FindFoodLine(TargetFood::ConeIceCream), &ConeLine());
    const FoodLine& line = PopsicleLine();
    EXPECT_TRUE(line.setUp && line.afterPour && line.release && line.handOver && line.showResult);
    // The taiyaki's fire dies down at each lift; its halves ride the plate, so it has no hand-over.
    const FoodLine& taiyaki = TaiyakiLine();
    EXPECT_TRUE(taiyaki.setUp && taiyaki.afterPour && taiyaki.release && taiyaki.lift && taiyaki.showResult);
    EXPECT_FALSE(taiyaki.handOver);
    const FoodLine& flurry = McFlurryLine();
    // No moulds and no freezing: its tastes open at once, and the pours turn the machine's lever.
    EXPECT_TRUE(flurry.setUp && flurry.openChoice && flurry.afterPour && flurry.showResult);
    EXPECT_FALSE(flurry.release);
    EXPECT_TRUE(flurry.pour.chosen && flurry.pour.start && flurry.pour.pouring && flurry.pour.end);
}

TEST(PhaseTable, TheMcFlurryBringsItsToppingAndStirringTouches) {
    const FoodLine* line = &McFlurryLine();
    const Expected rows[] = {
        {P::AddMcSeasoning, T::IgnoreInterface, "RayToSelectSeasoningBottle", "AddMcSeasoning", "AddMcSeasoningUp"},
        {P::McShaking, T::IgnoreInterface, "McShakingStart", "CameraShake", "McShakingUp"},
        {P::McLocateSpoon, T::IgnoreInterface, "LocateSpoon", "", ""},
        {P::McChooseSpoon, T::None, "", "", ""},
        {P::PourWater, T::AcceptInterface, "PourWaterStart", "PourWater", "PourWaterUp"},
    };
    for (const Expected& want : rows) {
        SCOPED_TRACE(ToString(want.phase));
        const PhaseRow& row = PhaseTable::Row(line, want.phase);
        EXPECT_EQ(row.poll, want.poll);
        EXPECT_EQ(Name(row.start), want.start);
        EXPECT_EQ(Name(row.move), want.move);
        EXPECT_EQ(Name(row.end), want.end);
    }
    // Its usual path, known to the machine; the popsicle's toppings and dip are not.
    const std::vector<std::pair<P, P>> known = {
        {P::ChooseModel, P::Waiting},       {P::Waiting, P::PourWater},       {P::PourWater, P::Waiting},
        {P::Waiting, P::AddMcSeasoning},    {P::AddMcSeasoning, P::Waiting}, {P::Waiting, P::McShaking},
        {P::McShaking, P::McChooseGlass},   {P::McChooseGlass, P::McChooseSpoon},
        {P::McChooseSpoon, P::McLocateSpoon}, {P::McLocateSpoon, P::Waiting},
    };
    for (const auto& [from, to] : known)
        EXPECT_TRUE(PhaseTable::Allows(line, from, to)) << ToString(from) << " -> " << ToString(to);
    EXPECT_FALSE(PhaseTable::Allows(line, P::Waiting, P::AddSeasoning));
    EXPECT_FALSE(PhaseTable::Allows(line, P::AddMcSeasoning, P::McShaking));
    EXPECT_FALSE(PhaseTable::Allows(&PopsicleLine(), P::Waiting, P::McShaking));
}

TEST(PhaseTable, TheTaiyakiBakesInTheLevelsRowsAndKnowsNoToppingsOrDip) {
    const FoodLine* taiyaki = &TaiyakiLine();
    EXPECT_TRUE(taiyaki->rows.empty());
    for (const PhaseRow& level : PhaseTable::LevelRows())
        EXPECT_EQ(&PhaseTable::Row(taiyaki, level.phase), &level) << ToString(level.phase);
    // Its path: the pours, the closing, the carry to the cooktop, the bake, the mould opening.
    for (const auto& [from, to] :
         std::vector<std::pair<P, P>>{{P::ChooseModel, P::Waiting}, {P::Waiting, P::PourWater},
                                      {P::PourWater, P::Waiting}, {P::Waiting, P::CloseMould},
                                      {P::CloseMould, P::Freezing}, {P::Freezing, P::FinishOpenMould},
                                      {P::Freezing, P::Waiting}, {P::Waiting, P::FinishOpenMould}})
        EXPECT_TRUE(PhaseTable::Allows(taiyaki, from, to)) << ToString(from) << " -> " << ToString(to);
    EXPECT_FALSE(PhaseTable::Allows(taiyaki, P::Waiting, P::AddSeasoning));
    EXPECT_FALSE(PhaseTable::Allows(taiyaki, P::FinishOpenMould, P::AddCuiPi));
}

TEST(PhaseTable, TheConePipesInItsOwnPhaseAndGrowsAfterThePoll) {
    const FoodLine* cone = &ConeLine();
    const PhaseRow& row = PhaseTable::Row(cone, P::MakeCurveConeIceCream);
    EXPECT_EQ(row.poll, T::AcceptInterface);
    EXPECT_EQ(Name(row.start), "MakeIceCreamStart");
    EXPECT_EQ(Name(row.move), "MakeIceCream");
    EXPECT_EQ(Name(row.end), "MakeIceCreamEnd");
    EXPECT_EQ(Name(row.afterPoll), "MakeIceCream_");
    EXPECT_FALSE(row.frame);
    // The popsicle's pour is not the cone's, and the cone's piping is not the popsicle's.
    EXPECT_FALSE(PhaseTable::Row(&PopsicleLine(), P::MakeCurveConeIceCream).start);
    for (const auto& [from, to] : std::vector<std::pair<P, P>>{{P::Waiting, P::MakeCurveConeIceCream},
                                                               {P::MakeCurveConeIceCream, P::Waiting},
                                                               {P::Waiting, P::McChooseGlass},
                                                               {P::Waiting, P::AddMcSeasoning},
                                                               {P::AddMcSeasoning, P::Waiting}}) {
        EXPECT_TRUE(PhaseTable::Allows(cone, from, to)) << ToString(from) << " -> " << ToString(to);
        EXPECT_FALSE(PhaseTable::Allows(&PopsicleLine(), from, to)) << ToString(from) << " -> " << ToString(to);
    }
    // Its optional toppings take the McFlurry's bottle touches; it has no stirring.
    const PhaseRow& toppings = PhaseTable::Row(cone, P::AddMcSeasoning);
    EXPECT_EQ(Name(toppings.start), "RayToSelectSeasoningBottle");
    EXPECT_EQ(Name(toppings.move), "AddMcSeasoning");
    EXPECT_EQ(Name(toppings.end), "AddMcSeasoningUp");
    EXPECT_FALSE(PhaseTable::Row(cone, P::McShaking).start);
    EXPECT_FALSE(PhaseTable::Allows(cone, P::Waiting, P::McShaking));
}

TEST(PhaseTable, TheMachineKnowsThePopsiclesChangesAndNoOthers) {
    const FoodLine* popsicle = &PopsicleLine();
    // The usual path of a popsicle level with toppings and the dip, and the detours it may take.
    const std::vector<std::pair<P, P>> known = {
        {P::Prepare, P::StartOpenMould},   {P::StartOpenMould, P::ChooseModel},
        {P::ChooseModel, P::Waiting},      {P::Waiting, P::PourWater},
        {P::PourWater, P::Waiting},        {P::Waiting, P::AddSeasoning},
        {P::AddSeasoning, P::Waiting},     {P::AddSeasoning, P::CloseMould},
        {P::Waiting, P::CloseMould},       {P::CloseMould, P::Freezing},
        {P::Freezing, P::FinishOpenMould}, {P::Freezing, P::Waiting},
        {P::Waiting, P::FinishOpenMould},  {P::FinishOpenMould, P::AddCuiPi},
        {P::AddCuiPi, P::Waiting},         {P::StartOpenMould, P::Prepare},
        {P::Waiting, P::Waiting},
    };
    for (const auto& [from, to] : known)
        EXPECT_TRUE(PhaseTable::Allows(popsicle, from, to)) << ToString(from) << " -> " << ToString(to);
    const std::vector<std::pair<P, P>> unknown = {
        {P::Prepare, P::Freezing},         {P::ChooseModel, P::PourWater}, {P::Freezing, P::PourWater},
        {P::FinishOpenMould, P::Freezing}, {P::AddCuiPi, P::AddSeasoning}, {P::CloseMould, P::Prepare},
    };
    for (const auto& [from, to] : unknown)
        EXPECT_FALSE(PhaseTable::Allows(popsicle, from, to)) << ToString(from) << " -> " << ToString(to);
    // The toppings and the dip are the popsicle's: a level without its line does not know them.
    EXPECT_FALSE(PhaseTable::Allows(nullptr, P::Waiting, P::AddSeasoning));
    EXPECT_FALSE(PhaseTable::Allows(nullptr, P::FinishOpenMould, P::AddCuiPi));
}

class EnterPhaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        PhaseTable::ResetUnknownChangesForTests();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->foodLine = &PopsicleLine();
        GameManager::phaseListener = [this](P from, P to) { heard.emplace_back(from, to); };
    }
    void TearDown() override {
        GameManager::phaseListener = nullptr;
        PhaseTable::ResetUnknownChangesForTests();
        Resources::Clear();
    }
    static int Unknown(const LogCapture& log) {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line.find("does not know the change") != std::string::npos;
        return n;
    }
    Engine engine;
    GameManager* gm = nullptr;
    std::vector<std::pair<P, P>> heard;
};

TEST_F(EnterPhaseTest, AKnownChangeIsMadeQuietlyAndHeard) {
    LogCapture log;
    gm->EnterPhase(P::StartOpenMould);
    gm->EnterPhase(P::ChooseModel);
    EXPECT_EQ(gm->gp, P::ChooseModel);
    EXPECT_EQ(heard, (std::vector<std::pair<P, P>>{{P::Prepare, P::StartOpenMould},
                                                   {P::StartOpenMould, P::ChooseModel}}));
    EXPECT_EQ(Unknown(log), 0);
}

TEST_F(EnterPhaseTest, AnUnknownChangeIsMadeAndLoggedOncePerPair) {
    LogCapture log;
    gm->EnterPhase(P::Freezing);  // Prepare -> Freezing: unknown
    EXPECT_EQ(gm->gp, P::Freezing) << "the level goes on in the phase it was sent to";
    ASSERT_EQ(Unknown(log), 1);
    EXPECT_TRUE(log.Contains("GamePhase_Prepare to GamePhase_Freezing"));
    gm->EnterPhase(P::Prepare);   // Freezing -> Prepare: another unknown pair
    gm->EnterPhase(P::Freezing);  // the first pair again: not logged again
    gm->EnterPhase(P::Prepare);   // the second pair again
    EXPECT_EQ(Unknown(log), 2);
    EXPECT_TRUE(log.Contains("GamePhase_Freezing to GamePhase_Prepare"));
    EXPECT_EQ(heard.size(), 4u) << "every change is heard, known or not";
}

}  // namespace
}  // namespace df
