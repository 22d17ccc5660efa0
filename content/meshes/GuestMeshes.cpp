#include "content/meshes/GuestMeshes.h"

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::guest {

Figure MakeFigure(const Color& shirt) {
    MeshBuilder b("GuestBody");
    b.Paint(shirt);
    b.Lathe({Vec2(0, 0.12f), Vec2(0.2f, 0.12f), Vec2(0.24f, 0.3f), Vec2(0.22f, 0.6f), Vec2(0.12f, 0.68f), Vec2(0, 0.68f)}, 16);
    b.Paint(palette::kDarkWood);
    for (const float x : {-0.1f, 0.1f}) {
        b.Place(Vec3(x, 0, 0.02f));
        b.Capsule(0.07f, 0.26f, 4, 8);
    }
    b.Paint(palette::kSkin);
    b.Place(Vec3(0, 0.84f, 0));
    b.Sphere(0.2f, 8, 14);
    b.Paint(palette::kInk);
    b.Place(Vec3(0, 0.9f, -0.02f), Vec3(0), Vec3(1.05f, 0.85f, 1.05f));
    b.Sphere(0.2f, 6, 12);
    // The face sits just in front of the head, turned to +z.
    b.SubMesh(1);
    b.Paint(palette::kWhite);
    b.Place(Vec3(0, 0.83f, 0.201f), Vec3(0, 180, 0));
    b.QuadXY(Vec2(0.3f, 0.3f));

    MeshBuilder arm("GuestArm");
    arm.Paint(shirt);
    arm.Place(Vec3(0, -0.12f, 0));
    arm.Capsule(0.06f, 0.3f, 4, 8);
    arm.Paint(palette::kSkin);
    arm.Place(kHandAnchor);
    arm.Sphere(0.07f, 4, 8);
    return Figure{b.Build(), arm.Build()};
}

}  // namespace df::guest
