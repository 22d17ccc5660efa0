/*
 * Turns the parsed data file into lookup tables. from_json fills the record vectors, then Init
 * enters the address of each record in a dictionary under its id, its stage, or a pair of kind and
 * id or name. Init therefore has to run after parsing, and again after anything that adds, removes
 * or moves records. The remaining methods translate a food into the tables and the taste family
 * that belong to it.
 */
#include "game/data/GameData.h"

namespace df {
namespace {

// The loop variable must stay a reference: its address is what the dictionary receives, and a
// by-value copy would leave every entry pointing at a dead local.
template <class Key, class Base, class Record>
void Fill(RecordDict<Key, Base>& dict, std::vector<Record>& records) {
    for (auto& record : records) dict.Set(record.id, &record);
}

// Lets several vectors share one dictionary. Their ids are independent, so the kind becomes part
// of the key: pots with id 1 are stored as {Popsicle, 1} and {Taiyaki, 1}, where a bare id would
// let the second replace the first. Record may derive from Base, in which case its address
// converts to a Base pointer.
template <class Key, class Base, class Record, class Kind>
void FillKeyed(RecordDict<std::pair<Kind, Key>, Base>& dict, Kind kind, std::vector<Record>& records) {
    for (auto& record : records) dict.Set({kind, record.id}, &record);
}

// Enters each taste twice, by id and by name, so both lookups lead to the same record. If two
// tastes of one family share a name, the name finds only the later one, while their differing ids
// still find both.
template <class Record>
void FillTastes(GameData& gd, WaterType water, std::vector<Record>& records) {
    for (auto& record : records) {
        gd.tastesDict.Set({water, record.id}, &record);
        gd.tastesDictByName.Set({water, record.tasteName}, &record);
    }
}

}  // namespace

// Can be run repeatedly. All dictionaries are emptied first, otherwise ids that vanished from the
// data would keep entries pointing at old records. A new dictionary needs a line in both halves: a
// clear here and a fill below.
void GameData::Init() {
    globalLevelDict.clear();
    levelDatasDict.clear();
    snapperBakeLevelDict.clear();
    mcFlurryLevelDict.clear();
    coneIceCreamLevelDict.clear();
    coneIceCreamCurveDict.clear();
    unlockOrdersDict.clear();
    stickShapesDict.clear();
    saucesDict.clear();
    material_sDict.clear();
    mcSeasoningDict.clear();
    mcGlassesDict.clear();
    coneIceCreamGlassesDict.clear();
    foodModelsDict.clear();
    mcSpoonDict.clear();
    coneIceCreamSpoonDict.clear();
    tastesDict.clear();
    tastesDictByName.clear();
    snapperBakeMouldLimitsDict.clear();
    unlockGoodsDict.clear();
    levelDegreesDict.clear();
    prizeTypeDict.clear();
    luckGoodsDict.clear();
    potDic.clear();
    rewardLevelDict.clear();
    upgradeSceneDict.clear();

    Fill(mcSpoonDict, mcSpoons);
    Fill(levelDatasDict, levelDatas);
    Fill(coneIceCreamLevelDict, coneIceCreamLevelDatas);
    Fill(coneIceCreamCurveDict, coneIceCreamCurves);
    Fill(snapperBakeLevelDict, snapperBakeLevelDatas);
    Fill(mcGlassesDict, mcGlasses);
    Fill(coneIceCreamGlassesDict, coneIceCreamGlasses);
    Fill(coneIceCreamSpoonDict, coneIceCreamSpoons);
    Fill(mcFlurryLevelDict, mcFlurryLevelDatas);
    Fill(unlockOrdersDict, unlockOrders);
    Fill(mcSeasoningDict, mcSeasonings);
    Fill(stickShapesDict, stickShapes);
    Fill(saucesDict, sauces);
    Fill(material_sDict, material_s);
    Fill(snapperBakeMouldLimitsDict, snapperBakeMouldLimits);

    // One record behind both keys: the McFlurry and cone lines pour the popsicle tastes.
    FillTastes(*this, WaterType::PopsicleWater, popsicles);
    // WaterTypeOf answers McFlurryTaste for two foods, and without this pass their taste lookups
    // would find nothing.
    FillTastes(*this, WaterType::McFlurryTaste, popsicles);
    FillTastes(*this, WaterType::SnapperTasteOut, snapperBakeTasteOuts);
    FillTastes(*this, WaterType::SnapperTasteIn, snapperBakeTasteIns);

    FillKeyed(foodModelsDict, TargetFood::Popsicle, popsicleModels);
    FillKeyed(foodModelsDict, TargetFood::SnapperBake, snapperBakeModels);

    Fill(globalLevelDict, globalLevelDatas);
    Fill(unlockGoodsDict, unlockGoods);
    // Written out because Fill keys by record.id, and in LevelDegree id is a list; stage is the
    // key instead.
    for (auto& degree : levelDegrees) levelDegreesDict.Set(degree.stage, &degree);
    FillKeyed(prizeTypeDict, TurntableType::SmallTurntable, prizeTypeSmallTurntable);
    FillKeyed(prizeTypeDict, TurntableType::BigTurntable, prizeTypeBigTurntable);
    FillKeyed(luckGoodsDict, TurntableType::SmallTurntable, luckGoodsSmallTurntable);
    FillKeyed(luckGoodsDict, TurntableType::BigTurntable, luckGoodsBigTurntable);
    FillKeyed(potDic, PotType::Popsicle, popsiclePot);
    FillKeyed(potDic, PotType::Taiyaki, taiyakiPot);
    FillKeyed(potDic, PotType::CyclonePot, cyclonePot);
    Fill(rewardLevelDict, rewardLevel);
    Fill(upgradeSceneDict, upgradeScene);
}

// Popsicle leaves the switch and shares the final return with values outside the enumeration, so a
// stray number cast to TargetFood yields the popsicle levels. Having no default label lets
// compilers warn when a new food is not handled.
const RecordDict<int, LevelData>& GameData::LevelTable(TargetFood food) const {
    switch (food) {
        case TargetFood::SnapperBake:
            return snapperBakeLevelDict;
        case TargetFood::McFlurry:
            return mcFlurryLevelDict;
        case TargetFood::ConeIceCream:
            return coneIceCreamLevelDict;
        case TargetFood::Popsicle:
            break;
    }
    return levelDatasDict;
}

// Only the cone is tested for, so Popsicle and SnapperBake receive the McFlurry table rather than
// an empty one. SpoonTable behaves the same way.
const RecordDict<int, McGlasses>& GameData::GlassTable(TargetFood food) const {
    return food == TargetFood::ConeIceCream ? coneIceCreamGlassesDict : mcGlassesDict;
}

const RecordDict<int, McSpoon>& GameData::SpoonTable(TargetFood food) const {
    return food == TargetFood::ConeIceCream ? coneIceCreamSpoonDict : mcSpoonDict;
}

// Gives the first half of a taste key: for a cone and taste 3 the lookup is {McFlurryTaste, 3},
// which Init filled from popsicles.
WaterType GameData::WaterTypeOf(TargetFood food) {
    switch (food) {
        case TargetFood::SnapperBake:
            return WaterType::SnapperTasteOut;
        case TargetFood::McFlurry:
        case TargetFood::ConeIceCream:
            return WaterType::McFlurryTaste;
        case TargetFood::Popsicle:
            break;
    }
    return WaterType::PopsicleWater;
}

// Reads the vectors and the single configuration records but does not call Init, so the
// dictionaries do not reflect the new data until the caller does.
void from_json(const Json& j, GameData& r) {
    DF_JSON_READ_ONE(globalLevelDatas)
    DF_JSON_READ_ONE(levelDatas)
    DF_JSON_READ_ONE(snapperBakeLevelDatas)
    DF_JSON_READ_ONE(mcFlurryLevelDatas)
    DF_JSON_READ_ONE(coneIceCreamLevelDatas)
    DF_JSON_READ_ONE(coneIceCreamCurves)
    DF_JSON_READ_ONE(unlockOrders)
    DF_JSON_READ_ONE(stickShapes)
    DF_JSON_READ_ONE(sauces)
    DF_JSON_READ_ONE(material_s)
    DF_JSON_READ_ONE(mcSeasonings)
    DF_JSON_READ_ONE(mcGlasses)
    DF_JSON_READ_ONE(coneIceCreamGlasses)
    DF_JSON_READ_ONE(popsicleModels)
    DF_JSON_READ_ONE(snapperBakeModels)
    DF_JSON_READ_ONE(mcSpoons)
    DF_JSON_READ_ONE(coneIceCreamSpoons)
    DF_JSON_READ_ONE(popsicles)
    DF_JSON_READ_ONE(snapperBakeTasteOuts)
    DF_JSON_READ_ONE(snapperBakeTasteIns)
    DF_JSON_READ_ONE(snapperBakeMouldLimits)
    DF_JSON_READ_ONE(userControl)
    DF_JSON_READ_ONE(adsConfig)
    DF_JSON_READ_ONE(unlockGoods)
    DF_JSON_READ_ONE(levelDegrees)
    DF_JSON_READ_ONE(prizeTypeSmallTurntable)
    DF_JSON_READ_ONE(prizeTypeBigTurntable)
    DF_JSON_READ_ONE(luckGoodsSmallTurntable)
    DF_JSON_READ_ONE(luckGoodsBigTurntable)
    DF_JSON_READ_ONE(popsiclePot)
    DF_JSON_READ_ONE(taiyakiPot)
    DF_JSON_READ_ONE(cyclonePot)
    DF_JSON_READ_ONE(rewardLevel)
    DF_JSON_READ_ONE(upgradeScene)
    DF_JSON_READ_ONE(rateGame)
    DF_JSON_READ_ONE(pushMessage)
}

}  // namespace df
