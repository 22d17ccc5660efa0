#pragma once
// What the window draws for an object: a list of shared materials (one per sub-mesh) and world bounds.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace df {

class Renderer : public Component {
public:
    // The first material, or null. Materials are shared: changing one changes it for every user.
    MaterialPtr material() const { return materials_.empty() ? nullptr : materials_[0]; }
    MaterialPtr sharedMaterial() const { return material(); }
    void SetMaterial(MaterialPtr material);
    // Null when index is out of range.
    MaterialPtr GetMaterial(int index) const;
    // Grows the list when index is past its end.
    void SetMaterial(int index, MaterialPtr material);
    const std::vector<MaterialPtr>& materials() const { return materials_; }
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }

    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // Axis-aligned box around what this renderer draws, in world space.
    virtual Bounds bounds() const = 0;
    // True when the component is enabled and its object active: the renderer draws only these.
    bool isDrawn() const { return isActiveAndEnabled(); }

private:
    std::vector<MaterialPtr> materials_;
};

// The world-space box around a local box under a transform matrix.
Bounds TransformBounds(const Bounds& local, const Mat4& localToWorld);

}  // namespace df
