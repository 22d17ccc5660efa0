#pragma once
// The fixed path of the cone's soft ice: a rising spiral of waypoints that narrows from the first radius
// to the last. The tube on the same object is laid along it and grows as the ice is squeezed; each taste
// leaves a dye mark at the length the tube had when it was chosen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace df {

class GameObject;
class VoskCurvedLine3D;

class SpiralCream : public Component {
  public:
    MaterialPtr material;
    std::vector<float> radiuses{1.0f, 0.1f};  // bottom to top
    int precision = 5;                        // waypoints per turn
    float height = 1.0f;
    float turns = 5.0f;
    // When above 0, the object is scaled so the whole spiral is this long in the world: the data lays
    // its dye lengths (targetConeLengths) out on one length for every curve. 0 keeps its scale.
    float fitLength = 0.0f;
    bool showGizmos = false;  // development drawing; nothing of it runs in the game
    std::vector<Handle<GameObject>> waypoints;
    VoskCurvedLine3D* scl = nullptr;

    void Awake() override;

    void SetRadius(const std::vector<float>& radius);
    void SetupSprialCream();
    // A dye mark of colour c at creamLength along the tube, and the tube rebuilt with it.
    void SetColor(Color c, float creamLength);

    void SetEndCapLength(float length);
    Vec3 EndPosition();
    float TotalDistance();
    MaterialPtr GetMaterial() const { return material; }
    // The tube on this object (found on first use: a template may lay out its spiral before it wakes).
    VoskCurvedLine3D* GetCurvedLine();

    // Development use: the waypoint objects destroyed at once; or rebuilt from scratch.
    void CleanUp();
    void UpdateCream();

  private:
    void DestroyWaypoints();
};

}  // namespace df
