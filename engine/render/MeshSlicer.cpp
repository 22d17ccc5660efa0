/*
 * Moves the world plane into the target's space, cuts the mesh there and wraps both halves as
 * siblings of the target. Objects are created only once both halves exist, so a failed slice adds
 * nothing to the scene.
 */
#include "engine/render/MeshSlicer.h"

#include "engine/core/Log.h"
#include "engine/render/MeshCutter.h"
#include "engine/render/MeshPieces.h"

namespace df {

MeshSlicer::Result MeshSlicer::Slice(GameObject& target, const Plane& worldPlane, MaterialPtr capMaterial) {
    const auto mesh = MeshPieces::MeshOf(target);
    if (!mesh) {
        Log::Warning("Slice: ", target.name(), " has no mesh");
        return {};
    }
    Transform& t = target.transform();
    const Plane local = MeshCutter::ToLocal(worldPlane, t.localToWorldMatrix());
    MeshCutter::Result cut = MeshCutter::Cut(*mesh, local);
    if (!cut.below || !cut.above) {
        Log::Warning("Slice: the plane does not cross ", target.name());
        return {};
    }
    Result result;
    Transform* parent = t.parent();
    result.tail = MeshPieces::Create(target, "Tail", std::move(cut.below), parent, capMaterial);
    result.head = MeshPieces::Create(target, "Head", std::move(cut.above), parent, capMaterial);
    // The halves are still in the target's mesh space, so its local pose under the same parent
    // puts them in place. Tail is moved first, which leaves Head last.
    for (GameObject* piece : {result.tail, result.head}) {
        Transform& p = piece->transform();
        p.SetLocalPosition(t.localPosition());
        p.SetLocalRotation(t.localRotation());
        p.SetLocalScale(t.localScale());
        p.SetAsLastSibling();
    }
    return result;
}

}  // namespace df
