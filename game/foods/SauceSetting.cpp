/*
 * Dresses the coating object of the dip. LoadingNormalTexture writes the normal map and ramp
 * values into the renderer's material, while FitTo supplies a mesh if there is none and lines the
 * object up with the body. The two do not depend on each other's results.
 */
#include "game/foods/SauceSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/Renderer.h"
#include "game/level/PopsicleSetting.h"

namespace df {

void SauceSetting::LoadingNormalTexture() {
    Renderer* renderer = GetComponent<Renderer>();
    MaterialPtr material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    if (!normalName.empty()) {
        const std::string path = PopsicleSetting::kNormalTextureFolder + normalName;
        if (auto normal = Resources::Load<Texture2D>(path)) {
            material->SetTexture("_BumpMap", normal);
        } else {
            Log::Warning("sauce normal map ", path, " not found");
        }
    }
    // The ramp values are applied even when the normal map is unnamed or not found.
    material->SetFloat("_RampThreshold", rampThreshold);
    material->SetFloat("_RampSmooth", rampSmoothing);
}

void SauceSetting::FitTo(GameObject& body) {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    // A shell made by an earlier call also counts as a mesh, so it is neither rebuilt nor enlarged
    // twice.
    if (!filter->sharedMesh() || filter->sharedMesh()->vertices.empty()) {
        std::shared_ptr<Mesh> shape = MeshPieces::MeshOf(body);
        if (!shape || shape->vertices.empty()) {
            Log::Warning("the popsicle body ", body.name(), " has no mesh for the coating to follow");
            return;
        }
        // The vertices are moved in a copy, because the body keeps using the original mesh.
        auto shell = std::make_shared<Mesh>(*shape);
        shell->name = shape->name + " coating";
        const Vec3 centre = shape->bounds().center;
        for (Vec3& v : shell->vertices) v = centre + (v - centre) * kShellScale;
        shell->RecalculateBounds();
        filter->SetSharedMesh(shell);
    }
    // The body's world pose, whatever the coating hangs under.
    Transform& t = transform();
    Transform* parent = t.parent();
    // As a child with an identity local pose, the coating takes the body's position, rotation and
    // scale; returning to the old parent then keeps that world pose.
    t.SetParent(&body.transform(), false);
    t.SetLocalPosition(Vec3(0));
    t.SetLocalRotation(Quat(1, 0, 0, 0));
    t.SetLocalScale(Vec3(1));
    t.SetParent(parent, true);
}

}  // namespace df
