/*
 * Splits a triangle mesh by a plane into a piece below and a piece above, optionally closing the
 * cut with caps. Cut() welds vertices by position and classifies them, SplitTriangle() hands each
 * triangle, whole or divided, to the pieces, BuildCap() chains unpaired in-plane edges into loops
 * and fills them, and Finish() moves the buffers into a mesh. Topology ids tie the stages
 * together: those below the vertex count are welded input vertices, the rest are crossing points.
 * They ignore normal and uv seams, which the output vertices preserve.
 */
#include "engine/render/MeshCutter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/FlatIndexMap.h"

namespace df {
namespace {

using Index = std::uint32_t;

// The order matters: (1, 2) and (2, 1) give different keys, which is what directed edges need.
// Callers that want an undirected edge sort the two ids first.
std::uint64_t PairKey(Index a, Index b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Compares coordinates by their bits, so only exactly equal positions weld and nearby ones stay
// apart.
struct PositionKey {
    std::uint32_t x, y, z;
    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};
struct PositionHash {
    std::size_t operator()(const PositionKey& k) const {
        std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (k.y + 0x7F4A7C15ull + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9ull;
        h ^= (k.z + 0x94D049BBull + (h << 6) + (h >> 2)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};
std::uint32_t Bits(float f) {
    f += 0.0f;  // -0 and +0 weld
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// What every piece shares: welded topology, signed distances and the points where edges cross.
struct CutContext {
    const Mesh& mesh;
    Plane plane;
    bool hasNormals, hasUv, hasColors;
    std::vector<Index> canon;       // vertex -> first vertex at the same position
    std::vector<float> dist;        // signed distance per vertex
    std::vector<signed char> side;  // -1, 0 (on the plane), +1
    // Crossing points by welded edge; their topology ids follow the vertex ids.
    FlatIndexMap<std::uint64_t> crossingByEdge{256};
    std::vector<Vec3> crossingPos;

    explicit CutContext(const Mesh& m) : mesh(m) {}
    Index vertexCount() const { return static_cast<Index>(mesh.vertices.size()); }
    // Crossing points lie on the plane by construction; welded vertices depend on their classified
    // side.
    bool OnPlane(Index topo) const { return topo >= vertexCount() || side[topo] == 0; }
    Vec3 TopoPosition(Index topo) const {
        return topo < vertexCount() ? mesh.vertices[topo] : crossingPos[topo - vertexCount()];
    }
};

// One output piece under construction.
struct Piece {
    std::vector<Vec3> pos, nrm;
    std::vector<Vec2> uv;
    std::vector<Color> col;
    std::vector<Index> topo;  // topology id per output vertex
    std::vector<std::vector<Index>> sub;
    std::vector<int> fromVertex;                      // input vertex -> output vertex, -1 when not yet used
    FlatIndexMap<std::uint64_t> fromEdge{256};        // input edge -> output vertex
    std::vector<std::pair<Index, Index>> planeEdges;  // directed edges lying in the plane
    int triangles = 0;
};

// The crossing on the edge a-b, computed from the welded end with the lower id so that every copy
// of the edge (both pieces, both seam sides) gets bitwise the same point.
struct Crossing {
    Index from, to;
    float t;
};
Crossing Cross(const CutContext& c, Index a, Index b) {
    if (c.canon[a] > c.canon[b]) std::swap(a, b);
    // Called only for ends strictly on opposite sides, so the divisor is not zero and t lies
    // between 0 and 1: distances 1 and -3 give 1 / 4 = 0.25.
    return {a, b, c.dist[a] / (c.dist[a] - c.dist[b])};
}

Index CrossingTopo(CutContext& c, Index a, Index b) {
    Index ca = c.canon[a], cb = c.canon[b];
    if (ca > cb) std::swap(ca, cb);
    // With 100 vertices and 2 crossings so far the next id is 102. The position has to be appended
    // whenever the id is taken, or later ids would point at the wrong crossing.
    const Index next = c.vertexCount() + static_cast<Index>(c.crossingPos.size());
    const auto [slot, added] = c.crossingByEdge.TryEmplace(PairKey(ca, cb), next);
    if (added) {
        const Crossing x = Cross(c, a, b);
        const Vec3& p = c.mesh.vertices[x.from];
        const Vec3& q = c.mesh.vertices[x.to];
        c.crossingPos.push_back(p + (q - p) * x.t);
    }
    return *slot;
}

Index AddVertex(const CutContext& c, Piece& piece, Index v) {
    int& slot = piece.fromVertex[v];
    // Each piece numbers its own vertices, and an input vertex is copied into a piece once, on
    // first use.
    if (slot >= 0) return static_cast<Index>(slot);
    slot = static_cast<int>(piece.pos.size());
    piece.pos.push_back(c.mesh.vertices[v]);
    if (c.hasNormals) piece.nrm.push_back(c.mesh.normals[v]);
    if (c.hasUv) piece.uv.push_back(c.mesh.uv[v]);
    if (c.hasColors) piece.col.push_back(c.mesh.colors[v]);
    piece.topo.push_back(c.canon[v]);
    return static_cast<Index>(slot);
}

Index AddCrossing(CutContext& c, Piece& piece, Index a, Index b) {
    // Keyed by the input vertices rather than the welded ones, so the two copies of an edge on a
    // uv seam get separate output vertices with their own attributes, while CrossingTopo() gives
    // both the same id and position.
    const auto [slot, added] = piece.fromEdge.TryEmplace(PairKey(std::min(a, b), std::max(a, b)),
                                                         static_cast<Index>(piece.pos.size()));
    if (!added) return *slot;
    const Index out = *slot;
    const Index topo = CrossingTopo(c, a, b);
    const Crossing x = Cross(c, a, b);
    piece.pos.push_back(c.crossingPos[topo - c.vertexCount()]);
    if (c.hasNormals) {
        const Vec3 n = glm::mix(c.mesh.normals[x.from], c.mesh.normals[x.to], x.t);
        const float len = glm::length(n);
        // Opposite normals can cancel out when mixed; the normal of the starting end then stands
        // in.
        piece.nrm.push_back(len > 1e-12f ? n / len : c.mesh.normals[x.from]);
    }
    if (c.hasUv) piece.uv.push_back(glm::mix(c.mesh.uv[x.from], c.mesh.uv[x.to], x.t));
    if (c.hasColors) piece.col.push_back(Lerp(c.mesh.colors[x.from], c.mesh.colors[x.to], x.t));
    piece.topo.push_back(topo);
    return out;
}

// Takes output vertex indices of this piece, but records in-plane edges by topology id, so that
// edges match up across seams.
void EmitTriangle(const CutContext& c, Piece& piece, int subMesh, Index a, Index b, Index d) {
    auto& list = piece.sub[static_cast<std::size_t>(subMesh)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(d);
    ++piece.triangles;
    const Index t[3] = {piece.topo[a], piece.topo[b], piece.topo[d]};
    for (int k = 0; k < 3; ++k) {
        const Index u = t[k], v = t[(k + 1) % 3];
        // The direction follows the triangle's winding, so two neighbours record a shared edge in
        // opposite directions and CapLoops() can cancel it. Edges whose ends weld to one point are
        // left out.
        if (u != v && c.OnPlane(u) && c.OnPlane(v)) piece.planeEdges.emplace_back(u, v);
    }
}

// A convex polygon of output vertices (3 or 4 here), as a fan.
void EmitPolygon(const CutContext& c, Piece& piece, int subMesh, const Index* poly, int n) {
    for (int k = 1; k + 1 < n; ++k) EmitTriangle(c, piece, subMesh, poly[0], poly[k], poly[k + 1]);
}

// A null piece means that side is not wanted, and the triangle's share of it is dropped.
void SplitTriangle(CutContext& c, Piece* below, Piece* above, int subMesh, const Index v[3]) {
    const signed char s[3] = {c.side[v[0]], c.side[v[1]], c.side[v[2]]};
    const bool anyPos = s[0] > 0 || s[1] > 0 || s[2] > 0;
    const bool anyNeg = s[0] < 0 || s[1] < 0 || s[2] < 0;
    Piece* whole = nullptr;
    if (!anyPos && !anyNeg) {
        // Lying in the plane: it closes the piece it faces away from.
        const Vec3 n = glm::cross(c.mesh.vertices[v[1]] - c.mesh.vertices[v[0]],
                                  c.mesh.vertices[v[2]] - c.mesh.vertices[v[0]]);
        // Its edges are recorded as well and pair up with those of adjoining walls, so the cap
        // does not cover a face that is already there.
        whole = glm::dot(n, c.plane.normal) > 0 ? below : above;
        if (!whole) return;
    } else if (!anyNeg) {
        whole = above;
        if (!whole) return;
    } else if (!anyPos) {
        whole = below;
        if (!whole) return;
    }
    if (whole) {
        EmitTriangle(c, *whole, subMesh, AddVertex(c, *whole, v[0]), AddVertex(c, *whole, v[1]),
                     AddVertex(c, *whole, v[2]));
        return;
    }
    // Cutting one triangle leaves at most four corners on a side. With sides +, -, - the upper
    // part is v0 and two crossings, the lower part is the first crossing, v1, v2 and the second
    // crossing.
    Index up[4], down[4];
    int nu = 0, nd = 0;
    for (int k = 0; k < 3; ++k) {
        const Index a = v[k], b = v[(k + 1) % 3];
        // A corner on the plane belongs to both parts and its product below is zero, so no
        // crossing is added beside it. Sides +, 0, - thus give two triangles that share v1 and one
        // crossing.
        if (s[k] >= 0 && above) up[nu++] = AddVertex(c, *above, a);
        if (s[k] <= 0 && below) down[nd++] = AddVertex(c, *below, a);
        if (s[k] * s[(k + 1) % 3] < 0) {
            if (above) up[nu++] = AddCrossing(c, *above, a, b);
            if (below) down[nd++] = AddCrossing(c, *below, a, b);
        }
    }
    if (above) EmitPolygon(c, *above, subMesh, up, nu);
    if (below) EmitPolygon(c, *below, subMesh, down, nd);
}

// ---- Caps ----

struct Basis {
    Vec3 u, w;
    Vec2 Project(const Vec3& p) const { return {glm::dot(p, u), glm::dot(p, w)}; }
};
Basis PlaneBasis(const Vec3& n) {
    // Picks an axis well away from the normal, so the cross product does not shrink towards zero.
    const Vec3 helper = std::fabs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, n));
    // u cross w gives n back, so a loop that runs counterclockwise in the projection winds around
    // the plane normal.
    return {u, glm::cross(n, u)};
}

// Twice the signed area of the triangle a, b, c: positive when it turns counterclockwise, zero
// when the points are in line.
float Cross2(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Positive for counterclockwise loops: (0,0), (2,0), (2,1), (0,1) gives 2. The sum is kept in
// double because large terms nearly cancel for loops far from the origin.
float SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    return static_cast<float>(a * 0.5);
}

// Counts the edges crossed by a ray towards +x; an odd number means inside. The two-sided height
// test counts a vertex at the ray's height once and skips horizontal edges, which would divide by
// zero.
bool PointInPolygon(const Vec2& q, const std::vector<Vec2>& p) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside;
}

// Only a proper crossing counts, not a touch at an end or an overlap in line. Bridge() depends on
// this, since its segment starts and ends on vertices of the loops it is tested against.
bool SegmentsCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    const float d1 = Cross2(c, d, a), d2 = Cross2(c, d, b), d3 = Cross2(a, b, c), d4 = Cross2(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// ids and pts run in parallel. The sign of area tells which way the loop turns, and that separates
// outlines from holes.
struct Loop {
    std::vector<Index> ids;  // topology ids, in cap order
    std::vector<Vec2> pts;
    float area = 0;
};

// Loops of the cap: the piece's in-plane edges that have no twin, reversed so the cap uses each
// of them the other way round.
std::vector<Loop> CapLoops(const CutContext& c, const Piece& piece, const Basis& basis) {
    const auto& edges = piece.planeEdges;
    // Used as a set of directed edges; the stored value has no meaning.
    FlatIndexMap<std::uint64_t> present(edges.size());
    for (const auto& [u, v] : edges) present.TryEmplace(PairKey(u, v), 0);
    // Cap edges (v, u), chained by their start: an intrusive list per start vertex, since a vertex
    // where two loops touch starts two of them.
    std::vector<std::pair<Index, Index>> open;
    for (const auto& [u, v] : edges)
        if (!present.Find(PairKey(v, u))) open.emplace_back(v, u);
    FlatIndexMap<std::uint64_t> firstFrom(open.size());
    std::vector<int> nextFrom(open.size(), -1);
    // Going backwards and inserting at the head leaves every list in ascending edge order, so the
    // chains do not depend on the hash layout.
    for (int e = static_cast<int>(open.size()) - 1; e >= 0; --e) {
        auto [slot, added] =
            firstFrom.TryEmplace(open[static_cast<std::size_t>(e)].first, static_cast<Index>(e));
        if (!added) {
            nextFrom[static_cast<std::size_t>(e)] = static_cast<int>(*slot);
            *slot = static_cast<Index>(e);
        }
    }
    std::vector<char> used(open.size(), 0);
    std::vector<Loop> loops;
    for (std::size_t start = 0; start < open.size(); ++start) {
        if (used[start]) continue;
        Loop loop;
        std::size_t e = start;
        bool closed = false;
        while (true) {
            // Edges stay marked even when the chain turns out to be open, so none is walked twice.
            used[e] = 1;
            loop.ids.push_back(open[e].first);
            const Index next = open[e].second;
            // Edges (1, 2), (2, 3), (3, 1) close here with ids 1, 2, 3; the starting vertex is not
            // repeated.
            if (next == open[start].first) {
                closed = true;
                break;
            }
            const Index* first = firstFrom.Find(next);
            int candidate = first ? static_cast<int>(*first) : -1;
            // Where loops touch, a vertex starts several edges, and the first one not yet taken
            // continues this loop.
            while (candidate >= 0 && used[static_cast<std::size_t>(candidate)])
                candidate = nextFrom[static_cast<std::size_t>(candidate)];
            if (candidate < 0) break;
            e = static_cast<std::size_t>(candidate);
        }
        // An open chain comes from an open input surface: there is no face to close.
        if (!closed || loop.ids.size() < 3) continue;
        for (Index id : loop.ids) loop.pts.push_back(basis.Project(c.TopoPosition(id)));
        loop.area = SignedArea(loop.pts);
        loops.push_back(std::move(loop));
    }
    return loops;
}

// Joins a hole into its outer loop through a bridge to a vertex the hole can see.
void Bridge(Loop& outer, const Loop& hole, const std::vector<const Loop*>& obstacles) {
    // Starts from the hole's rightmost vertex, matching the order in which BuildCap() joins the
    // holes.
    std::size_t h = 0;
    for (std::size_t i = 1; i < hole.pts.size(); ++i)
        if (hole.pts[i].x > hole.pts[h].x) h = i;
    const Vec2 hp = hole.pts[h];
    std::size_t best = 0;
    float bestD = INFINITY;
    for (std::size_t i = 0; i < outer.pts.size(); ++i) {
        const Vec2 op = outer.pts[i];
        const float d = glm::dot(op - hp, op - hp);
        // The cheap distance check comes first, so the blocking test runs only for vertices nearer
        // than the best one found.
        if (d >= bestD) continue;
        bool blocked = false;
        for (const Loop* l : obstacles) {
            for (std::size_t a = 0, b = l->pts.size() - 1; a < l->pts.size() && !blocked; b = a++)
                blocked = SegmentsCross(hp, op, l->pts[a], l->pts[b]);
            if (blocked) break;
        }
        if (!blocked) {
            best = i;
            bestD = d;
        }
    }
    // Walks the outer loop to the bridge, once around the hole back to its starting vertex, then
    // on from the same outer vertex. Both bridge ends appear twice: an outer loop of 4 and a hole
    // of 3 make 9 entries.
    Loop merged;
    for (std::size_t i = 0; i <= best; ++i) {
        merged.ids.push_back(outer.ids[i]);
        merged.pts.push_back(outer.pts[i]);
    }
    for (std::size_t k = 0; k <= hole.ids.size(); ++k) {
        const std::size_t i = (h + k) % hole.ids.size();
        merged.ids.push_back(hole.ids[i]);
        merged.pts.push_back(hole.pts[i]);
    }
    for (std::size_t i = best; i < outer.ids.size(); ++i) {
        merged.ids.push_back(outer.ids[i]);
        merged.pts.push_back(outer.pts[i]);
    }
    // Triangulate() reads only the sign of the area, and joining a hole does not change the
    // turning direction.
    merged.area = outer.area;
    outer = std::move(merged);
}

// Ear clipping over a linked ring that keeps the loop's orientation. Zero-area corners (straight runs
// of crossing points are common) are clipped as flat triangles, so every loop edge still ends up in
// exactly one cap triangle. Only reflex corners can lie inside an ear, so only they are tested.
void Triangulate(const Loop& loop, std::vector<Index>& out) {
    const int n = static_cast<int>(loop.ids.size());
    if (n < 3) return;
    std::vector<int> prev(static_cast<std::size_t>(n)), next(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        prev[static_cast<std::size_t>(i)] = (i + n - 1) % n;
        next[static_cast<std::size_t>(i)] = (i + 1) % n;
    }
    std::vector<char> removed(static_cast<std::size_t>(n), 0);
    const auto P = [&](int i) -> const Vec2& { return loop.pts[static_cast<std::size_t>(i)]; };
    // Lets the same tests serve loops of either orientation, since caps of the two pieces turn
    // opposite ways.
    const float sign = loop.area >= 0 ? 1.0f : -1.0f;
    float scale = 0;
    for (const Vec2& p : loop.pts) scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
    // Compared with cross products, which grow with the square of the coordinates: a scale of 10
    // gives 1e-10.
    const float eps = 1e-12f * std::max(scale * scale, 1e-6f);
    // Positive at a convex corner, negative at a reflex one, near zero on a straight run. It reads
    // the current ring, so the result changes as neighbours are clipped.
    const auto corner = [&](int i) {
        return Cross2(P(prev[static_cast<std::size_t>(i)]), P(i), P(next[static_cast<std::size_t>(i)])) *
               sign;
    };
    std::vector<int> reflex;
    for (int i = 0; i < n; ++i)
        if (corner(i) < -eps) reflex.push_back(i);

    // Emits the corner with its two neighbours in loop order, which keeps the winding, then links
    // the neighbours to each other.
    const auto clip = [&](int i) {
        const int a = prev[static_cast<std::size_t>(i)], b = next[static_cast<std::size_t>(i)];
        out.push_back(loop.ids[static_cast<std::size_t>(a)]);
        out.push_back(loop.ids[static_cast<std::size_t>(i)]);
        out.push_back(loop.ids[static_cast<std::size_t>(b)]);
        next[static_cast<std::size_t>(a)] = b;
        prev[static_cast<std::size_t>(b)] = a;
        removed[static_cast<std::size_t>(i)] = 1;
    };
    const auto isEar = [&](int i) {
        const int ia = prev[static_cast<std::size_t>(i)], ic = next[static_cast<std::size_t>(i)];
        const Vec2 &a = P(ia), &b = P(i), &d = P(ic);
        // Reflex corners only become convex as ears go, so the list shrinks as it is walked.
        std::erase_if(reflex,
                      [&](int k) { return removed[static_cast<std::size_t>(k)] || corner(k) >= -eps; });
        for (int k : reflex) {
            if (k == ia || k == i || k == ic) continue;
            const Vec2& p = P(k);
            // Bridged loops contain the same point twice, and the twin of an ear's own corner must
            // not block it.
            if (p == a || p == b || p == d) continue;
            // A point on the ear's border counts as inside, so an ear is not cut across a vertex
            // that touches it.
            if (Cross2(a, b, p) * sign >= 0 && Cross2(b, d, p) * sign >= 0 && Cross2(d, a, p) * sign >= 0)
                return false;
        }
        return true;
    };

    // stall counts the corners passed since the last clip. Once it exceeds a full round the
    // current corner is clipped regardless, so the loop always ends; a ring of n entries yields n
    // - 2 triangles.
    int count = n, v = 0, stall = 0;
    while (count > 3) {
        const float cr = corner(v);
        const bool flat = std::fabs(cr) <= eps;
        if (flat || (cr > 0 && isEar(v)) || stall > count) {
            const int back = prev[static_cast<std::size_t>(v)];
            clip(v);
            --count;
            // Clipping changes the corner at both neighbours, so the walk resumes at the previous
            // one.
            v = back;
            stall = 0;
        } else {
            v = next[static_cast<std::size_t>(v)];
            ++stall;
        }
    }
    const int b = next[static_cast<std::size_t>(v)];
    out.push_back(loop.ids[static_cast<std::size_t>(v)]);
    out.push_back(loop.ids[static_cast<std::size_t>(b)]);
    out.push_back(loop.ids[static_cast<std::size_t>(next[static_cast<std::size_t>(b)])]);
}

void BuildCap(const CutContext& c, Piece& piece, bool isAbove) {
    const Basis basis = PlaneBasis(c.plane.normal);
    std::vector<Loop> loops = CapLoops(c, piece, basis);
    if (loops.empty()) return;
    // The biggest loop is an outline; loops turning the other way are holes in an outline.
    const Loop* biggest = &*std::max_element(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) {
        return std::fabs(a.area) < std::fabs(b.area);
    });
    // The largest loop cannot be a hole of a smaller one, so its direction defines what an outline
    // is. A fixed sign would not do, because it differs between the two pieces.
    const bool outerPositive = biggest->area >= 0;
    std::vector<Loop*> outers;
    std::vector<Loop*> holes;
    for (Loop& l : loops) ((l.area >= 0) == outerPositive ? outers : holes).push_back(&l);
    std::vector<std::vector<const Loop*>> holesOf(outers.size());
    for (Loop* h : holes) {
        int owner = -1;
        for (std::size_t o = 0; o < outers.size(); ++o) {
            // With nested outlines the smallest one around the hole owns it: between enclosing
            // areas of 100 and 9, the hole goes to the 9.
            if (!PointInPolygon(h->pts[0], outers[o]->pts)) continue;
            if (owner < 0 ||
                std::fabs(outers[o]->area) < std::fabs(outers[static_cast<std::size_t>(owner)]->area))
                owner = static_cast<int>(o);
        }
        if (owner < 0)
            outers.push_back(h);  // a stray loop: capped on its own
        else
            holesOf[static_cast<std::size_t>(owner)].push_back(h);
    }
    holesOf.resize(outers.size());
    std::vector<Index> capTopo;
    for (std::size_t o = 0; o < outers.size(); ++o) {
        auto& hs = holesOf[o];
        // Holes are joined from the rightmost leftwards, and each later one may bridge to the
        // vertices of those already merged.
        std::sort(hs.begin(), hs.end(), [](const Loop* a, const Loop* b) {
            float ax = -INFINITY, bx = -INFINITY;
            for (const Vec2& p : a->pts) ax = std::max(ax, p.x);
            for (const Vec2& p : b->pts) bx = std::max(bx, p.x);
            return ax > bx;
        });
        Loop merged = *outers[o];
        for (std::size_t k = 0; k < hs.size(); ++k) {
            // Includes the current hole and those still to come, so a bridge cuts through none of
            // them. merged can be both obstacle and target because Bridge() replaces it only after
            // its last test.
            std::vector<const Loop*> obstacles(hs.begin() + static_cast<std::ptrdiff_t>(k), hs.end());
            obstacles.push_back(&merged);
            Bridge(merged, *hs[k], obstacles);
        }
        Triangulate(merged, capTopo);
    }
    // Cap vertices are their own (flat normal, planar uv), one per topology id.
    Vec2 mn(INFINITY), mx(-INFINITY);
    for (const Loop& l : loops)
        for (const Vec2& p : l.pts) {
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
    // Stretches the box around all loops over uv 0 to 1: in a box from (2,1) to (6,3) the point
    // (3,2) maps to (0.25, 0.5). The lower limit avoids dividing by zero.
    const Vec2 size = glm::max(mx - mn, Vec2(1e-6f));
    // Each cap faces out of its own piece, so the two normals are opposite.
    const Vec3 normal = isAbove ? -c.plane.normal : c.plane.normal;
    FlatIndexMap<std::uint64_t> capVertex(capTopo.size());
    auto& list = piece.sub[MeshCutter::kCapSubMesh];
    for (Index topo : capTopo) {
        // The stored index is the position's size before the push below, so the vertex must be
        // appended straight away for every new id.
        auto [slot, added] = capVertex.TryEmplace(topo, static_cast<Index>(piece.pos.size()));
        if (added) {
            const Vec3 p = c.TopoPosition(topo);
            piece.pos.push_back(p);
            if (c.hasNormals) piece.nrm.push_back(normal);
            if (c.hasUv) piece.uv.push_back((basis.Project(p) - mn) / size);
            if (c.hasColors) piece.col.push_back(Color::White());
            piece.topo.push_back(topo);
        }
        list.push_back(*slot);
    }
}

// Moves the buffers out, so the piece is spent afterwards and any cap has to be built first.
std::shared_ptr<Mesh> Finish(const CutContext& c, Piece& piece) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = c.mesh.name;
    mesh->vertices = std::move(piece.pos);
    if (c.hasNormals) mesh->normals = std::move(piece.nrm);
    if (c.hasUv) mesh->uv = std::move(piece.uv);
    if (c.hasColors) mesh->colors = std::move(piece.col);
    // Sub-meshes keep their input numbers, empty ones included, so they still line up with the
    // renderer's materials.
    mesh->SetSubMeshCount(static_cast<int>(piece.sub.size()));
    for (std::size_t s = 0; s < piece.sub.size(); ++s)
        mesh->SetTriangles(std::move(piece.sub[s]), static_cast<int>(s));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

Plane MeshCutter::ToLocal(const Plane& worldPlane, const Mat4& m) {
    // Putting x = m * p into dot(n, x) + d gives a plane in p with normal transpose(linear) * n,
    // so no inverse is needed and uneven scale works too. With normal (0, 1, 0), distance -3 and m
    // scaling by 2 and moving up by 2, the local plane is y = 0.5, which m takes back to 3.
    const glm::mat3 linear(m);
    Vec3 n = glm::transpose(linear) * worldPlane.normal;
    float d = glm::dot(worldPlane.normal, Vec3(m[3])) + worldPlane.distance;
    const float len = glm::length(n);
    Plane local;
    // Written as a negation so that NaN also ends up here. The zero normal returned makes Cut()
    // give an empty result.
    if (!(len >= 1e-20f)) {
        local.normal = Vec3(0);
        return local;
    }
    local.normal = n / len;
    local.distance = d / len;
    return local;
}

// sides selects which pieces to build by kBelow and kAbove. A piece stays null when it was not
// asked for or when the mesh has nothing strictly on that side.
MeshCutter::Result MeshCutter::Cut(const Mesh& mesh, const Plane& localPlane, int sides, bool cap) {
    CutContext c(mesh);
    const Index n = c.vertexCount();
    c.plane = localPlane;
    const float len = glm::length(c.plane.normal);
    // A degenerate plane (a zero or NaN normal, e.g. from parallel directions) cuts nothing.
    if (!(len >= 1e-20f) || !std::isfinite(c.plane.distance) || n == 0) return {};
    // Scaling the normal and the distance together leaves the plane in place and makes the
    // distances below true lengths, comparable with eps.
    c.plane.normal /= len;
    c.plane.distance /= len;
    // An attribute is carried over only when it has one entry per vertex; otherwise the pieces go
    // without it.
    c.hasNormals = mesh.normals.size() == n;
    c.hasUv = mesh.uv.size() == n;
    c.hasColors = mesh.colors.size() == n;

    c.canon.resize(n);
    c.dist.resize(n);
    c.side.resize(n);
    FlatIndexMap<PositionKey, PositionHash> weld(n);
    Vec3 mn = mesh.vertices[0], mx = mn;
    for (Index i = 0; i < n; ++i) {
        const Vec3& p = mesh.vertices[i];
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
        // The map keeps the first index stored for a position, so if vertices 0 and 5 coincide,
        // both get canon 0.
        c.canon[i] = *weld.TryEmplace(PositionKey{Bits(p.x), Bits(p.y), Bits(p.z)}, i).first;
    }
    // Points this close to the plane count as on it, so no sliver pieces appear.
    const float eps = 1e-6f * std::max(glm::length(mx - mn), 1e-6f);
    for (Index i = 0; i < n; ++i) {
        // Measured at the welded vertex, so all copies of a point get the same distance and side
        // and a seam cannot open along the cut.
        const float d = c.plane.GetDistanceToPoint(mesh.vertices[c.canon[i]]);
        c.dist[i] = d;
        // The tolerance follows the bounding box diagonal: a mesh 10 across treats points within
        // 0.00001 of the plane as lying on it.
        c.side[i] = d > eps ? 1 : d < -eps ? -1 : 0;
    }

    // The cap needs its sub-mesh slot even when the input has fewer.
    const int subCount = std::max(mesh.subMeshCount(), cap ? kCapSubMesh + 1 : 1);
    Piece below, above;
    Piece* pb = (sides & kBelow) ? &below : nullptr;
    Piece* pa = (sides & kAbove) ? &above : nullptr;
    for (Piece* p : {pb, pa}) {
        if (!p) continue;
        // Room for the whole mesh on each side, so the buffers grow once at most.
        p->sub.resize(static_cast<std::size_t>(subCount));
        for (int s = 0; s < mesh.subMeshCount(); ++s)
            p->sub[static_cast<std::size_t>(s)].reserve(mesh.GetTriangles(s).size() + 64);
        p->fromVertex.assign(n, -1);
        p->pos.reserve(n + 64);
        p->topo.reserve(n + 64);
        if (c.hasNormals) p->nrm.reserve(n + 64);
        if (c.hasUv) p->uv.reserve(n + 64);
        if (c.hasColors) p->col.reserve(n + 64);
    }
    bool anyBelow = false, anyAbove = false;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Index v[3] = {tris[t], tris[t + 1], tris[t + 2]};
            // An index past the vertex array drops the whole triangle before the per-vertex tables
            // are read.
            if (v[0] >= n || v[1] >= n || v[2] >= n) continue;
            for (Index k : v) {
                anyBelow |= c.side[k] < 0;
                anyAbove |= c.side[k] > 0;
            }
            SplitTriangle(c, pb, pa, s, v);
        }
    }

    Result result;
    // Triangles lying in the plane can land in a piece without any vertex strictly on its side;
    // such a piece is not returned.
    if (pb && anyBelow && below.triangles > 0) {
        if (cap) BuildCap(c, below, false);
        result.below = Finish(c, below);
    }
    if (pa && anyAbove && above.triangles > 0) {
        if (cap) BuildCap(c, above, true);
        result.above = Finish(c, above);
    }
    return result;
}

}  // namespace df
