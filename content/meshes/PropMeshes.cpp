/*
 * Builds the table's props as standalone meshes, each from its own MeshBuilder, so no state passes
 * between them. Round bodies are lathed from profiles of (radius, height) points. Where such a
 * body changes colour, the next profile starts on the point where the last one ended, which leaves
 * no gap. A Paint stays in force until the next one, so the order of calls decides the colours.
 */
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
    // The last point lies on the axis and closes the base of the upturned bottle; kPourerHeight
    // has to stay above the 1.22 ring for that end to bulge outwards.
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
    // Five studs 72 degrees apart make a full ring at radius 0.12, well inside the cap's flat top
    // of radius 0.24.
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        b.Place(QuatFromEuler(Vec3(0, a, 0)) * Vec3(0.12f, 0.88f, 0));
        b.Cylinder(0.025f, 0.025f, 0.01f, 6, true);
    }
    return b.Build();
}

std::shared_ptr<Mesh> ChocolateBucket() {
    MeshBuilder b("ChocolateBucket");
    // The floor's height follows from the two depths: 1.3 - 1.22 = 0.08, which is the thickness of
    // the bottom. An inner depth as large as the height would leave none.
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
    // t is half the thickness: the rim reaches y = -0.03 and 0.03, the faces lie 0.012 further in
    // at -0.018 and 0.018.
    const float r = kCoinRadius, t = 0.03f;
    // Raised rim and a sunk face on both sides.
    b.Lathe({Vec2(0, -t + 0.012f), Vec2(r - 0.06f, -t + 0.012f), Vec2(r - 0.04f, -t), Vec2(r, -t + 0.008f),
             Vec2(r, t - 0.008f), Vec2(r - 0.04f, t), Vec2(r - 0.06f, t - 0.012f), Vec2(0, t - 0.012f)},
            24);
    return b.Build();
}

std::shared_ptr<Mesh> FruitBowl() {
    MeshBuilder b("FruitBowl");
    // A low bowl on a foot, its rim rolled over, heaped with round fruit.
    b.Paint(palette::kSkyBlue);
    // The final segment falls from the rim to the axis as a shallow cone, so the bowl is closed
    // just under the fruit and has no real hollow.
    b.Lathe({Vec2(0, 0), Vec2(0.16f, 0), Vec2(0.16f, 0.04f), Vec2(0.1f, 0.06f), Vec2(0.36f, 0.2f),
             Vec2(0.42f, 0.26f), Vec2(0.39f, 0.27f), Vec2(0, 0.16f)},
            20, 50.0f);
    // The four lower fruits dip below that cone and so look settled in the bowl; the one at y =
    // 0.37 rests on them. Moving one outwards or up can open a visible gap.
    const struct {
        Vec3 at;
        float radius;
        Color color;
    } fruit[] = {{{0.12f, 0.26f, 0.08f}, 0.13f, palette::kTerracotta},
                 {{-0.13f, 0.25f, 0.06f}, 0.12f, palette::kButterYellow},
                 {{0.0f, 0.25f, -0.14f}, 0.12f, palette::kDeepPink},
                 {{0.0f, 0.37f, 0.0f}, 0.11f, palette::kLeafGreen},
                 {{-0.05f, 0.24f, 0.18f}, 0.1f, palette::kGold}};
    for (const auto& f : fruit) {
        b.Paint(f.color).Place(f.at);
        b.Sphere(f.radius, 6, 10);
    }
    return b.Build();
}

std::shared_ptr<Mesh> CandyJar() {
    MeshBuilder b("CandyJar");
    b.Paint(palette::kGlass);
    b.Lathe(
        {Vec2(0, 0), Vec2(0.26f, 0), Vec2(0.3f, 0.06f), Vec2(0.3f, 0.62f), Vec2(0.22f, 0.7f), Vec2(0, 0.7f)},
        20);
    b.Paint(palette::kDeepPink);
    b.Place(Vec3(0, 0.7f, 0));
    b.Cylinder(0.24f, 0.24f, 0.08f, 20, true);
    b.Paint(palette::kPastelPink).Place(Vec3(0, 0.8f, 0));
    b.Sphere(0.05f, 5, 8);
    // Sweets pressed against the glass, so they show through it.
    const Color sweets[] = {palette::kMint, palette::kButterYellow, palette::kDeepPink, palette::kSkyBlue};
    // Heights repeat every three sweets and colours every four, so neighbours differ in both, also
    // where the ring closes. A centre at 0.24 plus the radius 0.07 comes to 0.31, just past the
    // jar's 0.3 wall.
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        b.Paint(sweets[i % 4])
            .Place(QuatFromEuler(Vec3(0, a, 0)) * Vec3(0.24f, 0.14f + 0.12f * static_cast<float>(i % 3), 0));
        b.Sphere(0.07f, 5, 8);
    }
    return b.Build();
}

}  // namespace df::props
