/*
 * Describes the rows of the data file as plain structs, each followed by a DF_JSON_RECORD line
 * that lists the fields to read. A new field therefore goes in two places: left out of the list,
 * it would still compile but keep its default. Records refer to one another by int id rather than
 * by pointer, so they can be parsed in any order and are joined later through GameData's
 * dictionaries. Turntable and pot records share a base struct, which lets one dictionary serve
 * several vectors.
 */
#pragma once
// The plain records of the game data file besides levels, tastes and models. Fields are named
// exactly as their JSON keys; absent keys keep the defaults written here.

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace df {

// type and levelDatasId work as a pair: type selects the food's level table and levelDatasId the
// record inside it. With type 2 and levelDatasId 5, that is entry 5 of the McFlurry levels. An
// absent type reads as 0, which is Popsicle.
struct GlobalLevelData {
    int id = 0;
    int type = 0;  // TargetFood
    int levelDatasId = 0;
    int npcId = 0;
    std::string backgroundColor;
};
DF_JSON_RECORD(GlobalLevelData, id, type, levelDatasId, npcId, backgroundColor)

struct ConeIceCreamCurve {
    int id = 0;
    std::vector<float> curveDatas;
};
DF_JSON_RECORD(ConeIceCreamCurve, id, curveDatas)

struct McGlasses {
    int id = 0;
    std::string glassName;
    std::string glassIconName;
    // A number in spite of its name, and 0 when the file does not give it; McSpoon has the same
    // field.
    int VIPname = 0;
};
DF_JSON_RECORD(McGlasses, id, glassName, glassIconName, VIPname)

struct McSpoon {
    int id = 0;
    std::string spoonName;
    std::string spoonIconName;
    int VIPname = 0;
};
DF_JSON_RECORD(McSpoon, id, spoonName, spoonIconName, VIPname)

struct McSeasonings {
    int id = 0;
    std::string seasoningBottleName;
    std::string seasonModelName;
};
DF_JSON_RECORD(McSeasonings, id, seasoningBottleName, seasonModelName)

struct Material_ {
    int id = 0;
    std::string materialName;
    std::string modelName;
    std::string materialIcon;
    int price = 0;
};
DF_JSON_RECORD(Material_, id, materialName, modelName, materialIcon, price)

struct Sauce {
    int id = 0;
    std::string sauceName;
    std::string sauceColor;
    std::string sauceIcon;
    int price = 0;
};
DF_JSON_RECORD(Sauce, id, sauceName, sauceColor, sauceIcon, price)

struct StickShape {
    int id = 0;
    std::string stickName;
    std::string modelName;
    std::string iconName;
    int unlockNum = 0;
};
DF_JSON_RECORD(StickShape, id, stickName, modelName, iconName, unlockNum)

struct UnlockOrder {
    int id = 0;
    // A number here, whereas UnlockGoods.type is one of the G::UNLOCK_TYPE_ texts, so the two
    // cannot be compared directly.
    int type = 0;
    int typeId = 0;
    int unlockOrderData = 0;
};
DF_JSON_RECORD(UnlockOrder, id, type, typeId, unlockOrderData)

struct SnapperBakeMouldLimit {
    int id = 0;
    float openMouldFrontGoodValue = 0.0f;
    float openMouldPerfectValue = 0.0f;
    float openMouldFailValue = 0.0f;
};
DF_JSON_RECORD(SnapperBakeMouldLimit, id, openMouldFrontGoodValue, openMouldPerfectValue, openMouldFailValue)

struct UserControl {
    // This list and the five after it start empty, not filled with zeros. An absent key leaves
    // nothing to index, so readers need to check the size first.
    std::vector<float> globalRandomOpenMouldMaxTime;
    std::vector<float> globalRandomOpenMouldFrontGoodValue;
    std::vector<float> globalRandomOpenMouldPerfectValue;
    std::vector<float> globalRandomOpenMouldBackGoodValue;
    std::vector<float> globalRandomOpenMouldEndBakeGoodValue;
    std::vector<float> globalRandomOpenMouldFailValue;
    float globalEmitterSpeed = 0.0f;
    float globalEmitterSize = 0.0f;
    float globalParticleScale = 0.0f;
    float sauceFallSpeed = 0.0f;
    // Stays 0 when the key is absent, so code that divides by it has to rule that out.
    float sauceCurveDuration = 0.0f;
    int hideSnapperBakeTasteInSpeed = 0;
    int zeroStarNum = 0;
    int oneStarNum = 0;
    int twoStarNum = 0;
    int threeStarNum = 0;
    int unRepeatLevelCount = 0;
    // Also empty by default; its bounds can be read only once the size is known to be sufficient.
    std::vector<int> singleStarGetCoinRange;
};
DF_JSON_RECORD(UserControl, globalRandomOpenMouldMaxTime, globalRandomOpenMouldFrontGoodValue,
               globalRandomOpenMouldPerfectValue, globalRandomOpenMouldBackGoodValue,
               globalRandomOpenMouldEndBakeGoodValue, globalRandomOpenMouldFailValue, globalEmitterSpeed,
               globalEmitterSize, globalParticleScale, sauceFallSpeed, sauceCurveDuration,
               hideSnapperBakeTasteInSpeed, zeroStarNum, oneStarNum, twoStarNum, threeStarNum,
               unRepeatLevelCount, singleStarGetCoinRange)

struct AdsConfig {
    int masterSwitch = 0;
    int switchAdsPlanDays = 0;
    int switchAdsPlanLevel = 0;
    std::vector<int> firstPlanAdLevel;
    int secondPlanIntervalLevel = 0;
    int retryLevelCount = 0;
    int clickbuttonCount = 0;
    int noOperateOnline = 0;
    // The spelling is that of the JSON key. Changing it in the code alone would stop the key from
    // matching and leave the field at 0, and the same goes for clickbuttonCount.
    int upgradAdsOnline = 0;
};
DF_JSON_RECORD(AdsConfig, masterSwitch, switchAdsPlanDays, switchAdsPlanLevel, firstPlanAdLevel,
               secondPlanIntervalLevel, retryLevelCount, clickbuttonCount, noOperateOnline, upgradAdsOnline)

struct UnlockGoods {
    int id = 0;
    std::string type;
    // Has to be read together with type, since the same number can occur under different types.
    int typeId = 0;
    int unlockOrder = 0;
    int levelNum = 0;
    std::string level;
    int ad = 0;
    bool isUnlock = false;
    std::string name;
};
DF_JSON_RECORD(UnlockGoods, id, type, typeId, unlockOrder, levelNum, level, ad, isUnlock, name)

struct LevelDegree {
    // The key of levelDegreesDict: of two records with the same stage, only the later can be
    // looked up.
    int stage = 0;
    int startLevel = 0;
    int endLevel = 0;
    std::vector<int> rewardLevel;
    std::vector<std::string> type;
    std::vector<int> id;
};
DF_JSON_RECORD(LevelDegree, stage, startLevel, endLevel, rewardLevel, type, id)

struct PrizeType {
    int id = 0;
    int type = 0;  // 1 coins, 2 an item
    int weight = 0;
    std::string param;
};
// Separate but empty types, one per turntable. Init stores them as PrizeType pointers, so a field
// added to one of them would be invisible through prizeTypeDict; shared fields belong in the base.
struct PrizeTypeSmallTurntable : PrizeType {};
struct PrizeTypeBigTurntable : PrizeType {};
// One list serves all three registrations, so base and derived types cannot drift apart. It is
// undefined right after use to keep the macro name out of files that include this header.
#define DF_PRIZE_FIELDS id, type, weight, param
DF_JSON_RECORD(PrizeType, DF_PRIZE_FIELDS)
DF_JSON_RECORD(PrizeTypeSmallTurntable, DF_PRIZE_FIELDS)
DF_JSON_RECORD(PrizeTypeBigTurntable, DF_PRIZE_FIELDS)
#undef DF_PRIZE_FIELDS

struct LuckGoods {
    int id = 0;
    std::string type;
    int typeId = 0;
    std::string icon;
    int winNum = 0;
};
struct LuckGoodsSmallTurntable : LuckGoods {};
struct LuckGoodsbigTurntable : LuckGoods {};
// Works like the prize list above: a field added to LuckGoods must be added here as well, once for
// all three types.
#define DF_LUCK_GOODS_FIELDS id, type, typeId, icon, winNum
DF_JSON_RECORD(LuckGoods, DF_LUCK_GOODS_FIELDS)
DF_JSON_RECORD(LuckGoodsSmallTurntable, DF_LUCK_GOODS_FIELDS)
DF_JSON_RECORD(LuckGoodsbigTurntable, DF_LUCK_GOODS_FIELDS)
#undef DF_LUCK_GOODS_FIELDS

struct Pot {
    int id = 0;
    // Plays no part in the potDic key; Init takes the kind from the vector a pot came from, not
    // from this text.
    std::string type;
    std::string iconName;
};
struct PopsiclePot : Pot {};
struct TaiyakiPot : Pot {};
struct CyclonePot : Pot {};
#define DF_POT_FIELDS id, type, iconName
DF_JSON_RECORD(Pot, DF_POT_FIELDS)
DF_JSON_RECORD(PopsiclePot, DF_POT_FIELDS)
DF_JSON_RECORD(TaiyakiPot, DF_POT_FIELDS)
DF_JSON_RECORD(CyclonePot, DF_POT_FIELDS)
#undef DF_POT_FIELDS

struct RewardLevel {
    int id = 0;
    int rLevel = 0;
    // An int despite its name.
    int npcName = 0;
    int type = 0;  // TargetFood
    int levelDatasId = 0;
    // The only number in these records whose default is not 0: a reward level without this key
    // gets 3, so any other value must be written in the file.
    int multiple = 3;
};
DF_JSON_RECORD(RewardLevel, id, rLevel, npcName, type, levelDatasId, multiple)

struct UpgradeScene {
    int id = 0;
    int cost = 0;
    // Nothing in the struct ties the lengths of these lists together, so code that walks several
    // of them with one index must compare their sizes.
    std::vector<std::string> itemNames;
    std::vector<std::string> itemMaterials;
    std::vector<std::string> replaceItems;
    std::vector<int> uiposition;
};
DF_JSON_RECORD(UpgradeScene, id, cost, itemNames, itemMaterials, replaceItems, uiposition)

struct RateGameConfig {
    int masterSwitch = 0;
    std::vector<int> displayLevels;
};
DF_JSON_RECORD(RateGameConfig, masterSwitch, displayLevels)

struct PushMessage {
    std::string alertAction;
    std::string alertBody;
    std::vector<int> time;
};
DF_JSON_RECORD(PushMessage, alertAction, alertBody, time)

}  // namespace df
