#pragma once
#include <vector>
#include "engine/physics/Collider2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// A single outline. Concave outlines are split into convex pieces of at most 8 vertices that
// act as one collider.
class PolygonCollider2D final : public Collider2D {
public:
    static void DescribeFields(FieldBuilder<PolygonCollider2D>& f);
    PolygonCollider2D();
    const char* TypeName() const override { return "PolygonCollider2D"; }
    const std::vector<Vec2>& points() const { return points_; }
    // Refused (with a log line) when a point is not finite; an outline with no area builds
    // no shapes and logs.
    void SetPoints(std::vector<Vec2> points);
    // Number of convex pieces the outline was split into.
    int pieceCount() const { return static_cast<int>(pieces_.size()); }

protected:
    void BuildShapes(const ShapeContext& ctx, ShapeList& out) const override;

private:
    void Decompose();
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
