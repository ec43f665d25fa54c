#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/serial/Enum.h"

namespace engine {

template <typename T>
class FieldBuilder;

TW_ENUM(CapsuleDirection2D, Vertical, Horizontal)

// Built as two circles joined by a box.
class CapsuleCollider2D final : public Collider2D {
public:
    static void DescribeFields(FieldBuilder<CapsuleCollider2D>& f);
    const char* TypeName() const override { return "CapsuleCollider2D"; }
    Vec2 size() const { return size_; }
    // Each axis is clamped to at least 0.005 (with a log line).
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);

protected:
    void BuildShapes(const ShapeContext& ctx, ShapeList& out) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
