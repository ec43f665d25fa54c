/*
 * Turns size, offset and direction into shapes in body space, falling back to a single circle when
 * the straight part between the ends is almost gone. Both setters mark the shape changed only when
 * the stored value differs.
 */
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/physics/ShapeList.h"

namespace engine {

void CapsuleCollider2D::DescribeFields(FieldBuilder<CapsuleCollider2D>& f) {
    f.TypeName("CapsuleCollider2D");
    f.Inherit<Collider2D>();
    f.Property("size", &CapsuleCollider2D::size, &CapsuleCollider2D::SetSize);
    f.Property("direction", &CapsuleCollider2D::direction, &CapsuleCollider2D::SetDirection);
}
TW_REGISTER_COMPONENT(CapsuleCollider2D)


void CapsuleCollider2D::SetSize(Vec2 s) {
    if (Refuse("SetSize", s.IsFinite())) s = KeepFinite(size_, s);
    Vec2 clamped{std::max(s.x, ShapeList::kMinSize), std::max(s.y, ShapeList::kMinSize)};
    if (clamped != s) Log::Warning("CapsuleCollider2D: size below 0.005 clamped", gameObject());
    if (clamped == size_) return;
    size_ = clamped;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    if (d == direction_) return;
    direction_ = d;
    MarkShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const ShapeContext& ctx, ShapeList& out) const {
    Vec2 center = ctx.toBody.Apply(offset());
    float w = size_.x * ctx.axisScale.x;
    float h = size_.y * ctx.axisScale.y;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // Along the capsule's long axis: two end circles joined by a box.
    float across = vertical ? w : h;
    float along = vertical ? h : w;
    Vec2 axis = vertical ? ctx.axisY : ctx.axisX;
    float r = across * 0.5f;
    // Distance from the centre to each end circle's centre. It stops at 0 when the capsule is
    // wider than long: vertical (2, 1) at scale 1 has r = 1, so 0.5 - 1 becomes 0 and one circle
    // of radius 1 is added.
    float halfLen = std::max(along * 0.5f - r, 0.0f);
    bool ok = true;
    if (halfLen < ShapeList::kMinSize * 0.5f) {
        ok = out.AddCircle(center, std::max(r, along * 0.5f));
    } else {
        ok = out.AddCircle(center + axis * halfLen, r) && out.AddCircle(center - axis * halfLen, r);
        // The box is always oriented by axisX, so a vertical capsule puts its long half on y: size
        // (1, 3) at scale 1 gives half (0.5, 1), ending at the circle centres.
        Vec2 half = vertical ? Vec2{r, halfLen} : Vec2{halfLen, r};
        ok = out.AddBox(center, half, ctx.axisX) && ok;
    }
    if (!ok) Log::Warning("CapsuleCollider2D: the capsule is out of range and was left out", gameObject());
}

}  // namespace engine
