/*
 * Handles the pour layout of a mould. OnCreate puts out the highlights and gathers the region
 * segments; SetRegion then parses a layout text, shows the region object of its type and returns
 * the pour positions. SetRegion also writes to the store and to the current GameManager, so the
 * last mould laid out decides the pour times there.
 */
#include "game/level/ModelController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/ModelParam.h"
#include "game/level/GameManager.h"
#include "game/level/RegionSegment.h"

namespace df {

void ModelController::OnCreate() {
    if (gaoliangParent) {
        for (Transform* child : gaoliangParent->transform().children()) child->gameObject()->SetActive(false);
    }
    // Emptied first so that a second call does not list the segments twice.
    regionSegments.clear();
    for (GameObject* region : {region1, region2}) {
        if (!region) continue;
        for (RegionSegment* segment : region->GetComponentsInChildren<RegionSegment>(true)) {
            regionSegments.push_back(segment);
        }
    }
}

std::vector<Vec2> ModelController::SetRegion(const std::string& regionData) {
    std::string why;
    const std::optional<ModelParam> param = ModelParam::Parse(regionData, &why);
    if (!param) {
        Log::Error("mould layout \"", regionData, "\" cannot be read: ", why);
        return {};
    }
    Store::Get().SetInt(G::FOOD_PROCEPURAL_INDEX, param->regionType);
    SetRegionType(param->regionType);
    // Without a manager the region and positions are still set up; only the times are dropped.
    if (GameManager* gm = GameManager::instance) {
        gm->EmitterTimes = param->times;
        gm->AddWaterMaxTime = param->totalTime;
    }
    return {param->positions.begin(), param->positions.end()};
}

void ModelController::SetRegionType(int type) {
    if (region0) region0->SetActive(type == 0);
    if (region1) region1->SetActive(type == 1);
    if (region2) region2->SetActive(type == 2);
    // Type 0 shows region0 but leaves the last non-zero type in place.
    if (type > 0) regionType = type;
}

void ModelController::MoveLoopPath(Transform& curTrans) {
    if (movePathsArr.empty()) return;
    if (movePathIndex < 0 || movePathIndex >= static_cast<int>(movePathsArr.size())) movePathIndex = 0;
    const Vec3 target = movePathsArr[movePathIndex];
    const Vec3 current = curTrans.position();
    const Vec3 away = current - target;
    // The velocity is set afresh each frame to 2 units per second towards the target. The length
    // check avoids normalizing a zero vector, which would give NaN.
    pathVelocity_ = glm::length(away) > 0 ? -2.0f * glm::normalize(away) : Vec3(0);
    const Vec3 next = SmoothDamp(current, target, pathVelocity_, 2.0f, Time::deltaTime());
    curTrans.SetPosition(next);
    // The index moves on only when the position equals the point exactly; with 4 points, 3 is
    // followed by 0.
    if (next == target) movePathIndex = (movePathIndex + 1) % static_cast<int>(movePathsArr.size());
}

GameObject* ModelController::Highlight(const std::string& name) const {
    if (!gaoliangParent) return nullptr;
    for (Transform* child : gaoliangParent->transform().children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
    }
    return nullptr;
}

}  // namespace df
