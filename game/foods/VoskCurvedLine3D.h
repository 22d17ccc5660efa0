#pragma once
// A smooth tube around a chain of control points: the piped soft ice of the cone and the cream streams
// of the soft-serve machine. The path is smoothed by corner cutting, rings of a repeated profile are laid
// along it (with twist, tapered caps and a length limit so a tube can grow along a fixed path), and
// vertex colours follow dye marks placed by distance along the tube.

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace df {

class GameObject;
class MeshFilter;
class MeshRenderer;

enum class AxisType { AxisX = 0, AxisY = 1, AxisZ = 2 };

class VoskCurvedLine3D : public Component {
  public:
    // Control points (the objects' transforms) in order; missing or destroyed ones are skipped. Handles,
    // because the spiral destroys and recreates its waypoints while the tube lives on.
    std::vector<Handle<GameObject>> paths;
    int precision = 4;
    float shape = 0.25f;
    bool skip_extremities = false;
    // Development drawing and edit-time refresh; this engine has no edit mode, so they are kept only
    // so templates can carry them.
    bool debug = true;
    AxisType axis_ref = AxisType::AxisY;
    MaterialPtr material;
    int frequency = 10;
    std::vector<Vec3> points{Vec3(0, 1, 0)};
    float spiralAngleDelta = 0.0f;
    float startCapLength = 0.0f;
    float endCapLength = 0.0f;
    float max_length = 0.0f;
    bool supportVertexColor = false;
    bool debug_mesh = false;
    bool auto_refresh_editor = true;
    bool auto_refresh_playmode = true;
    float refresh_rate = 0.01f;
    bool frustum_cull_playmode = true;
    float frustum_cull_radius = 1.0f;

    Handle<MeshRenderer> render;
    Handle<MeshFilter> mesh;
    float refresh_timer = 0.0f;

    std::vector<Vec3> oripaths;
    std::vector<Vec3> subpaths;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> triangles;
    std::vector<Vec2> uv;
    std::vector<Color> vertColors;
    int numberOfPoints = 0;
    Vec3 endPosition{0};
    float totalDistance = 0.0f;
    std::vector<std::pair<float, Color>> dyeColors;

    void Awake() override;
    void Update() override;

    void RefreshAll();
    void Refresh();
    void RefreshRenderer();
    void NewMesh();
    void CalculateCurvedPath();
    void CalculateCurvedPathDiv(int div);
    void BuildMesh();

    void SetDyeColor(Color c, float distance);
    Color FindDyeColor(float dist) const;

    Vec3 EndPosition() const { return endPosition; }
    float TotalDistance() const { return totalDistance; }
    const std::vector<Vec3>& GetOriginalPath() const { return oripaths; }
    const std::vector<Vec3>& GetCurvedPath() const { return subpaths; }

    bool IsAutoRefresh() const;
    bool IsInFrustum() const;

    // Wavefront OBJ text of the holder's mesh (y and z exchanged, uv tiled by the renderer's "_MainTex").
    static std::string MeshToString(const MeshFilter& mf, float scale);
    // Writes MeshToString to filename, replacing an existing file; false when the write failed.
    static bool MeshToFile(const MeshFilter& mf, const std::string& filename, float scale);

  private:
    Vec3 ReferenceAxis() const;
    std::vector<Vec3> scratch_;  // second buffer of the smoothing passes
    std::vector<float> ringCos_, ringSin_, ringRadius_;
};

}  // namespace df
