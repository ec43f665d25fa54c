/*
 * Gives a collider the shape of a circle. The setter clamps and stores the radius and marks the
 * shape changed; the base class later calls BuildShapes, which turns offset and radius into one
 * circle in the body's frame.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/physics/ShapeList.h"

namespace engine {

void CircleCollider2D::DescribeFields(FieldBuilder<CircleCollider2D>& f) {
    f.TypeName("CircleCollider2D");
    f.Inherit<Collider2D>();
    f.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}
TW_REGISTER_COMPONENT(CircleCollider2D)


void CircleCollider2D::SetRadius(float r) {
    if (Refuse("SetRadius", std::isfinite(r))) return;
    float clamped = std::max(r, ShapeList::kMinSize * 0.5f);
    if (clamped != r) Log::Warning("CircleCollider2D: radius below 0.0025 clamped", gameObject());
    if (clamped == radius_) return;
    radius_ = clamped;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeContext& ctx, ShapeList& out) const {
    Vec2 center = ctx.toBody.Apply(offset());
    // A circle has a single radius, so the larger axis scale decides: radius 0.5 under scale (2,
    // 3) becomes 1.5.
    float r = radius_ * std::max(ctx.axisScale.x, ctx.axisScale.y);
    if (!out.AddCircle(center, r))
        Log::Warning("CircleCollider2D: the circle is out of range and was left out", gameObject());
}

}  // namespace engine
