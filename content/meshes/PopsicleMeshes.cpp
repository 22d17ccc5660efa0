/*
 * Builds the popsicle's body, by extruding the outline of its model, and the stick that enters it,
 * both around the same origin.
 */
#include "content/meshes/PopsicleMeshes.h"

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PopsicleOutline.h"

namespace df::popsicle {

std::shared_ptr<Mesh> PopsicleBody(int modelNumber) {
    MeshBuilder b("PopsicleBody" + std::to_string(modelNumber));
    ExtrudeOptions o;
    o.depth = kThickness;
    o.bevel = kBevel;
    o.bevelSteps = 3;
    o.uvMin = Vec2(-kHalfWidth, kLength);
    o.uvMax = Vec2(kHalfWidth, 0);
    // White: the body's colours come from its painted texture.
    b.Extrude(PopsicleOutline(modelNumber), o);
    return b.Build();
}

std::shared_ptr<Mesh> StickMesh() {
    MeshBuilder b("PopsicleStick");
    b.Paint(palette::kLightWood);
    const float length = kStickInside + kStickOutside;
    // (0.3 - 0.42) / 2 puts the centre of the 0.72 long box at y = -0.06, so it spans -0.42 to
    // 0.3.
    b.Place(Vec3(0, (kStickInside - kStickOutside) * 0.5f, 0));
    b.RoundedBox(Vec3(0.085f, length, 0.03f), 0.014f, 2);
    return b.Build();
}

}  // namespace df::popsicle
