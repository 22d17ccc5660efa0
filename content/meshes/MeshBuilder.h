#pragma once
// Appends primitives into one Mesh, each through the current placement and in the current vertex
// colour, so a whole prop in many colours is one mesh and one draw call with a white material.
//
// Triangles face the viewer when clockwise on screen: for a triangle (a, b, c) the outward normal is
// cross(b - a, c - a), as Mesh::RecalculateNormals assumes. Primitives are centred on the local origin
// unless said otherwise; round ones are built around +y.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/meshes/Polygon2D.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df {

struct ExtrudeOptions {
    float depth = 0.2f;    // along z, centred on z = 0
    float bevel = 0.0f;    // rounded rim width, inwards and along z; 0 gives sharp edges
    int bevelSteps = 3;    // rings across each rounded rim
    bool capFront = true;  // the face at z = -depth / 2, towards a camera looking along +z
    bool capBack = true;
    // Uv from x and y over this box (the outline's own box when empty).
    Vec2 uvMin{0}, uvMax{0};
};

class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name = {});

    // Placement of what is appended next, Euler degrees as everywhere in the engine.
    MeshBuilder& Place(const Vec3& position, const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1));
    MeshBuilder& SetTransform(const Mat4& transform);
    MeshBuilder& Paint(const Color& color);
    // Boxes and rounded boxes get uv in metres along each face instead of 0..1, so a tiled texture
    // keeps its size on pieces of any size.
    MeshBuilder& UvInMetres(bool on);
    // Triangles appended from now on go to this sub-mesh (one material each).
    MeshBuilder& SubMesh(int index);

    // Raw access, already transformed: returns the index of the new vertex.
    std::uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv = Vec2(0));
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // A flat-shaded box of the given size.
    void Box(const Vec3& size);
    // A box with its edges rounded by radius, smooth; `segments` rings per quarter round.
    void RoundedBox(const Vec3& size, float radius, int segments = 2);
    // Along y from 0 to height; radii at the bottom and top (0 closes to a point).
    void Cylinder(float radiusBottom, float radiusTop, float height, int sides, bool caps = true);
    void Sphere(float radius, int rings, int sides);
    // Along y, total height including both round ends, centred on the origin.
    void Capsule(float radius, float height, int rings, int sides);
    // Around y in the xz plane.
    void Torus(float majorRadius, float minorRadius, int majorSides, int minorSides);
    // Surface of revolution around y of a profile of (radius, y) points from bottom to top. Normals are
    // smooth around the axis and along the profile except where it turns more than creaseDegrees.
    void Lathe(const std::vector<Vec2>& profile, int sides, float creaseDegrees = 35.0f);
    // A flat quad in the xy plane facing -z (towards a camera looking along +z), uv 0..1.
    void QuadXY(const Vec2& size);
    // A closed outline in the xy plane pushed out along z.
    void Extrude(const Outline& outline, const ExtrudeOptions& options);
    // A flat polygon at y = 0 facing +y (up) or -y.
    void FlatPolygon(const Outline& outline, bool facingUp, const Vec2& uvMin, const Vec2& uvMax);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const;
    // The finished mesh with bounds; the builder can go on to build another.
    std::shared_ptr<Mesh> Build() const;

  private:
    Vec3 Point(const Vec3& p) const { return Vec3(transform_ * Vec4(p, 1)); }
    Vec3 Direction(const Vec3& n) const;

    std::string name_;
    Mat4 transform_{1};
    glm::mat3 normalMatrix_{1};
    bool mirrored_ = false;
    bool uvInMetres_ = false;
    Color color_ = Color::White();
    int subMesh_ = 0;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> triangles_{1};
};

}  // namespace df
