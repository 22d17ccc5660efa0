#pragma once
// Contacts between two convex solids (boxes and hulls) found by separating axes and face clipping: at
// most four points a pair, each named by the features that made it, so that next step the same point
// finds the impulse it had and a heap of pieces settles instead of jittering.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Shape.h"

namespace df {

struct ConvexPolyhedron {
    struct Face {
        glm::vec3 normal;
        float offset;  // dot(normal, p) <= offset inside
        int first;     // into faceVertices
        int count;
    };
    struct Edge {
        int v0, v1;
        int f0, f1;  // the two faces that meet there
    };
    std::vector<glm::vec3> vertices;
    std::vector<Face> faces;
    std::vector<int> faceVertices;  // each face's loop, counter-clockwise seen from outside
    std::vector<Edge> edges;
    // Bigger solids (hulls of many points) are left to the probes.
    static constexpr int kMaxFaces = 8;
    static constexpr int kMaxEdges = 16;
    static constexpr int kMaxVertices = 12;  // three edges or more at every vertex: 3V <= 2E
    // For a set of faces (one bit each), the set of edges whose first (or second) face is among them,
    // looked up four faces at a time.
    struct EdgesOfFaces {
        std::uint64_t byNibble[kMaxFaces / 4][16] = {};
        void Add(int face, std::size_t edge) {
            for (int n = 0; n < 16; ++n)
                if (n >> (face % 4) & 1) byNibble[face / 4][n] |= std::uint64_t{1} << edge;
        }
        std::uint64_t Of(std::uint64_t faces) const {
            std::uint64_t edges = 0;
            for (int k = 0; k < kMaxFaces / 4; ++k) edges |= byNibble[k][faces >> (4 * k) & 15];
            return edges;
        }
    };
    EdgesOfFaces firstFaceEdges, secondFaceEdges;
    std::vector<glm::vec3> edgeArcs;  // cross of the edge's two face normals
    glm::vec3 centre{0.0f};
    float radius = 0.0f;  // of the bounding sphere about centre
    float extent = 0.0f;  // the farthest vertex from the frame's origin

    // In the shape's own frame; null for what is no closed convex solid (spheres, capsules, containers,
    // flat point sets) and for solids of more faces, edges or vertices than below.
    static std::shared_ptr<const ConvexPolyhedron> FromShape(const Shape& shape);
};

struct ManifoldPoint {
    glm::vec3 point{0.0f};  // world, halfway between the surfaces
    float separation = 0.0f;
    std::uint32_t feature = 0;  // the faces, edges and vertices that made the point
};

struct Manifold {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // world, from A towards B
    float separation = 0.0f;             // along the axis that parts them most
    int count = 0;
    ManifoldPoint points[4];
};

// What the last full search found for a pair, and B's pose in A's frame then, so the next step can
// start from it.
struct ManifoldCache {
    enum class Kind : std::uint8_t { None, Apart, FaceA, FaceB, Edge };
    Kind kind = Kind::None;
    // Reference and incident face, or A's and B's edge (few of either); held apart by a face, that face
    // and whose it is (0 A, 1 B), by an edge pair -1.
    std::int8_t i = -1, j = -1;
    float separation = 0.0f;  // along the axis that parted them most
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};
};

// The contact points of A and B nearer than `reach` (negative separations overlap). False, with no
// points, when some axis holds them farther apart than that. With a cache, a pair held apart stays
// apart unseen until it has moved the difference, and a pair that barely moved keeps its features.
bool ConvexManifold(const ConvexPolyhedron& a, const Pose& poseA, const ConvexPolyhedron& b, const Pose& poseB,
                    float reach, Manifold* out, ManifoldCache* cache = nullptr);

// The largest separation along any axis that can part two convex solids, by brute force over every face
// and edge pair; what ConvexManifold's pruned search must agree with.
float ConvexSeparationBruteForce(const ConvexPolyhedron& a, const Pose& poseA, const ConvexPolyhedron& b,
                                 const Pose& poseB);

}  // namespace df
