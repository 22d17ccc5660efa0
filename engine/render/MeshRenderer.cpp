/*
 * Recomputes the world box from the current matrix on each call, so it follows the object without
 * any cached state.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace df {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Transform& t = transform();
    if (!filter || !filter->sharedMesh()) return {t.position(), Vec3(0)};
    return TransformBounds(filter->sharedMesh()->bounds(), t.localToWorldMatrix());
}

}  // namespace df
