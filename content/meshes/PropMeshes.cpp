#include "content/meshes/PropMeshes.h"

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::props {

std::shared_ptr<Mesh> PourerBottle() {
    MeshBuilder b("PourerBottle");
    // The nozzle points down: a cone from the tip up to the cap.
    b.Paint(palette::kCream);
    b.Lathe({Vec2(0, 0), Vec2(0.035f, 0), Vec2(0.09f, 0.22f), Vec2(0.14f, 0.26f)}, 20);
    b.Paint(palette::kDeepMint);
    b.Lathe({Vec2(0.14f, 0.26f), Vec2(0.2f, 0.27f), Vec2(0.2f, 0.38f), Vec2(0.24f, 0.4f)}, 20);
    // White body: the taste's label texture colours it.
    b.Paint(palette::kWhite);
    b.Lathe({Vec2(0.24f, 0.4f), Vec2(0.3f, 0.48f), Vec2(0.31f, 1.1f), Vec2(0.25f, 1.22f),
             Vec2(0.0f, kPourerHeight)},
            20);
    return b.Build();
}

std::shared_ptr<Mesh> ToppingShaker() {
    MeshBuilder b("ToppingShaker");
    b.Paint(palette::kGlass);
    b.Lathe({Vec2(0, 0), Vec2(0.26f, 0), Vec2(0.3f, 0.06f), Vec2(0.3f, 0.62f), Vec2(0.25f, 0.7f)}, 20);
    b.Paint(palette::kButterYellow);
    b.Lathe({Vec2(0.25f, 0.7f), Vec2(0.29f, 0.7f), Vec2(0.29f, 0.84f), Vec2(0.24f, 0.88f), Vec2(0, 0.88f)},
            20);
    // Shaker holes: small dark studs on the cap.
    b.Paint(palette::kDarkWood);
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        b.Place(QuatFromEuler(Vec3(0, a, 0)) * Vec3(0.12f, 0.88f, 0));
        b.Cylinder(0.025f, 0.025f, 0.01f, 6, true);
    }
    return b.Build();
}

std::shared_ptr<Mesh> ChocolateBucket() {
    MeshBuilder b("ChocolateBucket");
    const float wall = 0.05f, floor = kBucketHeight - kBucketInnerDepth;
    b.Paint(palette::kSkyBlue);
    b.Lathe({Vec2(0, 0), Vec2(kBucketRadius - 0.06f, 0), Vec2(kBucketRadius, kBucketHeight - 0.06f)}, 28);
    b.Paint(palette::kDeepSky);
    // The rolled lip, then down the inside to the floor.
    b.Lathe({Vec2(kBucketRadius, kBucketHeight - 0.06f), Vec2(kBucketRadius + 0.05f, kBucketHeight - 0.02f),
             Vec2(kBucketRadius + 0.02f, kBucketHeight + 0.03f), Vec2(kBucketRadius - wall, kBucketHeight)},
            28, 60.0f);
    b.Paint(palette::kCream);
    b.Lathe({Vec2(kBucketRadius - wall, kBucketHeight), Vec2(kBucketRadius - wall - 0.05f, floor),
             Vec2(0, floor)},
            28);
    return b.Build();
}

std::shared_ptr<Mesh> Coin() {
    MeshBuilder b("Coin");
    b.Paint(palette::kGold);
    const float r = kCoinRadius, t = 0.03f;
    // Raised rim and a sunk face on both sides.
    b.Lathe({Vec2(0, -t + 0.012f), Vec2(r - 0.06f, -t + 0.012f), Vec2(r - 0.04f, -t), Vec2(r, -t + 0.008f),
             Vec2(r, t - 0.008f), Vec2(r - 0.04f, t), Vec2(r - 0.06f, t - 0.012f), Vec2(0, t - 0.012f)},
            24);
    return b.Build();
}

}  // namespace df::props
