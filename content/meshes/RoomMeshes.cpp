/*
 * Builds the room's furniture and surfaces, each piece as a mesh of its own with an origin chosen
 * for placing it: the table at its top, the window and shelf with their backs at z = 0, each door
 * leaf on its hinge. Boxes and cylinders are sized and offset from the shared dimensions, so that
 * parts meet without gaps. Surfaces for tiling textures get uv in metres, either written per
 * vertex or switched on in the builder.
 */
#include "content/meshes/RoomMeshes.h"

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::room {
namespace {

// A box whose uv are its size in metres on the top face, for tiling textures.
void TiledQuadUp(MeshBuilder& b, float width, float depth) {
    // Uv is the distance from the (-x, -z) corner, so a 4 by 6 floor runs from (0, 0) to (4, 6)
    // and the pattern keeps its size when the floor grows.
    const float hw = width * 0.5f, hd = depth * 0.5f;
    const Vec3 up(0, 1, 0);
    const auto a = b.Vertex(Vec3(-hw, 0, -hd), up, Vec2(0, 0));
    const auto c = b.Vertex(Vec3(-hw, 0, hd), up, Vec2(0, depth));
    const auto d = b.Vertex(Vec3(hw, 0, hd), up, Vec2(width, depth));
    const auto e = b.Vertex(Vec3(hw, 0, -hd), up, Vec2(width, 0));
    // This corner order is counter-clockwise seen from above and agrees with the up normal;
    // reversing it would turn the face downwards.
    b.Quad(a, c, d, e);
}

// A flattened, tilted ellipsoid leaning out from the stem.
void Leaf(MeshBuilder& b, const Vec3& at, float yaw) {
    // Scales the unit sphere below to half axes of 0.4, 0.08 and 0.18. The half length exceeds the
    // 0.3 offset, so the inner ends of the leaves overlap around the stem.
    b.Place(at + QuatFromEuler(Vec3(0, yaw, 0)) * Vec3(0.3f, 0, 0), Vec3(0, yaw, 30),
            Vec3(0.4f, 0.08f, 0.18f));
    b.Sphere(1.0f, 4, 8);
}

// The hinge stays at x = 0 and side (1 or -1) picks the direction the leaf extends in, so turning
// the mesh about its origin swings the door. Only positions are mirrored, never the scale, so
// faces keep their winding.
std::shared_ptr<Mesh> DoorLeaf(const char* name, float side) {
    MeshBuilder b(name);
    b.Paint(palette::kMint);
    b.Place(Vec3(side * kDoorWidth * 0.5f, kDoorHeight * 0.5f, 0));
    b.RoundedBox(Vec3(kDoorWidth, kDoorHeight, 0.1f), 0.03f, 1);
    // A round window and a handle towards the middle of the doorway.
    b.Paint(palette::kCream);
    b.Place(Vec3(side * kDoorWidth * 0.5f, kDoorHeight * 0.68f, 0.05f), Vec3(90, 0, 0));
    b.Torus(0.28f, 0.04f, 16, 6);
    b.Paint(palette::kSkyBlue);
    b.Place(Vec3(side * kDoorWidth * 0.5f, kDoorHeight * 0.68f, 0.04f), Vec3(-90, 0, 0));
    b.Cylinder(0.27f, 0.27f, 0.02f, 16, true);
    b.Paint(palette::kGold);
    // 0.15 short of the free edge, at x = 1.25 for side 1; the ball is sunk slightly into the
    // front face at z = 0.05.
    b.Place(Vec3(side * (kDoorWidth - 0.15f), kDoorHeight * 0.45f, 0.08f));
    b.Sphere(0.06f, 4, 8);
    return b.Build();
}

}  // namespace

std::shared_ptr<Mesh> Table() {
    MeshBuilder b("Table");
    b.Paint(palette::kWhite);
    // Half the 0.4 thickness down, which puts the top surface at y = 0 and the underside at -0.4.
    b.Place(Vec3(0, -0.2f, 0));
    // Only the top takes the tiling wood texture by size; the switch goes back off before the legs
    // are added.
    b.UvInMetres(true);
    b.RoundedBox(Vec3(kTableWidth, 0.4f, kTableDepth), 0.08f, 1);
    b.UvInMetres(false);
    b.Paint(palette::kDarkWood);
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        // Legs stand 0.6 in from the edges, at x = 7.4 and z = 3.4 on the positive side. Starting
        // at -7.9 with a height of 7.5, they end at the underside, so the 0.4 below must match the
        // top's thickness.
        b.Place(Vec3(corner.x * (kTableWidth * 0.5f - 0.6f), -kTableHeight,
                     corner.y * (kTableDepth * 0.5f - 0.6f)));
        b.Cylinder(0.22f, 0.28f, kTableHeight - 0.4f, 10, true);
    }
    return b.Build();
}

std::shared_ptr<Mesh> Tablecloth() {
    MeshBuilder b("Tablecloth");
    b.Paint(palette::kWhite);
    const float hw = kClothWidth * 0.5f, hd = kClothDepth * 0.5f, drop = 0.7f;
    // In the local xy plane facing -z; uv in metres.
    const Vec3 n(0, 0, -1);
    const auto a = b.Vertex(Vec3(-hw, -hd, 0), n, Vec2(0, 0));
    const auto c = b.Vertex(Vec3(-hw, hd, 0), n, Vec2(0, kClothDepth));
    const auto d = b.Vertex(Vec3(hw, hd, 0), n, Vec2(kClothWidth, kClothDepth));
    const auto e = b.Vertex(Vec3(hw, -hd, 0), n, Vec2(kClothWidth, 0));
    b.Quad(a, c, d, e);
    // The drape over the front edge (+y), hanging along +z (down once the cloth is laid flat).
    const Vec3 front(0, 1, 0);
    // The fold has its own vertices because the drape needs another normal than the top. Its v
    // carries on from 6 to 6.7, so the pattern crosses the edge unbroken.
    const auto f = b.Vertex(Vec3(-hw, hd, 0), front, Vec2(0, kClothDepth));
    const auto g = b.Vertex(Vec3(-hw, hd + 0.02f, drop), front, Vec2(0, kClothDepth + drop));
    const auto h = b.Vertex(Vec3(hw, hd + 0.02f, drop), front, Vec2(kClothWidth, kClothDepth + drop));
    const auto k = b.Vertex(Vec3(hw, hd, 0), front, Vec2(kClothWidth, kClothDepth));
    b.Quad(f, g, h, k);
    return b.Build();
}

std::shared_ptr<Mesh> Floor(float width, float depth) {
    MeshBuilder b("Floor");
    TiledQuadUp(b, width, depth);
    return b.Build();
}

std::shared_ptr<Mesh> BackWall(float width, float height) {
    MeshBuilder b("BackWall");
    b.Paint(palette::kCream);
    // The half turn makes the quad face +z, and the lift of half the height puts its lower edge on
    // y = 0.
    b.Place(Vec3(0, height * 0.5f, 0), Vec3(0, 180, 0));
    b.QuadXY(Vec2(width, height));
    // A skirting board along the floor.
    b.Paint(palette::kWarmWood);
    b.Place(Vec3(0, 0.2f, 0.05f));
    b.Box(Vec3(width, 0.4f, 0.1f));
    return b.Build();
}

std::shared_ptr<Mesh> Window() {
    MeshBuilder b("Window");
    const float w = 3.0f, h = 2.4f, bar = 0.14f;
    b.Paint(palette::kSkyBlue);
    // Held 0.01 off z = 0 so the pane does not flicker against the wall the window hangs on.
    b.Place(Vec3(0, 0, 0.01f), Vec3(0, 180, 0));
    b.QuadXY(Vec2(w, h));
    b.Paint(palette::kWhite);
    for (const Vec3 at : {Vec3(0, h * 0.5f, 0.06f), Vec3(0, -h * 0.5f, 0.06f), Vec3(0, 0, 0.06f)}) {
        b.Place(at);
        // The extra bar width fills the corners: 3.14 long, it ends at x = 1.57, level with the
        // outer side of the upright centred on 1.5.
        b.Box(Vec3(w + bar, bar, 0.12f));
    }
    for (const Vec3 at : {Vec3(w * 0.5f, 0, 0.06f), Vec3(-w * 0.5f, 0, 0.06f), Vec3(0, 0, 0.06f)}) {
        b.Place(at);
        b.Box(Vec3(bar, h + bar, 0.12f));
    }
    // Sill.
    b.Paint(palette::kWarmWood);
    b.Place(Vec3(0, -h * 0.5f - 0.1f, 0.15f));
    b.RoundedBox(Vec3(w + 0.5f, 0.12f, 0.3f), 0.04f, 1);
    return b.Build();
}

std::shared_ptr<Mesh> Shelf() {
    MeshBuilder b("Shelf");
    b.Paint(palette::kWarmWood);
    b.Place(Vec3(0, 0, 0.3f));
    b.RoundedBox(Vec3(3.0f, 0.12f, 0.6f), 0.04f, 1);
    b.Paint(palette::kDarkWood);
    for (const float x : {-1.1f, 1.1f}) {
        // The bracket's top at y = -0.05 reaches 0.01 into the plank, whose underside is at -0.06.
        b.Place(Vec3(x, -0.25f, 0.2f));
        b.Box(Vec3(0.1f, 0.4f, 0.4f));
    }
    const Color jars[] = {palette::kPastelPink, palette::kMint, palette::kButterYellow};
    for (int i = 0; i < 3; ++i) {
        b.Paint(jars[i]);
        b.Place(Vec3(-0.8f + 0.8f * static_cast<float>(i), 0.06f, 0.3f));
        b.Cylinder(0.2f, 0.2f, 0.45f + 0.1f * static_cast<float>(i % 2), 12, true);
        b.Paint(palette::kCream);
        // The lid sits at 0.06 + 0.45 = 0.51, or 0.61 for the taller middle jar; change it
        // together with the jar's height above.
        b.Place(Vec3(-0.8f + 0.8f * static_cast<float>(i), 0.51f + 0.1f * static_cast<float>(i % 2), 0.3f));
        b.Cylinder(0.22f, 0.2f, 0.08f, 12, true);
    }
    return b.Build();
}

std::shared_ptr<Mesh> Plant() {
    MeshBuilder b("Plant");
    b.Paint(palette::kTerracotta);
    b.Lathe(
        {Vec2(0, 0), Vec2(0.3f, 0), Vec2(0.4f, 0.55f), Vec2(0.45f, 0.6f), Vec2(0.45f, 0.7f), Vec2(0, 0.7f)},
        14);
    b.Paint(palette::kLeafGreen);
    // Six leaves 60 degrees apart cycle through three heights, so opposite leaves share one and
    // neighbours do not.
    for (int i = 0; i < 6; ++i)
        Leaf(b, Vec3(0, 0.95f + 0.08f * static_cast<float>(i % 3), 0), 60.0f * static_cast<float>(i));
    b.Paint(palette::kDeepMint);
    b.Place(Vec3(0, 1.2f, 0), Vec3(0), Vec3(0.35f, 0.45f, 0.35f));
    b.Sphere(1.0f, 5, 8);
    return b.Build();
}

Doors MakeDoors() {
    MeshBuilder frame("DoorFrame");
    frame.Paint(palette::kWarmWood);
    const float w = 2 * kDoorWidth, post = 0.18f;
    frame.Place(Vec3(0, kDoorHeight + post * 0.5f, 0));
    frame.Box(Vec3(w + 2 * post, post, 0.25f));
    // Post centres at x = -1.49 and 1.49 leave exactly the 2.8 opening between their inner sides,
    // under a lintel that covers both posts.
    for (const float x : {-(w + post) * 0.5f, (w + post) * 0.5f}) {
        frame.Place(Vec3(x, kDoorHeight * 0.5f, 0));
        frame.Box(Vec3(post, kDoorHeight, 0.25f));
    }
    // The leaves are not moved into the frame here: with hinges at x = -1.4 and 1.4 they meet at x
    // = 0.
    return Doors{frame.Build(), DoorLeaf("LeftDoor", 1.0f), DoorLeaf("RightDoor", -1.0f)};
}

}  // namespace df::room
