#pragma once
#include <vector>
#include "engine/physics/Collider2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// An open or closed chain of segments, solid from both sides (ground, walls).
class EdgeCollider2D final : public Collider2D {
public:
    static void DescribeFields(FieldBuilder<EdgeCollider2D>& f);
    EdgeCollider2D();
    const char* TypeName() const override { return "EdgeCollider2D"; }
    const std::vector<Vec2>& points() const { return points_; }
    // Refused (with a log line) when a point is not finite. Points closer than 0.005 to the
    // previous one are dropped when the chain is built.
    void SetPoints(std::vector<Vec2> points);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);

protected:
    void BuildShapes(const ShapeContext& ctx, ShapeList& out) const override;

private:
    std::vector<Vec2> points_;
    bool closed_ = false;
};

}  // namespace engine
