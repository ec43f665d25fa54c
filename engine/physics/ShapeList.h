#pragma once
// Engine side: the Box2D shapes one collider is built from, checked so that nothing handed to
// Box2D can trip one of its asserts (degenerate polygons, points too close in a chain, ...).
#include <vector>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include "engine/core/Math.h"

namespace engine {

class ShapeList {
public:
    enum class Kind { Circle, Polygon, Chain };
    struct Shape {
        Kind kind = Kind::Circle;
        b2CircleShape circle;
        b2PolygonShape polygon;
        std::vector<b2Vec2> chain;
        bool loop = false;
        b2Vec2 prev{0, 0}, next{0, 0};
    };

    // Smallest box side and circle diameter handed to Box2D.
    static constexpr float kMinSize = 0.005f;

    void Clear() { count_ = 0; }
    int count() const { return count_; }
    const Shape& operator[](int i) const { return shapes_[static_cast<size_t>(i)]; }

    // Each returns false (adding nothing) when the input is not finite or too small to keep.
    bool AddCircle(Vec2 center, float radius);
    // A box of the given half extents whose local x axis points along axisX.
    bool AddBox(Vec2 center, Vec2 halfExtents, Vec2 axisX);
    // The convex hull of up to 8 points.
    bool AddConvex(const Vec2* points, int count);
    // A chain that collides from both sides (two one-sided chains, one per direction).
    bool AddChain(const std::vector<Vec2>& points, bool loop);

    // Convex hull with points closer than Box2D's linear slop welded and collinear points
    // dropped. Returns the vertex count (counter-clockwise in out), or 0 when the result would
    // be degenerate, or -1 when it has more than 8 vertices.
    static int SafeHull(const Vec2* points, int count, b2Vec2 out[8]);

private:
    Shape& Push();
    std::vector<Shape> shapes_;
    int count_ = 0;
};

}  // namespace engine
