/*
 * Keeps the game's data in two layers: vectors that own the records, and dictionaries that find
 * them by key. Control runs one way, from from_json into the vectors and from Init into the
 * dictionaries, after which readers need only the dictionaries or the per-food accessors. Growing
 * a vector after Init can move its records in memory and leave the dictionary entries dangling, so
 * the vectors should be treated as fixed from then on.
 */
#pragma once
// The root record of "data/game_data" and the dictionaries every other part reads records through.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/GameRecords.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"
#include "game/data/ModelBase.h"
#include "game/data/OrderedDict.h"
#include "game/data/TasteBase.h"

namespace df {

class GameData {
  public:
    // Has to be spelled out, because declaring any constructor, even a deleted one, removes the
    // implicit default constructor.
    GameData() = default;
    // The dictionaries point into the record vectors: a copy would point into the original.
    GameData(const GameData&) = delete;
    // With copying deleted and no move declared, a GameData cannot be moved either; it must be
    // built where it will stay or be held through a pointer.
    GameData& operator=(const GameData&) = delete;

    std::vector<GlobalLevelData> globalLevelDatas;
    std::vector<LevelData> levelDatas;
    // The four level vectors share one record type but get a dictionary each, so a level id means
    // something only together with its food.
    std::vector<LevelData> snapperBakeLevelDatas;
    std::vector<LevelData> mcFlurryLevelDatas;
    std::vector<LevelData> coneIceCreamLevelDatas;
    std::vector<ConeIceCreamCurve> coneIceCreamCurves;
    std::vector<UnlockOrder> unlockOrders;
    std::vector<StickShape> stickShapes;
    std::vector<Sauce> sauces;
    std::vector<Material_> material_s;
    std::vector<McSeasonings> mcSeasonings;
    std::vector<McGlasses> mcGlasses;
    std::vector<McGlasses> coneIceCreamGlasses;
    std::vector<PopsicleModel> popsicleModels;
    std::vector<SnapperBakeModel> snapperBakeModels;
    std::vector<McSpoon> mcSpoons;
    std::vector<McSpoon> coneIceCreamSpoons;
    std::vector<Popsicle> popsicles;
    std::vector<SnapperBakeTasteOut> snapperBakeTasteOuts;
    std::vector<SnapperBakeTasteIn> snapperBakeTasteIns;
    std::vector<SnapperBakeMouldLimit> snapperBakeMouldLimits;
    // A single record with no dictionary, like adsConfig, rateGame and pushMessage; these four are
    // usable straight after parsing, without Init.
    UserControl userControl;
    AdsConfig adsConfig;
    std::vector<UnlockGoods> unlockGoods;
    std::vector<LevelDegree> levelDegrees;
    std::vector<PrizeTypeSmallTurntable> prizeTypeSmallTurntable;
    std::vector<PrizeTypeBigTurntable> prizeTypeBigTurntable;
    std::vector<LuckGoodsSmallTurntable> luckGoodsSmallTurntable;
    std::vector<LuckGoodsbigTurntable> luckGoodsBigTurntable;
    std::vector<PopsiclePot> popsiclePot;
    std::vector<TaiyakiPot> taiyakiPot;
    std::vector<CyclonePot> cyclonePot;
    std::vector<RewardLevel> rewardLevel;
    std::vector<UpgradeScene> upgradeScene;
    RateGameConfig rateGame;
    PushMessage pushMessage;

    RecordDict<int, GlobalLevelData> globalLevelDict;
    RecordDict<int, LevelData> levelDatasDict;
    RecordDict<int, LevelData> snapperBakeLevelDict;
    RecordDict<int, LevelData> mcFlurryLevelDict;
    RecordDict<int, LevelData> coneIceCreamLevelDict;
    RecordDict<int, ConeIceCreamCurve> coneIceCreamCurveDict;
    RecordDict<int, UnlockOrder> unlockOrdersDict;
    RecordDict<int, StickShape> stickShapesDict;
    RecordDict<int, Sauce> saucesDict;
    RecordDict<int, Material_> material_sDict;
    RecordDict<int, McSeasonings> mcSeasoningDict;
    RecordDict<int, McGlasses> mcGlassesDict;
    RecordDict<int, McGlasses> coneIceCreamGlassesDict;
    // Init enters only Popsicle and SnapperBake models, so a key with McFlurry or ConeIceCream has
    // no entry here.
    RecordDict<std::pair<TargetFood, int>, ModelBase> foodModelsDict;
    RecordDict<int, McSpoon> mcSpoonDict;
    RecordDict<int, McSpoon> coneIceCreamSpoonDict;
    RecordDict<std::pair<WaterType, int>, TasteBase> tastesDict;
    RecordDict<std::pair<WaterType, std::string>, TasteBase> tastesDictByName;
    RecordDict<int, SnapperBakeMouldLimit> snapperBakeMouldLimitsDict;
    RecordDict<int, UnlockGoods> unlockGoodsDict;
    // The int is LevelDegree.stage; in the other dictionaries keyed by a plain int it is the
    // record's id.
    RecordDict<int, LevelDegree> levelDegreesDict;
    // The two turntable vectors hold derived types that add no fields, so reading them through
    // PrizeType loses nothing.
    RecordDict<std::pair<TurntableType, int>, PrizeType> prizeTypeDict;
    RecordDict<std::pair<TurntableType, int>, LuckGoods> luckGoodsDict;
    RecordDict<std::pair<PotType, int>, Pot> potDic;
    RecordDict<int, RewardLevel> rewardLevelDict;
    RecordDict<int, UpgradeScene> upgradeSceneDict;

    // Builds every dictionary from the record vectors; a later duplicate key replaces an earlier one.
    void Init();

    // The per-food tables: level records, glasses and spoons (the latter only for McFlurry and cone).
    const RecordDict<int, LevelData>& LevelTable(TargetFood food) const;
    const RecordDict<int, McGlasses>& GlassTable(TargetFood food) const;
    const RecordDict<int, McSpoon>& SpoonTable(TargetFood food) const;
    // The taste family a food pours (the taiyaki's filling step uses SnapperTasteIn).
    static WaterType WaterTypeOf(TargetFood food);
};

// Standing in the same namespace as GameData, it can be found by argument-dependent lookup.
void from_json(const Json& j, GameData& gd);

}  // namespace df
