/*
 * Times cutting a closed mesh with a plane, on a convex sphere and on a notched, extruded outline,
 * and the slicing of a whole scene object. Sphere and Fish build their meshes before the timed
 * loops start, so only the cutting is measured. The same source is cut again in each iteration.
 * The two bare cuts also report the source's triangle count, which shows that the sizes are
 * comparable.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshCutter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSlicer.h"

namespace {

// A closed UV sphere with about `triangles` triangles, normals and uvs.
std::shared_ptr<df::Mesh> Sphere(int rings, int segments) {
    auto m = std::make_shared<df::Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = glm::pi<float>() * v;
        for (int s = 0; s < segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = glm::two_pi<float>() * u;
            const df::Vec3 p(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            // Pole vertices are set exactly: in float, sin(pi) is not quite zero, so the last ring
            // would otherwise be a tiny circle instead of coinciding points.
            m->vertices.push_back(r == 0 ? df::Vec3(0, 1, 0) : r == rings ? df::Vec3(0, -1, 0) : p);
            m->normals.push_back(p);
            m->uv.emplace_back(u, v);
        }
    }
    std::vector<std::uint32_t> tris;
    // Wraps the last segment back to the first, which closes the surface without a duplicate seam
    // column. With 50 segments, at(1, 49) is 99 and at(1, 50) is 50 again.
    const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * segments + (s % segments)); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Each quad gives two triangles, except in the first and last rows, where one of them
            // would have two corners on the pole and no area. For 50 x 50 that is 48 rows of 100
            // plus 2 rows of 50, or 4,900.
            if (r > 0) tris.insert(tris.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
            if (r + 1 < rings) tris.insert(tris.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
        }
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

// 50 rings x 50 segments: 4,900 triangles.
void BM_CutMesh5000(benchmark::State& state) {
    const auto mesh = Sphere(50, 50);
    // Tilted and about 0.09 off the centre, so the cut runs across both rings and segments.
    const df::Plane plane(glm::normalize(df::Vec3(1, 0.3f, 0.2f)), df::Vec3(0.1f, 0, 0));
    for (auto _ : state) {
        auto cut = df::MeshCutter::Cut(*mesh, plane);
        benchmark::DoNotOptimize(cut);
    }
    state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
}
BENCHMARK(BM_CutMesh5000)->Unit(benchmark::kMicrosecond);

// The whole slice: cut, two new objects with filter and renderer, placed under the parent.
void BM_SliceObject5000(benchmark::State& state) {
    df::Engine engine;
    df::GameObject* parent = df::GameObject::Create("parent");
    df::GameObject* cake = df::GameObject::Create("cake", &parent->transform());
    cake->AddComponent<df::MeshFilter>()->SetSharedMesh(Sphere(50, 50));
    cake->AddComponent<df::MeshRenderer>()->SetMaterial(std::make_shared<df::Material>());
    const df::Plane plane(df::Vec3(1, 0, 0), df::Vec3(0.05f, 0, 0));
    for (auto _ : state) {
        auto result = df::MeshSlicer::Slice(*cake, plane, nullptr);
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        // Both halves go before the next slice, otherwise the scene would grow with each
        // iteration. The timer is paused so that their removal isn't counted.
        df::DestroyImmediate(result.tail);
        df::DestroyImmediate(result.head);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SliceObject5000)->Unit(benchmark::kMicrosecond);

// A fish-like outline extruded (not convex; fan-built faces), 5,000 triangles, cut lengthwise so the
// cut loop has over a thousand points, most of them in straight runs.
std::shared_ptr<df::Mesh> Fish(int segments) {
    auto m = std::make_shared<df::Mesh>();
    std::vector<std::uint32_t> tris;
    const auto outline = [&](int i) {
        const float a =
            glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
        const df::Vec2 dir(std::cos(a), std::sin(a));
        // Polar form of an ellipse with half-axes 1 in x and 0.5 in y.
        float r = 1.0f / std::sqrt(dir.x * dir.x + dir.y * dir.y * 4.0f);
        // The remainder folds the angle into 0 to pi, measured from the negative x axis, so both
        // sides of the tail get the same shape. The bump added next peaks 0.35 rad to either side:
        // the radius is about 1.96 there but about 1.0 on the axis, and that notch makes the
        // outline non-convex.
        const float fromTail = std::fabs(std::remainder(a - glm::pi<float>(), glm::two_pi<float>()));
        r += 1.1f * std::exp(-std::pow((fromTail - 0.35f) / 0.12f, 2.0f));
        return dir * r;
    };
    for (float z : {-0.2f, 0.2f}) {
        const auto centre = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.emplace_back(0, 0, z);
        for (int i = 0; i < segments; ++i) m->vertices.emplace_back(outline(i), z);
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            // The two end faces look in opposite directions, so their winding is opposite too.
            if (z < 0)
                tris.insert(tris.end(), {centre, b, a});
            else
                tris.insert(tris.end(), {centre, a, b});
        }
    }
    // The side walls reuse the face vertices and depend on their order: centre 0 and rim 1 to
    // segments, then centre segments + 1 and its rim from segments + 2. Walls and faces each give
    // 2 x segments triangles, so 1,250 segments make 5,000.
    for (int i = 0; i < segments; ++i) {
        const auto front = static_cast<std::uint32_t>(1 + i),
                   back = static_cast<std::uint32_t>(segments + 2 + i);
        const auto front2 = static_cast<std::uint32_t>(1 + (i + 1) % segments);
        const auto back2 = static_cast<std::uint32_t>(segments + 2 + (i + 1) % segments);
        tris.insert(tris.end(), {front, front2, back2, front, back2, back});
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

void BM_CutFish5000(benchmark::State& state) {
    const auto mesh = Fish(1250);
    // Parallel to the long axis and above it, so it misses the fan centres at y = 0. It crosses
    // roughly 585 of the 1,250 spokes on each end face, and those crossings form the long straight
    // runs in the cut loop.
    const df::Plane plane(df::Vec3(0, 1, 0), df::Vec3(0, 0.1f, 0));
    for (auto _ : state) {
        auto cut = df::MeshCutter::Cut(*mesh, plane);
        benchmark::DoNotOptimize(cut);
    }
    state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
}
BENCHMARK(BM_CutFish5000)->Unit(benchmark::kMicrosecond);

}  // namespace
