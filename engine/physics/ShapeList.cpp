/*
 * Turns circles, boxes, convex point sets and chains into Box2D shapes, enforcing coordinate
 * ranges, minimum sizes and minimum gaps between points. Each adder finishes its checks before it
 * takes a slot from Push, so refused input leaves the list as it was. Convex input goes through
 * SafeHull, which builds the hull itself and passes on at most 8 corners. Slots outlive Clear, so
 * refilling the list reuses their memory.
 */
#include "engine/physics/ShapeList.h"
#include <algorithm>
#include <cmath>
#include <box2d/b2_common.h>

namespace engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Twice the signed area of triangle o, a, b: positive for a left turn, near zero when the three
// are almost in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Keeps coordinates far inside the float range so Box2D's AABB maths stays finite.
constexpr float kMaxCoordinate = 1e7f;
bool InRange(Vec2 v) { return Finite(v) && std::fabs(v.x) < kMaxCoordinate && std::fabs(v.y) < kMaxCoordinate; }
}  // namespace

ShapeList::Shape& ShapeList::Push() {
    if (static_cast<size_t>(count_) == shapes_.size()) shapes_.emplace_back();
    Shape& s = shapes_[static_cast<size_t>(count_++)];
    // The slot may hold a shape from before Clear, so its old chain points and loop flag must go;
    // kind is left to the caller. The reference lasts only until a later Push grows the vector.
    s.chain.clear();
    s.loop = false;
    return s;
}

bool ShapeList::AddCircle(Vec2 center, float radius) {
    if (!InRange(center) || !std::isfinite(radius) || radius > kMaxCoordinate) return false;
    // Zero and negative radii are accepted and become 0.0025, half of kMinSize.
    radius = std::max(radius, kMinSize * 0.5f);
    Shape& s = Push();
    s.kind = Kind::Circle;
    s.circle.m_p.Set(center.x, center.y);
    s.circle.m_radius = radius;
    return true;
}

bool ShapeList::AddBox(Vec2 center, Vec2 half, Vec2 axisX) {
    if (!InRange(center) || !Finite(half) || half.x > kMaxCoordinate || half.y > kMaxCoordinate) return false;
    half.x = std::max(std::fabs(half.x), kMinSize * 0.5f);
    half.y = std::max(std::fabs(half.y), kMinSize * 0.5f);
    float angle = 0;
    // Only the direction of axisX counts: (0, 2) gives 90 degrees. A non-finite or nearly zero
    // axis leaves the box unrotated.
    if (Finite(axisX) && axisX.SqrLength() > 1e-12f) angle = std::atan2(axisX.y, axisX.x);
    Shape& s = Push();
    s.kind = Kind::Polygon;
    s.polygon.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), angle);
    return true;
}

int ShapeList::SafeHull(const Vec2* points, int count, b2Vec2 out[8]) {
    // Weld points closer than the linear slop (Box2D welds at half of it).
    const float weld = b2_linearSlop;
    std::vector<Vec2> ps;
    ps.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec2 v = points[i];
        if (!InRange(v)) return 0;
        bool unique = true;
        for (const Vec2& q : ps)
            if ((v - q).SqrLength() < weld * weld) {
                unique = false;
                break;
            }
        if (unique) ps.push_back(v);
    }
    if (ps.size() < 3) return 0;
    // Monotone chain; near-collinear corners are dropped so Box2D's own hull pass keeps
    // every vertex we hand it.
    std::sort(ps.begin(), ps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    float span = 0;
    for (const Vec2& p : ps) span = std::max(span, (p - ps[0]).Length());
    // Cross grows with length squared, so the tolerance does too: a span of 10 gives 1e-4, while
    // spans below about 0.3 use the 1e-7 floor.
    const float tol = std::max(1e-7f, 1e-6f * span * span);
    std::vector<Vec2> hull(ps.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], ps[i]) <= tol) --k;
        hull[k++] = ps[i];
    }
    // The upper chain walks back from the second-last point, and t stops it from popping the lower
    // chain. For (0,0), (1,0), (2,0) both chains drop the middle point, two corners remain and the
    // result is 0.
    for (size_t i = ps.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], ps[i - 1]) <= tol) --k;
        hull[k++] = ps[i - 1];
    }
    if (k > 0) --k;  // the last point repeats the first
    if (k < 3) return 0;
    if (k > 8) return -1;
    double area = 0;
    for (size_t i = 0; i < k; ++i) {
        const Vec2& a = hull[i];
        const Vec2& b = hull[(i + 1) % k];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        if ((b - a).SqrLength() < weld * weld) return 0;
    }
    area *= 0.5;
    if (area < 1e-6) return 0;
    for (size_t i = 0; i < k; ++i) out[i].Set(hull[i].x, hull[i].y);
    return static_cast<int>(k);
}

bool ShapeList::AddConvex(const Vec2* points, int count) {
    b2Vec2 hull[8];
    int n = SafeHull(points, count, hull);
    if (n < 3) return false;
    Shape& s = Push();
    s.kind = Kind::Polygon;
    s.polygon.Set(hull, n);
    return true;
}

bool ShapeList::AddChain(const std::vector<Vec2>& points, bool loop) {
    // Box2D asserts when two neighbours are within the linear slop: keep a margin.
    const float minGap = b2_linearSlop * 1.1f;
    std::vector<b2Vec2> v;
    v.reserve(points.size());
    for (const Vec2& p : points) {
        if (!InRange(p)) return false;
        if (!v.empty()) {
            b2Vec2 d(p.x - v.back().x, p.y - v.back().y);
            // The gap is measured to the last kept point, so a run of tiny steps still yields a
            // point once it has moved further than minGap.
            if (d.LengthSquared() <= minGap * minGap) continue;
        }
        v.emplace_back(p.x, p.y);
    }
    if (loop) {
        while (v.size() > 1 && (v.back() - v.front()).LengthSquared() <= minGap * minGap) v.pop_back();
        if (v.size() < 3) return false;
    } else if (v.size() < 2) {
        return false;
    }
    // Two one-sided chains, one per direction, give a chain that is solid from both sides and
    // still slides smoothly over its inner vertices.
    for (int dir = 0; dir < 2; ++dir) {
        Shape& s = Push();
        s.kind = Kind::Chain;
        s.chain = v;
        if (dir == 1) std::reverse(s.chain.begin(), s.chain.end());
        s.loop = loop;
        if (!loop) {
            const auto& c = s.chain;
            // The ghost vertices mirror the second point through the end: c[0] = (0,0) and c[1] =
            // (1,0) give prev (-1,0), in line with the first segment. A loop has no open ends and
            // needs none.
            s.prev = c[0] + (c[0] - c[1]);
            s.next = c[c.size() - 1] + (c[c.size() - 1] - c[c.size() - 2]);
        }
    }
    return true;
}

}  // namespace engine
