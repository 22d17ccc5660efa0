#pragma once
// An open-topped vessel (mould cavity, cup, cone holder) as thick floor and walls, so that pieces and
// liquid stay inside. The inner floor is at the object's origin; the opening faces +y.

#include "engine/physics/Collider.h"

namespace df {

class CupCollider : public Collider {
public:
    enum class Form { Box, Round };

    Form form() const { return form_; }
    // Box: inner size along x and z. Round: inner diameter in x.
    Vec3 innerSize() const { return innerSize_; }
    float depth() const { return depth_; }
    float wall() const { return wall_; }
    void Set(Form form, const Vec3& innerSize, float depth, float wall) {
        form_ = form;
        innerSize_ = innerSize;
        depth_ = depth;
        wall_ = wall;
        ShapeChanged();
    }

    Shape BuildShape(const Vec3& scale) const override {
        const float wall = wall_ * glm::min(scale.x, glm::min(scale.y, scale.z));
        if (form_ == Form::Round) return Shape::MakeRoundCup(innerSize_.x * scale.x * 0.5f, depth_ * scale.y, wall);
        return Shape::MakeBoxCup(innerSize_.x * scale.x * 0.5f, innerSize_.z * scale.z * 0.5f, depth_ * scale.y, wall);
    }

private:
    Form form_ = Form::Box;
    Vec3 innerSize_{1.0f, 0.0f, 1.0f};
    float depth_ = 1.0f;
    float wall_ = 0.1f;
};

}  // namespace df
