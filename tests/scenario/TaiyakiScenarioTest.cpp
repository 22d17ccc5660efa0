// Whole taiyaki levels through the real input path: the built-in player (or a script) picks the fish
// mould, pours batter, filling and batter, holds to heat and lets go; the checks read the phases, the
// persisted outcome, the design events and what lies on the plate.

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/core/Resources.h"
#include "engine/input/Script.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/level/GameManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/CooktopSetting.h"
#include "game/world/GameScene.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

class TaiyakiScenario : public ScenarioTest {
  protected:
    void TearDown() override {
        ScenarioTest::TearDown();
        // The shipped data again for the tests that follow.
        if (!shippedData.empty()) {
            Resources::AddText("data/game_data", shippedData);
            G::dc.Load();
        }
    }
    // A session whose first level is global level n of the shipped data.
    void BeginAtLevel(int n) {
        Begin();
        store().SetInt(G::GAME_LEVEL, n);
    }
    // The shipped data with a change, played from its first global level, which is made taiyaki
    // record `record`.
    void BeginWithData(int record, const std::function<void(Json&)>& change) {
        shippedData = *Resources::LoadText("data/game_data");
        Json data = Json::parse(shippedData);
        data["globalLevelDatas"][0]["type"] = 1;
        data["globalLevelDatas"][0]["levelDatasId"] = record;
        change(data);
        Resources::AddText("data/game_data", data.dump());
        // As at a start of the game: the level scene's pictures are drawn from the data read last.
        ASSERT_TRUE(G::dc.Load());
        Begin();
    }
    // Every step of a taiyaki level is reached well within this many game seconds.
    static constexpr double kStepSeconds = 90;
    static const AnalyticsEvent* DesignEvent(const std::string& name) {
        for (const AnalyticsEvent& e : SDKManager::designEvents())
            if (e.name == name) return &e;
        return nullptr;
    }
    static int Degree() { return store().GetInt(G::SNAPPER_BAKE_DEGREE, -1); }
    static float Penalty() { return store().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1); }

    std::string shippedData;
};

TEST_F(TaiyakiScenario, ATaiyakiLevelIsPouredBakedCutAndServed) {
    BeginAtLevel(12);  // the first taiyaki of the shipped data: record 1, ClassicBatter and RedBean
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({.levels = 1}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].food, "SnapperBake");
    EXPECT_EQ(reports[0].stars, 3);
    EXPECT_GT(reports[0].coins, 0);
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 0), 13);

    // Batter, filling and batter poured, the mould carried to the cooktop, baked, opened.
    std::vector<std::string> level;
    for (const std::string& p : Phases())
        if (p != "GamePhase_Prepare" || level.empty()) level.push_back(p);
    const std::vector<std::string> want = {"GamePhase_Prepare",    "GamePhase_StartOpenMould",
                                           "GamePhase_ChooseModel", "GamePhase_PourWater",
                                           "GamePhase_Waiting",     "GamePhase_PourWater",
                                           "GamePhase_Waiting",     "GamePhase_PourWater",
                                           "GamePhase_Waiting",     "GamePhase_CloseMould",
                                           "GamePhase_Freezing",    "GamePhase_FinishOpenMould"};
    ASSERT_GE(level.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(level.begin(), level.begin() + want.size()), want);

    EXPECT_EQ(store().GetString(G::SNAPPER_BAKE_TASTE_OUT), "ClassicBatter");
    EXPECT_EQ(store().GetString(G::SNAPPER_BAKE_TASTE_IN), "RedBean");
    EXPECT_EQ(Degree(), 1);
    EXPECT_EQ(Penalty(), 0.0f);
    EXPECT_EQ(store().GetInt(G::FOOD_PROCEPURAL_INDEX, -1), 0) << "Model21's section type";
    EXPECT_EQ(EventValues("um_area_taste"), (std::vector<std::string>{"Level_12_True", "Level_12_True",
                                                                      "Level_12_True"}));

    // The bake's design event carries the seconds baked, which lie inside the well-done window of the
    // level's bake limits (record 1: 0.6 to 0.85 of the timer).
    const AnalyticsEvent* open = DesignEvent("um_g_open_mould");
    ASSERT_NE(open, nullptr);
    const Json params = Json::parse(open->value);
    EXPECT_EQ(params.value("um_g_current_level", ""), "12");
    ASSERT_TRUE(params.contains("um_g_snapper_bake_time"));
    EXPECT_FALSE(params.contains("um_g_event_status")) << "the taiyaki's event is the bake time's";
    const float seconds = std::strtof(params["um_g_snapper_bake_time"].get<std::string>().c_str(), nullptr);
    EXPECT_GT(seconds, 0.0f);
    EXPECT_EQ(Events("um_open_mould"), 1);
}

TEST_F(TaiyakiScenario, TheCutLeavesAHeadAndATailShowingTheFillingOnThePlate) {
    BeginAtLevel(12);
    AutoPlayer player(*session, {.levels = 1});
    auto cut = [] {
        GameManager* gm = GameSession::Level();
        return gm && gm->curSnapperHead && gm->curSnapperTail;
    };
    ASSERT_TRUE(PlayUntil(player, cut, kStepSeconds)) << player.failure();
    GameManager& gm = *GameSession::Level();
    EXPECT_EQ(gm._sliceId, 1);
    GameObject* head = gm.curSnapperHead.get();
    GameObject* tail = gm.curSnapperTail.get();
    EXPECT_EQ(head->name(), "Head");
    EXPECT_EQ(tail->name(), "Tail");
    EXPECT_FALSE(gm.curSnapperBake->activeSelf()) << "the whole cake gives way to its halves";
    // Left and right of the player's line of sight: the head towards +x, the tail towards -x.
    EXPECT_GT(head->GetComponent<Renderer>()->bounds().center.x, tail->GetComponent<Renderer>()->bounds().center.x);
    // Both cut faces show the section painted from the batter and the filling.
    auto face = [](GameObject* half) { return half->GetComponent<Renderer>()->GetMaterial(1)->mainTexture(); };
    ASSERT_NE(face(head), nullptr);
    EXPECT_EQ(face(head), face(tail));
    EXPECT_EQ(face(head)->format(), TextureFormat::RGB24);
    const Color32 filling = Color32::FromColor(Color(0x8C / 255.0f, 0x3A / 255.0f, 0x34 / 255.0f));  // RedBean
    EXPECT_EQ(face(head)->GetPixel32(face(head)->width() / 2, face(head)->height() / 2 + 4), filling);

    // The plate carries both halves to the guest, the knife left behind.
    auto served = [] {
        GameManager* gm = GameSession::Level();
        return gm && gm->curSnapperHead && gm->curSnapperHead->transform().parent() &&
               gm->curSnapperHead->transform().parent()->gameObject()->name() == "bottomPad";
    };
    ASSERT_TRUE(PlayUntil(player, served, kStepSeconds)) << player.failure();
    Transform& pad = GameScene::instance->bottomPad->transform();
    EXPECT_EQ(tail->transform().parent(), &pad);
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) session->Tick();
    EXPECT_EQ(status, AutoPlayer::Status::Done) << player.failure();
}

TEST_F(TaiyakiScenario, TheCutFindsTheCakeUnderItsRayAndLeavesTheTailAndTheHeadAsChildrenOneAndTwo) {
    BeginAtLevel(12);
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    GameManager& gm = *GameSession::Level();
    // The cake on its plate, as the plating leaves it, and the camera that looks at it.
    Transform& parent = gm.snapperBakeParent->transform();
    parent.SetPosition(Vec3(0, 11, 1.6f));
    parent.SetEulerAngles(Vec3(0));
    gm.curSnapperBake = Instantiate("SnapperBakePrefab/Model21", &parent);
    ASSERT_TRUE(gm.curSnapperBake);
    gm.mainCamera->transform().SetPosition(Vec3(0, 12.09f, 4.93f));
    gm.mainCamera->transform().SetEulerAngles(Vec3(32, 180, 0));
    session->Tick();  // the cake's collider takes its place
    gm.SliceSnapperBake();
    EXPECT_EQ(gm._sliceId, 1);
    ASSERT_EQ(parent.childCount(), 3);
    EXPECT_EQ(parent.GetChild(0)->gameObject(), gm.curSnapperBake.get());
    GameObject* tail = parent.GetChild(1)->gameObject();
    GameObject* head = parent.GetChild(2)->gameObject();
    EXPECT_EQ(tail->name(), "Tail");
    EXPECT_EQ(head->name(), "Head");
    // Left and right of the line of sight: the fish is cut across its middle.
    const Bounds h = head->GetComponent<Renderer>()->bounds(), t = tail->GetComponent<Renderer>()->bounds();
    EXPECT_NEAR(h.min().x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.max().x, 0.0f, 1e-3f);
    // A second cut of the same cake finds no cake under the ray: it is hidden.
    gm.SliceSnapperBake();
    EXPECT_EQ(parent.childCount(), 3);
    EXPECT_EQ(gm._sliceId, 2);
}

TEST_F(TaiyakiScenario, TheBakeCoolsWithTheFingerUpAndItsMarkerStopsAtTheStart) {
    BeginAtLevel(12);
    AutoPlayer player(*session, {.levels = 1});
    const auto baking = [] {
        GameManager* gm = GameSession::Level();
        return gm && gm->gp == GamePhase::Freezing;
    };
    ASSERT_TRUE(PlayUntil(player, baking, kStepSeconds)) << player.failure();
    // From here a script holds the heat for a second and lets go before the front-good mark.
    ScriptError error;
    auto commands = ParseScript("wait 0.2\ndown\nhold 1\nup\nwait 3\n", &error);
    ASSERT_TRUE(commands) << error.message;
    InterfaceScriptTargets targets([] { return GameSession::Phase(); });
    ScriptPlayer script(std::move(*commands), session->engine().input(), targets);
    GameManager& gm = *GameSession::Level();
    CooktopSetting& cooktop = *GameScene::instance->GetCooktop();
    // The mould is on the cooktop: the prompt asks to hold, and goes once the finger heats.
    ASSERT_NE(gm.tapPanel, nullptr);
    EXPECT_TRUE(gm.tapPanel->holdToHeat->gameObject()->activeSelf());
    float heated = 0, lowest = 1e9f;
    while (script.BeforeTick(session->time()) == ScriptPlayer::Status::Running) {
        session->Tick();
        heated = std::max(heated, gm.openMouldTimer);
        lowest = std::min(lowest, gm.openMouldTimer);
        // The marker never leaves the bar, whatever the clock says.
        const float x = cooktop.bakeProgress->transform().localPosition().x;
        EXPECT_LE(x, std::max(cooktop.originX, cooktop.endX) + 1e-6f);
        EXPECT_GE(x, std::min(cooktop.originX, cooktop.endX) - 1e-6f);
    }
    EXPECT_GT(heated, 0.9f);
    EXPECT_FALSE(gm.tapPanel->holdToHeat->gameObject()->activeSelf());
    EXPECT_EQ(gm.gp, GamePhase::Freezing) << "a release before the front-good mark only pauses";
    // Three seconds cool a second of heat: the clock stops a frame's time below zero at most.
    EXPECT_LE(gm.openMouldTimer, 0.0f);
    EXPECT_GT(lowest, -1 / 60.0f - 1e-6f);
    EXPECT_FLOAT_EQ(cooktop.bakeProgress->transform().localPosition().x, cooktop.originX);
}

TEST_F(TaiyakiScenario, ARetryMidPourReplaysTheSameTaiyaki) {
    BeginAtLevel(12);
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    ScriptError error;
    auto commands = ParseScript("down\nup\nwait 1\nclick ModelButtons 0\nwait 1\nclick EmitterButtons 0\nuntil PourWater 5\nclick ResetBtn\n"
                                "until StartOpenMould 5\n",
                                &error);
    ASSERT_TRUE(commands) << error.message;
    InterfaceScriptTargets targets([] { return GameSession::Phase(); });
    ScriptPlayer script(std::move(*commands), session->engine().input(), targets);
    ScriptPlayer::Status status;
    while ((status = script.BeforeTick(session->time())) == ScriptPlayer::Status::Running) session->Tick();
    ASSERT_EQ(status, ScriptPlayer::Status::Done) << script.failure();
    GameManager* gm = GameSession::Level();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->IsMakeSnapperBake());
    EXPECT_EQ(gm->levelData.id, 1);
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "1_1");
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({.levels = 1}, &reports), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(reports[0].food, "SnapperBake");
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 0), 13);
}

TEST_F(TaiyakiScenario, ACarelessBakerGetsAnUnderdoneOrABurntCake) {
    struct Case {
        AutoPlayOptions options;
        int degree;
    };
    for (const Case& c : {Case{{.levels = 1, .earlyRelease = true}, 0}, Case{{.levels = 1, .freezeToLimit = true}, 2}}) {
        BeginAtLevel(12);
        std::vector<LevelReport> reports;
        ASSERT_EQ(Autoplay(c.options, &reports), AutoPlayer::Status::Done) << failure;
        EXPECT_EQ(Degree(), c.degree);
        EXPECT_EQ(Penalty(), 1.0f) << "no cooking star";
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].stars, 2);
    }
}

TEST_F(TaiyakiScenario, ATaiyakiRewardLevelOffersTheVipGuestsBattersAndPaysItsMultiple) {
    BeginAtLevel(64);  // reward record 6: the taiyaki record 6 for guest 2, four times the coins
    AutoPlayer player(*session, {.levels = 1});
    auto batterRow = [] {
        GameManager* gm = GameSession::Level();
        GameObject* row = InterfaceLookup::Find("EmitterButtons");
        return gm && gm->curWaterType == WaterType::SnapperTasteOut && gm->curEmitterIndex == 0 && row &&
               row->activeInHierarchy() && !store().GetString(G::GAME_TASTE_WATER + std::string("2")).empty();
    };
    ASSERT_TRUE(PlayUntil(player, batterRow, kStepSeconds)) << player.failure();
    std::set<std::string> offered;
    for (int i = 0; i < 3; ++i) offered.insert(store().GetString(G::GAME_TASTE_WATER + std::to_string(i)));
    EXPECT_EQ(offered.size(), 3u) << "a reward level shows each batter once";
    EXPECT_TRUE(offered.count("SakuraBatter")) << "the level's own batter is on the row";
    for (const std::string& name : offered) {
        const TasteBase* batter = G::dc.gd->tastesDictByName.Get({WaterType::SnapperTasteOut, name});
        ASSERT_NE(batter, nullptr) << name;
        if (name != "SakuraBatter") EXPECT_EQ(batter->VIPname, 2) << name;
    }
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) session->Tick();
    ASSERT_EQ(status, AutoPlayer::Status::Done) << player.failure();
    ASSERT_EQ(player.reports().size(), 1u);
    const LevelReport& report = player.reports()[0];
    EXPECT_TRUE(report.rewardLevel);
    EXPECT_EQ(report.food, "SnapperBake");
    EXPECT_EQ(report.stars, 3);
    EXPECT_EQ(report.coins % 4, 0) << "paid four times over";
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 0), 64) << "a reward level keeps the level number";
    EXPECT_EQ(store().GetInt(G::GAME_REWARDLEVEL_ID, 0), 6);
}

TEST_F(TaiyakiScenario, ATopBatterHeldToItsLimitHidesTheWholeFillingAndTheLevelGoesOn) {
    BeginAtLevel(12);
    AutoPlayer player(*session, {.levels = 1, .overPour = true});
    auto poured = [] {
        GameManager* gm = GameSession::Level();
        return gm && gm->curEmitterIndex == 3;
    };
    ASSERT_TRUE(PlayUntil(player, poured, kStepSeconds)) << player.failure();
    GameManager& gm = *GameSession::Level();
    // The filling's emitter went when its last particle was hidden; nothing keeps a way to it.
    EXPECT_EQ(gm.curEmitters.size(), 2u);
    for (FluidEmitter* emitter : gm.curEmitters) EXPECT_EQ(Object::Resolve(emitter->id()), emitter);
    EXPECT_EQ(gm.OPRS.size(), 2u);
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) session->Tick();
    EXPECT_EQ(status, AutoPlayer::Status::Done) << player.failure();
}

TEST_F(TaiyakiScenario, ABurntMarkAtTheFullBakeIsNeverReached) {
    BeginWithData(1, [](Json& data) {
        for (Json& limit : data["snapperBakeMouldLimits"]) limit["openMouldFailValue"] = 1.0;
    });
    ASSERT_EQ(Autoplay({.levels = 1, .freezeToLimit = true}), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(Degree(), 1) << "held to the end of the timer, still well done";
    EXPECT_EQ(Penalty(), 0.0f);
}

TEST_F(TaiyakiScenario, ANewFishMouldBatterAndFillingInTheDataPlayWithoutCode) {
    BeginWithData(1, [](Json& data) {
        data["snapperBakeModels"].push_back({{"id", 250},
                                             {"modelName", "Model25"},
                                             {"modelIcon", "fish_25"},
                                             {"param_", "1;0.1:1.1,0.05:1.1,0.05:1.1;1,1,1;3;g1,g2,g3"},
                                             {"sectionTextureType", 5}});
        data["snapperBakeTasteOuts"].push_back({{"id", 7},
                                                {"tasteName", "HoneyBatter"},
                                                {"tasteColor", "#F2C46A"},
                                                {"mixColor1Base", "#E0A040"},
                                                {"mixColor2Shadow", "#A06A20"},
                                                {"sectionColor", "#F8E0A0"},
                                                {"tasteIcon", "crust_honey"}});
        data["snapperBakeTasteIns"].push_back({{"id", 7},
                                               {"tasteName", "Mango"},
                                               {"tasteColor", "#FFB000"},
                                               {"mixColor2Shadow", "#C07000"},
                                               {"sectionColor", "#FFC030"},
                                               {"tasteIcon", "filling_mango"}});
        Json& level = data["snapperBakeLevelDatas"][0];
        level["modelId"] = 250;
        level["tasteOut"] = 7;
        level["tasteIn"] = 7;
    });
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({.levels = 1}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].stars, 3) << "the level's own mould and tastes are always offered";
    EXPECT_EQ(store().GetString(G::GAME_MODEL_NAME), "Model25");
    EXPECT_EQ(store().GetString(G::SNAPPER_BAKE_TASTE_OUT), "HoneyBatter");
    EXPECT_EQ(store().GetString(G::SNAPPER_BAKE_TASTE_IN), "Mango");
    EXPECT_EQ(store().GetInt(G::FOOD_PROCEPURAL_INDEX, -1), 5);
    EXPECT_EQ(Degree(), 1);
    // Its crust, cut face and parting were drawn from the records.
    EXPECT_NE(Resources::Load<Texture2D>("SpritePrefab/SnapperBakeDegree/Model25_1"), nullptr);
    EXPECT_NE(Resources::Load<Texture2D>("SnapperBakePrefab/Textures/25_5"), nullptr);
    EXPECT_NE(Resources::Load<AnimationClip>("SnapperBakePrefab/Animation/Model25"), nullptr);
}

}  // namespace
}  // namespace df::testing
