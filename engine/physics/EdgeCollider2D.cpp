/*
 * Turns a list of local points into a chain for the physics body. The setters store new data and
 * mark the shape changed, and BuildShapes reads that data when shapes are made.
 */
#include "engine/physics/EdgeCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeList.h"

namespace engine {

void EdgeCollider2D::DescribeFields(FieldBuilder<EdgeCollider2D>& f) {
    f.TypeName("EdgeCollider2D");
    f.Inherit<Collider2D>();
    f.Property("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints);
    f.Property("closed", &EdgeCollider2D::closed, &EdgeCollider2D::SetClosed);
}
TW_REGISTER_COMPONENT(EdgeCollider2D)


EdgeCollider2D::EdgeCollider2D() { points_ = {{-0.5f, 0}, {0.5f, 0}}; }

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    // The whole list is checked before anything is stored, so one bad point leaves the old chain
    // in place.
    for (const Vec2& p : points)
        if (Refuse("SetPoints", p.IsFinite())) return;
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::SetClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    MarkShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeContext& ctx, ShapeList& out) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    // The offset is added before toBody is applied, so it goes through the same mapping as the
    // points.
    for (const Vec2& p : points_) pts.push_back(ctx.toBody.Apply(p + offset()));
    if (!out.AddChain(pts, closed_))
        Log::Warning(closed_ ? "EdgeCollider2D: a closed chain needs 3 points at least 0.005 apart; none is built"
                             : "EdgeCollider2D: a chain needs 2 points at least 0.005 apart; none is built",
                     gameObject());
}

}  // namespace engine
