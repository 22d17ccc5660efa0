// The cone line on the real level scene, through the engine's input: the first tap brings the machine
// over the cone, holding squeezes, each section ends by its time or its upper limit, the spiral ends the
// piping and the glass choice follows. The level record is patched in the data the scene reads, so each
// test knows its section times; a new curve in the data is played without any code for it.

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "PopsicleLevelKit.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Text.h"
#include "game/data/L.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/TargetConeIceCreamSetting.h"
#include "game/foods/VoskCurvedLine3D.h"

namespace df::testing {
namespace {

constexpr int kConeLevel = 31;  // global level 31 plays cone record 1
constexpr float kNozzle = 2.2f;  // the machine's nozzle over the cone in the level scene

class ConeLineTest : public PopsicleLevelTest {
  protected:
    // The shipped data with cone record 1 changed by `patch`, read by the level scene in place of the file.
    void PatchConeRecord(const std::function<void(nlohmann::json& record, nlohmann::json& data)>& patch) {
        std::ifstream in(std::string(DF_SOURCE_DIR) + "/assets/data/game_data.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json data = nlohmann::json::parse(text.str());
        for (auto& record : data["coneIceCreamLevelDatas"]) {
            if (record["id"] == 1) patch(record, data);
        }
        Resources::AddText("data/game_data", data.dump());
    }

    // The level started, the taste row showing tastes 9, 10 and 1 (9 is record 1's first taste).
    void StartCone() {
        LoadLevel(kConeLevel);
        ASSERT_TRUE(gm->IsMakeConeIceCream());
        machine = gm->ConeMachine();
        ASSERT_NE(machine, nullptr);
        tube = machine->spiralCream->GetCurvedLine();
        StartLevel();
        Run(0.3f);  // the taste row fills 0.2 s after the cone's tastes are set up
        OfferTastes({9, 10, 1});
    }
    void PickConeTaste(int button) {
        TapButton("EmitterButtons", button);
        ASSERT_EQ(gm->gp, GamePhase::MakeCurveConeIceCream);
    }
    // The first touch of the phase: the machine goes over the cream's tip, no ice yet.
    void BringMachine() {
        Tap();
        Run(0.5f);
        ASSERT_TRUE(gm->isFollowEndPosition);
    }
    // Holds until `until` or the seconds run out.
    void HoldUntil(const std::function<bool()>& until, float seconds = 15) {
        Press();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !until(); ++i) engine->Tick();
    }
    // The taste buttons are offered again (a taste may be chosen).
    bool ButtonsUp() const { return !gm->isWaterChosen && gm->tapPanel->EmitterButtons->activeSelf(); }

    McEmitterSetting* machine = nullptr;
    VoskCurvedLine3D* tube = nullptr;
};

TEST_F(ConeLineTest, TwoSectionsFillTheSpiralInTheirTimesAndTheGlassFollowsWithoutLifting) {
    PatchConeRecord([](nlohmann::json& record, nlohmann::json& data) {
        record["tasteOrder"] = "9,10";
        record["curveTimes"] = {2, 3};
        record["curveMaxTime"] = 10;
        record["tasteTipsHeights"] = {120, 260};
        // A curve that only the data knows.
        data["coneIceCreamCurves"].push_back({{"id", 9}, {"curveDatas", {1.2, 0.6, 0.2}}});
        record["coneIceCreamCurveDatas"] = 9;
        // A target picture only the data names.
        record["targetIconName"] = "ConeOfTheTest";
        record["targetConeColorIds"] = {10, 9};
        record["targetConeLengths"] = {-0.05, 2.5};
    });
    StartCone();
    // The panel's target cone: the new curve in full, dyed like the guest's two tastes.
    auto* target = gm->targetMcFlurryParent->gameObject()->GetComponentInChildren<TargetConeIceCreamSetting>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->name(), "ConeOfTheTest(Clone)");
    const VoskCurvedLine3D* picture = target->sc->GetCurvedLine();
    ASSERT_EQ(picture->dyeColors.size(), 2u);
    EXPECT_EQ(picture->dyeColors[0].second, G::dc.gd->tastesDict.Get({WaterType::PopsicleWater, 10})->GetColor());
    EXPECT_EQ(picture->dyeColors[1].second, G::dc.gd->tastesDict.Get({WaterType::PopsicleWater, 9})->GetColor());
    EXPECT_FLOAT_EQ(picture->dyeColors[1].first, 2.5f);
    EXPECT_EQ(target->sc->waypoints.size(), 40u);
    EXPECT_FALSE(picture->mesh->sharedMesh()->vertices.empty());
    EXPECT_FLOAT_EQ(machine->GetDuration(), 5.0f);
    // Three radii: the machine stands higher over the taller spiral.
    EXPECT_NEAR(machine->transform().position().y - scene->coneIceCreamContainer->transform().position().y,
                kNozzle + 0.25f, 1e-5f);
    PickConeTaste(0);
    // The spiral of the new curve: 5 turns over 3 radii, 2 turns a segment of 10 waypoints each.
    ASSERT_EQ(machine->spiralCream->waypoints.size(), 40u);
    EXPECT_NEAR(glm::length(Vec2(machine->spiralCream->waypoints[0]->transform().localPosition().x,
                                 machine->spiralCream->waypoints[0]->transform().localPosition().z)),
                1.2f, 1e-5f);
    EXPECT_EQ(gm->tapPanel->HoldToOpen->transform().GetChild(0)->gameObject()->GetComponent<Text>()->text,
              L::_("HOLD TO SQUEEZE"));

    // The first tap brings the machine; no ice flows.
    BringMachine();
    EXPECT_FLOAT_EQ(machine->timer, 0.0f);
    EXPECT_FLOAT_EQ(tube->max_length, 0.02f);

    // First section: held past its 2 s of flow, then lifted; the taste buttons come back after 1 s.
    HoldUntil([&] { return gm->pourTime > 2.2f; });
    Release();
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    Run(0.9f);
    EXPECT_FALSE(ButtonsUp());
    Run(0.2f);
    EXPECT_TRUE(ButtonsUp());
    const float firstFlow = machine->timer;
    EXPECT_NEAR(firstFlow, gm->pourTime, 1e-4f);

    // Second section: kept down until the spiral is full, which ends the piping by itself.
    OfferTastes({10, 9, 1});
    PickConeTaste(0);
    HoldUntil([&] { return gm->gp != GamePhase::MakeCurveConeIceCream; });
    EXPECT_NEAR(machine->timer, 5.0f, 1.5f / 60);
    EXPECT_TRUE(machine->IsEndCream());
    EXPECT_NEAR(tube->max_length, tube->TotalDistance(), 0.1f);
    Run(0.3f);  // the machine moves away with the finger still down
    EXPECT_EQ(gm->gp, GamePhase::McChooseGlass);
    EXPECT_FALSE(scene->mcEmitterMachine->activeSelf());
    EXPECT_EQ(scene->coneIceCreamGo->transform().parent(), &scene->coneIceCreamContainer->transform());
    // The end closes over 0.15 s.
    EXPECT_FLOAT_EQ(tube->endCapLength, 0.32f);
    // Both tastes were the guest's.
    EXPECT_EQ(gm->correctWaterCount, 2);
    EXPECT_EQ(Int(G::GAME_RESULT_MODEL), 1);
    Release();
}

TEST_F(ConeLineTest, ASectionCutOffAtItsLimitGoesOnToTheGlass) {
    struct Case {
        const char* name;
        float releaseAt;  // pourTime at which the finger lifts; 0: kept down
        bool glassNext;
    };
    const Case cases[] = {{"lifted with time to spare", 2.3f, false}, {"kept down to the limit", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PatchConeRecord([](nlohmann::json& record, nlohmann::json&) {
            record["tasteOrder"] = "9,10";
            record["curveTimes"] = {2, 2};
            record["curveMaxTime"] = 3;  // 2.85 once the first colour is in
            record["tasteTipsHeights"] = {120, 260};
        });
        StartCone();
        PickConeTaste(0);
        BringMachine();
        if (c.releaseAt > 0) {
            HoldUntil([&] { return gm->pourTime > c.releaseAt; });
        } else {
            HoldUntil([&] { return gm->gp != GamePhase::MakeCurveConeIceCream; });
            EXPECT_NEAR(gm->pourTime, 2.85f, 1.5f / 60);
        }
        Release();
        Run(1.2f);
        EXPECT_EQ(gm->gp == GamePhase::McChooseGlass, c.glassNext);
        EXPECT_EQ(ButtonsUp(), !c.glassNext);
        EXPECT_LT(machine->timer, 4.0f);  // the spiral is not full: the limit ended it
    }
}

TEST_F(ConeLineTest, ARainbowConeChangesColourEveryStretchOnlyAfterARightTaste) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right taste" : "wrong taste");
        TearDown();
        SetUp();
        PatchConeRecord([](nlohmann::json& record, nlohmann::json&) {
            record["isSpecialCone"] = 1;
            record["curveTimes"] = {3};
            record["curveMaxTime"] = 4.5;
        });
        StartCone();
        PickConeTaste(right ? 0 : 1);
        EXPECT_EQ(gm->correctWaterCount, right ? 1 : 0);
        ASSERT_EQ(tube->dyeColors.size(), 1u);  // the taste's own colour
        BringMachine();
        HoldUntil([&] { return gm->pourTime > 2.0f; });
        Release();
        if (!right) {
            EXPECT_EQ(tube->dyeColors.size(), 1u);
            continue;
        }
        // 2 s of flow: a new colour after every 0.6 s, the scene's cycle from its second colour on.
        ASSERT_EQ(tube->dyeColors.size(), 4u);
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(tube->dyeColors[i].second, scene->tempColor[i]) << i;
            EXPECT_GT(tube->dyeColors[i].first, tube->dyeColors[i - 1].first);
        }
        EXPECT_EQ(machine->curStreamColor, scene->tempColor[3]);
    }
}


// The taste button's lever is the one pulled while the ice flows, a full pull after a second of flow;
// lifted, it goes back to rest.
TEST_F(ConeLineTest, TheChosenTastesLeverIsPulledWhileTheIceFlowsAndGoesBack) {
    PatchConeRecord([](nlohmann::json& record, nlohmann::json&) {
        record["curveTimes"] = {3};
        record["curveMaxTime"] = 4.5;
    });
    StartCone();
    PickConeTaste(2);
    ASSERT_EQ(machine->GetCurCaoKao(), machine->caokongs[2].get());
    BringMachine();
    // How far a lever is turned from rest, in degrees (its Euler angles would read 100 about x as 80).
    auto pulled = [](const Transform& lever) {
        const Quat q = lever.localRotation();
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
    };
    HoldUntil([&] { return gm->pourTime > 0.5f; });
    EXPECT_NEAR(pulled(*machine->caokongs[2]), 100.0f * gm->emitterTimer, 2.0f);
    EXPECT_GT(pulled(*machine->caokongs[2]), 40.0f);
    HoldUntil([&] { return gm->pourTime > 1.2f; });
    EXPECT_NEAR(pulled(*machine->caokongs[2]), 100.0f, 0.5f);
    EXPECT_NEAR(pulled(*machine->caokongs[0]), 0.0f, 1e-3f) << "the other levers stay";
    Release();
    Run(0.6f);
    EXPECT_NEAR(pulled(*machine->caokongs[2]), 0.0f, 1e-2f);
}

TEST_F(ConeLineTest, AQuickRepressGoesOnWithANewStreamInTheSameSection) {
    PatchConeRecord([](nlohmann::json& record, nlohmann::json&) {
        record["curveTimes"] = {3};
        record["curveMaxTime"] = 4.5;
        record["coneIceCreamCurveDatas"] = 3;  // two radii
    });
    StartCone();
    // A spiral of two radii leaves the machine at its height.
    EXPECT_NEAR(machine->transform().position().y - scene->coneIceCreamContainer->transform().position().y,
                kNozzle, 1e-5f);
    PickConeTaste(0);
    BringMachine();
    HoldUntil([&] { return gm->pourTime > 0.5f; });
    EXPECT_EQ(machine->streamIndex, 1);
    Release();
    // Lifted before the section's time: the prompt is back and the section stays open.
    EXPECT_EQ(gm->gp, GamePhase::MakeCurveConeIceCream);
    EXPECT_TRUE(gm->tapPanel->HoldToOpen->activeSelf());
    Run(0.1f);
    Press();  // within 0.4 s: the old stream is still falling away
    EXPECT_EQ(machine->streamIndex, 1);
    Run(0.35f);
    EXPECT_EQ(machine->streamIndex, 2) << "0.4 s after the lift the finger down starts a new stream";
    // The new stream reaches the cream and the flow goes on, in the same section.
    const float poured = gm->pourTime;
    HoldUntil([&] { return gm->pourTime > poured + 0.3f; }, 3);
    EXPECT_GT(gm->pourTime, poured + 0.3f);
    EXPECT_EQ(gm->gp, GamePhase::MakeCurveConeIceCream);
    Release();
}


TEST_F(ConeLineTest, ALimitBelowTheSectionTimeIsReportedAndOnlyTheFullSpiralEndsIt) {
    PatchConeRecord([](nlohmann::json& record, nlohmann::json&) {
        record["curveTimes"] = {3};
        record["curveMaxTime"] = 1;  // a data mistake: the limit below the section's time
    });
    StartCone();
    PickConeTaste(0);
    BringMachine();
    LogCapture log;
    HoldUntil([&] { return gm->gp != GamePhase::MakeCurveConeIceCream; });
    EXPECT_TRUE(log.Contains("配置时间的最大值小于最小值"));
    // Neither the limit nor the section time ended it: the spiral did, after its 3 s of flow.
    EXPECT_NEAR(machine->timer, 3.0f, 1.5f / 60);
    EXPECT_TRUE(machine->IsEndCream());
    Release();
    Run(0.5f);
    EXPECT_EQ(gm->gp, GamePhase::McChooseGlass);
}

}  // namespace
}  // namespace df::testing
