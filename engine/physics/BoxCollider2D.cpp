/*
 * Turns a stored size and the collider's offset into one box in body space. The setter marks the
 * shape changed only when the size left after clamping differs from the stored one.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/physics/ShapeList.h"

namespace engine {

void BoxCollider2D::DescribeFields(FieldBuilder<BoxCollider2D>& f) {
    f.TypeName("BoxCollider2D");
    f.Inherit<Collider2D>();
    f.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}
TW_REGISTER_COMPONENT(BoxCollider2D)


void BoxCollider2D::SetSize(Vec2 s) {
    if (Refuse("SetSize", s.IsFinite())) s = KeepFinite(size_, s);
    Vec2 clamped{std::max(s.x, ShapeList::kMinSize), std::max(s.y, ShapeList::kMinSize)};
    if (clamped != s) Log::Warning("BoxCollider2D: size below 0.005 clamped", gameObject());
    if (clamped == size_) return;
    size_ = clamped;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeContext& ctx, ShapeList& out) const {
    Vec2 center = ctx.toBody.Apply(offset());
    // Scale goes into the half extents while rotation is passed on separately as axisX: size (2,
    // 1) with axisScale (3, 1) gives half (3, 0.5).
    Vec2 half{size_.x * 0.5f * ctx.axisScale.x, size_.y * 0.5f * ctx.axisScale.y};
    if (!out.AddBox(center, half, ctx.axisX))
        Log::Warning("BoxCollider2D: the box is out of range and was left out", gameObject());
}

}  // namespace engine
