/*
 * Splits an outline into convex pieces when the points are set and hands those pieces to the
 * collider code when shapes are built. The pieces stay in the outline's own coordinates, so a new
 * offset or body transform needs BuildShapes again but no new split.
 */
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposer.h"
#include "engine/physics/ShapeList.h"

namespace engine {

void PolygonCollider2D::DescribeFields(FieldBuilder<PolygonCollider2D>& f) {
    f.TypeName("PolygonCollider2D");
    f.Inherit<Collider2D>();
    f.Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}
TW_REGISTER_COMPONENT(PolygonCollider2D)


PolygonCollider2D::PolygonCollider2D() {
    points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Decompose();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    for (const Vec2& p : points)
        if (Refuse("SetPoints", p.IsFinite())) return;
    // Reached only when each point passed, so a refused call leaves the old outline and its pieces
    // in place.
    points_ = std::move(points);
    Decompose();
    MarkShapeChanged();
}

void PolygonCollider2D::Decompose() {
    std::string note;
    if (!ConvexDecomposer::Decompose(points_, pieces_, note)) {
        pieces_.clear();
        Log::Warning("PolygonCollider2D: " + note + "; no shape is built", gameObject());
        return;
    }
    if (!note.empty()) Log::Warning("PolygonCollider2D: " + note, gameObject());
}

void PolygonCollider2D::BuildShapes(const ShapeContext& ctx, ShapeList& out) const {
    Vec2 buf[ConvexDecomposer::kMaxVertices];
    int dropped = 0;
    for (const auto& piece : pieces_) {
        int n = 0;
        // The offset is added before the transform, so it turns and scales with the outline. buf
        // relies on no piece having more than kMaxVertices points.
        for (const Vec2& v : piece) buf[n++] = ctx.toBody.Apply(v + offset());
        if (!out.AddConvex(buf, n)) ++dropped;
    }
    if (dropped > 0)
        Log::Warning("PolygonCollider2D: " + std::to_string(dropped) + " piece(s) too thin at this scale were left out",
                     gameObject());
}

}  // namespace engine
