/*
 * Cuts in the target's space but keeps only the upper part, then places it by world pose. Failures
 * come back as text in the result, with no object created.
 */
#include "engine/render/MeshSplitter.h"

#include "engine/render/MeshCutter.h"
#include "engine/render/MeshPieces.h"

namespace df {

MeshSplitter::Result MeshSplitter::Split(GameObject& target, const Plane& worldPlane, Transform* parent,
                                         MaterialPtr capMaterial) {
    Result result;
    const auto mesh = MeshPieces::MeshOf(target);
    if (!mesh) {
        result.error = "split: " + target.name() + " has no mesh";
        return result;
    }
    Transform& t = target.transform();
    const Plane local = MeshCutter::ToLocal(worldPlane, t.localToWorldMatrix());
    MeshCutter::Result cut = MeshCutter::Cut(*mesh, local, MeshCutter::kAbove);
    if (!cut.above) {
        result.error = "split: nothing of " + target.name() + " lies beyond the plane";
        return result;
    }
    // Created without a parent, so the local scale set below is also the world scale; attaching to
    // the parent comes last and keeps that world pose.
    GameObject* piece =
        MeshPieces::Create(target, target.name() + " piece", std::move(cut.above), nullptr, capMaterial);
    Transform& p = piece->transform();
    p.SetPosition(t.position());
    p.SetRotation(t.rotation());
    p.SetLocalScale(t.lossyScale());
    if (parent) p.SetParent(parent, true);
    result.piece = piece;
    return result;
}

}  // namespace df
