/*
 * Checks how parsed JSON becomes GameData and how its records answer questions. Build parses a
 * small text and calls Init, after which the dictionaries lead to the records by id, by name or by
 * a pair of kind and id. The later tests work on single records and cover values that are worked
 * out from text on the first call and then cached. Reading a mould's layout text closes the file.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/ModelParam.h"

namespace df {
namespace {

// Init has to follow from_json, because the dictionaries are built from the lists that from_json
// fills. The dictionaries lead to records inside this object, so the caller must keep it alive
// while using them.
std::unique_ptr<GameData> Build(const char* text) {
    auto gd = std::make_unique<GameData>();
    from_json(Json::parse(text), *gd);
    gd->Init();
    return gd;
}

TEST(GameDataTest, LaterDuplicateReplacesEarlierButKeepsItsPlace) {
    auto gd = Build(
        R"({"levelDatas": [{"id": 1, "modelId": 10}, {"id": 2, "modelId": 20}, {"id": 1, "modelId": 30}],
                        "unlockGoods": [{"id": 3, "name": "C"}, {"id": 1, "name": "A"}, {"id": 3, "name": "C2"}]})");
    ASSERT_EQ(gd->levelDatasDict.size(), 2u);
    EXPECT_EQ(gd->levelDatasDict.Get(1)->modelId, 30);
    std::vector<std::string> order;
    for (auto& [id, goods] : gd->unlockGoodsDict) order.push_back(goods->name);
    // Id 3 comes first in the file and keeps that place, though its record is now the later one,
    // C2.
    EXPECT_EQ(order, (std::vector<std::string>{"C2", "A"})) << "file order of first appearance";
}

TEST(GameDataTest, PopsicleTasteIsOneRecordBehindBothWaterTypes) {
    auto gd = Build(R"({"popsicles": [{"id": 4, "tasteName": "Grape", "tasteColor": "0.5,0.2,0.6"}],
                        "snapperBakeTasteIns": [{"id": 4, "tasteName": "Cheese"}]})");
    TasteBase* byIdPopsicle = gd->tastesDict.Get({WaterType::PopsicleWater, 4});
    TasteBase* byIdMcFlurry = gd->tastesDict.Get({WaterType::McFlurryTaste, 4});
    ASSERT_NE(byIdPopsicle, nullptr);
    EXPECT_EQ(byIdPopsicle, byIdMcFlurry);
    EXPECT_EQ(gd->tastesDictByName.Get({WaterType::McFlurryTaste, "Grape"}), byIdPopsicle);
    EXPECT_EQ(gd->tastesDictByName.Get({WaterType::PopsicleWater, "Grape"}), byIdPopsicle);
    // Fillings have ids of their own: 4 is Cheese here and Grape among the popsicle tastes.
    EXPECT_EQ(gd->tastesDict.Get({WaterType::SnapperTasteIn, 4})->tasteName, "Cheese");
    EXPECT_EQ(gd->tastesDict.Get({WaterType::SnapperTasteOut, 4}), nullptr);
    // A run-time change through one key shows through the other.
    byIdMcFlurry->unlockNum = 999;
    EXPECT_EQ(gd->popsicles[0].unlockNum, 999);
}

TEST(GameDataTest, ModelsOfBothFoodsShareOneDictionaryByFood) {
    auto gd = Build(R"({"popsicleModels": [{"id": 50, "modelName": "Model5"}],
                        "snapperBakeModels": [{"id": 50, "modelName": "Model5", "sectionTextureType": 2}]})");
    EXPECT_EQ(gd->foodModelsDict.size(), 2u);
    // The cast checks that the pair of food and id leads to the right kind of record, since both
    // moulds have id 50 and the same name.
    auto* taiyaki = dynamic_cast<SnapperBakeModel*>(gd->foodModelsDict.Get({TargetFood::SnapperBake, 50}));
    ASSERT_NE(taiyaki, nullptr);
    EXPECT_EQ(taiyaki->sectionTextureType, 2);
    EXPECT_NE(dynamic_cast<PopsicleModel*>(gd->foodModelsDict.Get({TargetFood::Popsicle, 50})), nullptr);
}

TEST(GameDataTest, TasteOrderParses) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"2", std::vector<int>{2}},
        {"4,1,4", std::vector<int>{4, 1, 4}},
        {" 3, 7 ", std::vector<int>{3, 7}},
        {"3,x", std::nullopt},
        {"3,,1", std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh level for each text, because a parsed order is cached in the level and would
        // hide the next text.
        LevelData level;
        level.tasteOrder = c.text;
        LogCapture log;
        const std::vector<int>* order = level.TasteOrders();
        if (c.expected) {
            ASSERT_NE(order, nullptr) << c.text;
            EXPECT_EQ(*order, *c.expected) << c.text;
        } else {
            EXPECT_EQ(order, nullptr) << c.text;
        }
    }
}

TEST(GameDataTest, TasteOrderIsCachedAfterTheFirstCall) {
    LevelData level;
    level.tasteOrder = "1,2";
    const std::vector<int>* first = level.TasteOrders();
    level.tasteOrder = "5";
    // The same address means that the text was not parsed again, so a change to tasteOrder after
    // the first call has no effect.
    EXPECT_EQ(level.TasteOrders(), first);
    EXPECT_EQ(*level.TasteOrders(), (std::vector<int>{1, 2}));
}

TEST(GameDataTest, SnapperBakeTasteIsBatterFillingBatter) {
    LevelData level;
    level.tasteOut = 3;
    level.tasteIn = 5;
    ASSERT_NE(level.GetSnapperBakeTaste(), nullptr);
    // The batter id stands on both sides of the filling id: out 3 and in 5 give 3, 5, 3.
    EXPECT_EQ(*level.GetSnapperBakeTaste(), (std::vector<int>{3, 5, 3}));

    LevelData noFilling;
    noFilling.tasteOut = 3;
    EXPECT_EQ(noFilling.GetSnapperBakeTaste(), nullptr);
    noFilling.tasteIn = 0;
    // A failed call leaves the level open to a later try, and a filling of 0 counts as none.
    EXPECT_EQ(noFilling.GetSnapperBakeTaste(), nullptr) << "nothing was cached by the first call";
}

TEST(GameDataTest, ColourIsParsedOnceAndCached) {
    TasteBase taste;
    taste.tasteColor = "1,0.5,0";
    EXPECT_EQ(taste.GetColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    taste.tasteColor = "0,0,1";
    EXPECT_EQ(taste.GetColor(), Color(1.0f, 0.5f, 0.0f, 1.0f)) << "second call reads the cache";
}

TEST(GameDataTest, AbsentKeysKeepDefaults) {
    auto gd = Build(R"({"rewardLevel": [{"id": 1, "rLevel": 8}, {"id": 2, "rLevel": 9, "multiple": 5}],
                        "popsicleModels": [{"id": 10, "unknownKey": 7}]})");
    // Record 1 has no "multiple" and keeps the default 3, while record 2 overrides it with 5.
    EXPECT_EQ(gd->rewardLevelDict.Get(1)->multiple, 3);
    EXPECT_EQ(gd->rewardLevelDict.Get(2)->multiple, 5);
    EXPECT_TRUE(gd->popsicleModels[0].emitterSpeeds.empty());
    EXPECT_EQ(gd->popsicleModels[0].modelName, "");
}

TEST(GameDataTest, EmptyPerRegionListFallsBackToTheGlobalValue) {
    // The arguments are the list, the zero-based region and the fallback. Region 1 of {1, 2} gives
    // 2; region 2 of a list with one value gives the fallback 3.2.
    EXPECT_EQ(ModelBase::PerRegion({}, 1, 3.2f), 3.2f);
    EXPECT_EQ(ModelBase::PerRegion({1.0f, 2.0f}, 1, 3.2f), 2.0f);
    EXPECT_EQ(ModelBase::PerRegion({1.0f}, 2, 3.2f), 3.2f) << "a short list does not read past its end";
}

TEST(GameDataTest, PopsicleModelToStringForDiagnostics) {
    PopsicleModel model;
    model.id = 50;
    model.modelName = "Model5";
    model.modelIcon = "m5";
    model.param_ = "0;0:0;3;3;g1";
    model.unlockNum = 999;
    // The spacing is part of the expected text, and empty lists print as "float[]".
    EXPECT_EQ(
        model.ToString(),
        " { id : 50 , modelName : Model5  modelIcon : m5 param_ : 0;0:0;3;3;g1  emitterSpeeds : float[] "
        "emitterSizes : float[] unlockNum : 999");
}

TEST(GameDataTest, ModelParamReadsItsFiveSections) {
    auto param = ModelParam::Parse("1;0.2:0.1,-0.3:0.1;1.5,1.5;3;g1,g2");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->regionType, 1);
    ASSERT_EQ(param->RegionCount(), 2);
    EXPECT_FLOAT_EQ(param->positions[1].x, -0.3f);
    // The second number of a pair is the mould's z, but it is kept in the y of a two-part vector.
    EXPECT_FLOAT_EQ(param->positions[1].y, 0.1f);
    EXPECT_EQ(param->times, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(param->totalTime, 3.0f);
    EXPECT_EQ(param->highlights, (std::vector<std::string>{"g1", "g2"}));

    // In order: a section is missing, a position lacks its second number, the region type is not a
    // number, and the total time is not a number.
    for (const char* bad : {"1;0.2:0.1;1.5;3", "1;0.2;1.5;3;g1", "x;0:0;1;1;g1", "0;0:0;1,5;a;g1"}) {
        std::string why;
        EXPECT_FALSE(ModelParam::Parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
}  // namespace df
