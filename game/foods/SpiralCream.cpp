/*
 * Lays waypoint objects on a narrowing spiral under this object and hands them to the
 * VoskCurvedLine3D beside it, which builds the visible tube. SetRadius stores the radii and runs
 * SetupSprialCream, which replaces the old waypoints, passes the new ones on and rescales the
 * object when fitLength asks for it. SetColor adds a dye mark and rebuilds the tube on the same
 * waypoints. The tube is looked up on demand through GetCurvedLine, and Awake adds one if none is
 * there.
 */
#include "game/foods/SpiralCream.h"

#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foods/VoskCurvedLine3D.h"

namespace df {

void SpiralCream::Awake() {
    if (!GetCurvedLine()) scl = gameObject()->AddComponent<VoskCurvedLine3D>();
    scl->material = material;
}

VoskCurvedLine3D* SpiralCream::GetCurvedLine() {
    if (!scl) scl = gameObject()->GetComponent<VoskCurvedLine3D>();
    return scl;
}

void SpiralCream::SetRadius(const std::vector<float>& radius) {
    radiuses = radius;
    SetupSprialCream();
}

void SpiralCream::DestroyWaypoints() {
    for (auto& w : waypoints) {
        if (GameObject* g = w.get()) DestroyImmediate(g);
    }
    waypoints.clear();
}

void SpiralCream::SetupSprialCream() {
    const int n = static_cast<int>(radiuses.size());
    // Too few radii leave the tube on its previous path.
    if (n <= 1) return;
    // The old waypoints would otherwise stay behind as children of the cream.
    DestroyWaypoints();
    // s is the turns per radius and h the rise per turn: 5 turns over 2 radii and height 1 give
    // 2.5 and 0.2. With turns at 0, h is not finite, but the test on s keeps it unused.
    const float s = turns / static_cast<float>(n);
    const float h = height / turns;
    const int perTurn = precision;
    int running = 0;
    if (s > 0.0f && perTurn > 0) {
        for (int i = 0; i + 1 < n; ++i) {
            const auto iu = static_cast<std::size_t>(i);
            float r = radiuses[iu];
            const float grow = (radiuses[iu + 1] - radiuses[iu]) / s;
            int t = 0;
            // The body runs for t = 0, 1 and 2 when s is 2.5, so a broken number of turns is
            // rounded up; radii 1 and 0.1 then give turns of radius 1, 0.64 and 0.28.
            do {
                for (int j = 0; j < perTurn; ++j) {
                    const float a = glm::two_pi<float>() / static_cast<float>(perTurn) * static_cast<float>(j);
                    GameObject* wp = GameObject::Create("Waypoint" + std::to_string(running++), &transform());
                    wp->transform().SetLocalPosition(Vec3(r * std::sin(a),
                                                          height / static_cast<float>(n) * static_cast<float>(i) +
                                                              h * static_cast<float>(t) +
                                                              h / static_cast<float>(perTurn) * static_cast<float>(j),
                                                          r * std::cos(a)));
                    waypoints.emplace_back(wp);
                }
                r += grow;
                ++t;
            } while (static_cast<float>(t) < s);
        }
    }
    if (!GetCurvedLine()) return;
    scl->paths = waypoints;
    scl->RefreshAll();
    const float built = scl->TotalDistance();
    if (fitLength > 0.0f && built > 1e-4f) {
        // Scaled so the whole spiral is fitLength long in the world, whatever its radii.
        transform().SetLocalScale(transform().localScale() * (fitLength / built));
        // The waypoints are children, so the new scale has moved them in the world and the tube
        // must be laid again.
        scl->RefreshAll();
    }
}

void SpiralCream::SetColor(Color c, float creamLength) {
    if (!GetCurvedLine()) return;
    scl->SetDyeColor(c, creamLength);
    scl->RefreshAll();
}

void SpiralCream::SetEndCapLength(float length) {
    if (GetCurvedLine()) scl->endCapLength = length;
}

Vec3 SpiralCream::EndPosition() {
    return GetCurvedLine() ? scl->EndPosition() : Vec3(0);
}

float SpiralCream::TotalDistance() {
    return GetCurvedLine() ? scl->TotalDistance() : 0.0f;
}

void SpiralCream::CleanUp() {
    DestroyWaypoints();
}

void SpiralCream::UpdateCream() {
    CleanUp();
    if (scl) scl->material = material;
    SetupSprialCream();
    if (scl) scl->RefreshAll();
}

}  // namespace df
