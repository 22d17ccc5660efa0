#pragma once
// One level of one food; the four level tables share this record and each food reads its own fields.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace df {

struct LevelData {
    int id = 0;
    int modelId = 0;
    std::string targetIconName;
    float openMouldMaxTimer = 0.0f;
    int regionCount = 0;
    std::string tasteOrder;
    int sauceType = 0;
    int materialType = 0;
    int stickId = 0;
    int keyType = 0;
    std::vector<float> openMouldLimit;
    int type = 0;
    int tasteOut = 0;
    int tasteIn = 0;
    float creamTime = 0.0f;
    float stirTime = 0.0f;
    int spoonId = 0;
    std::vector<float> spoonBarLimit;
    int seasoningId = 0;
    int glassId = 0;
    int coneIceCreamCurveDatas = 0;
    std::vector<float> tasteTipsHeights;
    std::vector<float> curveTimes;
    float curveMaxTime = 0.0f;
    std::vector<int> targetConeColorIds;
    std::vector<float> targetConeLengths;
    int isSpecialCone = 0;

    // The target tastes, one per pour region; null when tasteOrder is empty or does not parse.
    const std::vector<int>* TasteOrders();
    // Batter, filling, batter; null while tasteOut or tasteIn is 0.
    const std::vector<int>* GetSnapperBakeTaste();

  private:
    std::optional<std::vector<int>> tasteOrders;
};

DF_JSON_RECORD(LevelData, id, modelId, targetIconName, openMouldMaxTimer, regionCount, tasteOrder, sauceType,
               materialType, stickId, keyType, openMouldLimit, type, tasteOut, tasteIn, creamTime, stirTime,
               spoonId, spoonBarLimit, seasoningId, glassId, coneIceCreamCurveDatas, tasteTipsHeights,
               curveTimes, curveMaxTime, targetConeColorIds, targetConeLengths, isSpecialCone)

}  // namespace df
