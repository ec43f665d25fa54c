#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

class CircleCollider2D final : public Collider2D {
public:
    static void DescribeFields(FieldBuilder<CircleCollider2D>& f);
    const char* TypeName() const override { return "CircleCollider2D"; }
    float radius() const { return radius_; }
    // Clamped to at least 0.0025 (a diameter of 0.005), with a log line.
    void SetRadius(float r);

protected:
    void BuildShapes(const ShapeContext& ctx, ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
