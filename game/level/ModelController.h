#pragma once
// On every mould object: its pour regions and highlights, how deep the stick goes, and the taiyaki's
// loop path for the pourer.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/ModelBaseSetting.h"

namespace df {

class GameObject;
class RegionSegment;

class ModelController : public ModelBaseSetting {
  public:
    // Three alternative region layouts; one shows at a time.
    Handle<GameObject> region0, region1, region2;
    Handle<GameObject> gaoliangParent;     // one highlight child per highlight name
    bool needUpsideDown = false;           // the painted texture takes the colours in reverse
    std::vector<Handle<RegionSegment>> regionSegments;
    int regionType = 0;    // the last region type above 0
    float stickDepth = 0;  // local x the stick slides to; the result camera is placed from it
    std::vector<Vec3> movePathsArr;
    int movePathIndex = 0;

    // Hides the highlights and collects the region segments of region1 and region2.
    void OnCreate() override;
    // Parses a model's layout: sets the pour times and limit on the level controller, the region type,
    // and returns the pour positions (x, z). Empty, with the reason logged, when the text is malformed.
    std::vector<Vec2> SetRegion(const std::string& regionData);
    void SetRegionType(int type);
    // Moves curTrans one frame along the loop path (2 units/s, smoothed).
    void MoveLoopPath(Transform& curTrans);
    // The highlight child named name, or null.
    GameObject* Highlight(const std::string& name) const;

  private:
    Vec3 pathVelocity_{0};
};

}  // namespace df
