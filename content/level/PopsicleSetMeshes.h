#pragma once
// Every mesh of the popsicle set comes through here: the procedural mesh library's pieces (moulds,
// popsicles, pourer, room) and a few plain boxes for the small props it does not make.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::popsicleset {

struct Block {
    Vec3 center{0};
    Vec3 half{0.5f};
};

// One mesh of axis-aligned boxes, each face with its own normals and a 0..1 uv.
std::shared_ptr<Mesh> Blocks(const std::vector<Block>& blocks);
std::shared_ptr<Mesh> Box(const Vec3& half, const Vec3& center = Vec3(0));

// The mould of model n (mould frame: base centre at the origin, stick end towards +x) and its lid
// (origin on the hinge, lying along +z).
std::shared_ptr<Mesh> MouldBody(int modelNumber);
std::shared_ptr<Mesh> MouldLid();
// Dividers between the pour regions of a region layout, and the highlight over region (1-based).
std::shared_ptr<Mesh> RegionDividers(int modelNumber, int regionType, int regionCount);
std::shared_ptr<Mesh> RegionHighlight(int modelNumber, int regionType, int regionCount, int region);
// Where the popsicle lies in the mould frame.
Vec3 PopsiclePosition();
Vec3 PopsicleEuler();
// The popsicle of model n and its stick, in the popsicle's frame.
std::shared_ptr<Mesh> PopsicleBody(int modelNumber);
std::shared_ptr<Mesh> Stick();
// Upside down, its nozzle tip at the origin.
std::shared_ptr<Mesh> PourerBottle();
// The table's decorations, standing on their base.
std::shared_ptr<Mesh> FruitBowl();
std::shared_ptr<Mesh> CandyJar();
// The room: table (top at y = 0), tablecloth (in its x-y plane, laid flat by a 90 degree turn about
// x), floor, back wall, window, shelf, plant.
std::shared_ptr<Mesh> Table();
std::shared_ptr<Mesh> Tablecloth();
std::shared_ptr<Mesh> Floor(float width, float depth);
std::shared_ptr<Mesh> BackWall(float width, float height);
std::shared_ptr<Mesh> Window();
std::shared_ptr<Mesh> Shelf();
std::shared_ptr<Mesh> Plant();

}  // namespace df::popsicleset
