/*
 * Turns a list of points into a triangle strip of varying width and colour and submits it as
 * untextured geometry. Submit calls BuildGeometry, which takes the path from Polyline, spreads
 * width and colour along its length and passes the result to BuildStrokeGeometry. Points, out
 * offsets and in offsets are parallel arrays that SetPositionCount resizes together, and the other
 * methods index all three by the same checked position.
 */
#include "engine/render/LineRenderer.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void BuildStrokeGeometry(const std::vector<Vec2>& pointsIn, const std::vector<float>& widthsIn,
                         const std::vector<Color>& colorsIn, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    // Drop repeated points (and non-finite ones) so every segment has a direction.
    std::vector<Vec2> pts;
    std::vector<float> wid;
    std::vector<Color> col;
    for (size_t i = 0; i < pointsIn.size(); ++i) {
        Vec2 p = pointsIn[i];
        if (!p.IsFinite()) continue;
        // A missing or non-finite width counts as 0, and a negative one is raised to 0.
        float w = i < widthsIn.size() && std::isfinite(widthsIn[i]) ? std::max(0.0f, widthsIn[i]) : 0.0f;
        Color c = i < colorsIn.size() ? colorsIn[i] : Color::White();
        // The limit is a squared length, so points closer than about 1e-7 units merge. The first
        // position is kept, but the later width and colour win.
        if (!pts.empty() && (p - pts.back()).SqrLength() < 1e-14f) {
            wid.back() = w;
            col.back() = c;
            continue;
        }
        pts.push_back(p);
        wid.push_back(w);
        col.push_back(c);
    }
    const size_t n = pts.size();
    // A single point has no direction. Both outputs stay empty, which Submit recognises by the
    // empty index list.
    if (n < 2) return;
    vertices.reserve(n * 2);
    indices.reserve((n - 1) * 6);
    auto normalOf = [](Vec2 d) {
        Vec2 u = d.Normalized();
        // The direction turned a quarter counterclockwise: (1, 0) gives (0, 1), the left side of
        // the line.
        return Vec2{-u.y, u.x};
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 nrm;
        float scale = 1.0f;
        if (i == 0) {
            nrm = normalOf(pts[1] - pts[0]);
        } else if (i == n - 1) {
            nrm = normalOf(pts[n - 1] - pts[n - 2]);
        } else {
            Vec2 n0 = normalOf(pts[i] - pts[i - 1]), n1 = normalOf(pts[i + 1] - pts[i]);
            Vec2 mid = n0 + n1;
            // For a full reversal the two normals cancel out, and normalising their near-zero sum
            // would give no usable direction.
            if (mid.SqrLength() < 1e-8f) {
                nrm = n0;  // the line turns back on itself
            } else {
                nrm = mid.Normalized();
                // This is the cosine of half the turn. A 90 degree turn gives 0.707 and a scale of
                // 1.414, which keeps both segments at full width; from 120 degrees on, the scale
                // stays at 2.
                float cosHalf = Vec2::Dot(nrm, n0);
                // Miter joins, limited to twice the half width at sharp turns.
                scale = cosHalf > 0.5f ? 1.0f / cosHalf : 2.0f;
            }
        }
        float hw = wid[i] * 0.5f * scale;
        // Point i always owns vertices 2i (left) and 2i + 1 (right); the index math below relies
        // on this.
        Vertex a{pts[i] + nrm * hw, col[i], {0, 0}};
        Vertex b{pts[i] - nrm * hw, col[i], {0, 0}};
        vertices.push_back(a);
        vertices.push_back(b);
        if (i > 0) {
            int base = static_cast<int>((i - 1) * 2);
            // Two triangles join the previous pair to this one: for i = 2, base is 2 and they are
            // 2, 3, 5 and 2, 5, 4. Neighbouring segments share a pair, so the joins have no gaps.
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
}

void LineRenderer::DescribeFields(FieldBuilder<LineRenderer>& f) {
    f.TypeName("LineRenderer");
    f.Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions);
    f.Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace);
    f.Property("startWidth", &LineRenderer::startWidth, &LineRenderer::SetStartWidth);
    f.Property("endWidth", &LineRenderer::endWidth, &LineRenderer::SetEndWidth);
    f.Property("startColor", &LineRenderer::startColor, &LineRenderer::SetStartColor);
    f.Property("endColor", &LineRenderer::endColor, &LineRenderer::SetEndColor);
    f.Property("bezier", &LineRenderer::bezier, &LineRenderer::SetBezier);
    // The offset setters fill only slots that already exist, so offsets set before the positions
    // are lost.
    f.Property("outOffsets", &LineRenderer::outOffsets, &LineRenderer::SetOutOffsets);
    f.Property("inOffsets", &LineRenderer::inOffsets, &LineRenderer::SetInOffsets);
    f.Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName);
    f.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
}
TW_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetOutOffsets(const std::vector<Vec2>& offsets) {
    // The point count decides the length: extra offsets are ignored, and points without one are
    // reset to zero.
    for (size_t i = 0; i < outOffsets_.size(); ++i)
        outOffsets_[i] = i < offsets.size() ? KeepFinite(Vec2{}, offsets[i]) : Vec2{};
}

void LineRenderer::SetInOffsets(const std::vector<Vec2>& offsets) {
    for (size_t i = 0; i < inOffsets_.size(); ++i)
        inOffsets_[i] = i < offsets.size() ? KeepFinite(Vec2{}, offsets[i]) : Vec2{};
}

void LineRenderer::SetPositionCount(int n) {
    n = std::max(0, n);
    // Growing adds points at the origin with zero offsets and shrinking drops the tail; the
    // entries that remain keep their values.
    points_.resize(size_t(n), Vec3{0, 0, 0});
    outOffsets_.resize(size_t(n), Vec2{0, 0});
    inOffsets_.resize(size_t(n), Vec2{0, 0});
}

Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? points_[size_t(i)] : Vec3{0, 0, 0};
}

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Warning("LineRenderer::SetPosition: index " + std::to_string(i) + " out of range", gameObject());
        return;
    }
    points_[size_t(i)] = KeepFinite(points_[size_t(i)], p);
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
    SetPositionCount(static_cast<int>(points.size()));
    // The fallback for bad input is the origin here, whereas SetPosition falls back to the point's
    // old value. Control offsets of points that existed before are left as they were.
    for (size_t i = 0; i < points.size(); ++i) points_[i] = KeepFinite(Vec3{0, 0, 0}, points[i]);
}

void LineRenderer::SetStartWidth(float w) {
    if (std::isfinite(w)) startWidth_ = std::max(0.0f, w);
}
void LineRenderer::SetEndWidth(float w) {
    if (std::isfinite(w)) endWidth_ = std::max(0.0f, w);
}

void LineRenderer::SetControlOffsets(int i, Vec2 outOffset, Vec2 inOffset) {
    if (i < 0 || i >= positionCount()) return;
    outOffsets_[size_t(i)] = KeepFinite(outOffsets_[size_t(i)], outOffset);
    inOffsets_[size_t(i)] = KeepFinite(inOffsets_[size_t(i)], inOffset);
}
Vec2 LineRenderer::outOffset(int i) const { return i >= 0 && i < positionCount() ? outOffsets_[size_t(i)] : Vec2{}; }
Vec2 LineRenderer::inOffset(int i) const { return i >= 0 && i < positionCount() ? inOffsets_[size_t(i)] : Vec2{}; }

std::vector<Vec2> LineRenderer::Polyline(bool drawn) const {
    std::vector<Vec2> local;
    const size_t n = points_.size();
    if (!bezier_ || n < 2) {
        for (const Vec3& p : points_) local.push_back(p.xy());
    } else {
        // The first point is added once and each segment then starts at k = 1, so shared points
        // are not doubled. The result has 1 + (n - 1) * kBezierSegments points.
        local.push_back(points_[0].xy());
        for (size_t i = 0; i + 1 < n; ++i) {
            Vec2 p0 = points_[i].xy(), p3 = points_[i + 1].xy();
            // Offsets are relative to their own point. The first point's in offset and the last
            // point's out offset are therefore never used.
            Vec2 p1 = p0 + outOffsets_[i], p2 = p3 + inOffsets_[i + 1];
            for (int k = 1; k <= kBezierSegments; ++k) {
                float t = float(k) / kBezierSegments, u = 1 - t;
                // The cubic Bezier weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375
                // and 0.125.
                local.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
            }
        }
    }
    if (!useWorldSpace_ && transform()) {
        // The transform is applied after the curve is sampled, so control offsets are in the same
        // local space as the points.
        const Affine2 m = drawn ? transform()->DrawMatrix() : transform()->localToWorld();
        for (Vec2& p : local) p = m.Apply(p);
    }
    return local;
}

void LineRenderer::BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    std::vector<Vec2> pts = Polyline(true);
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    float total = pts.empty() ? 0.0f : along.back();
    std::vector<float> widths(pts.size());
    std::vector<Color> colors(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Progress is measured by length, not by index: points at x 0, 1 and 4 get t 0, 0.25 and
        // 1. The index is used only when the length is zero, which avoids dividing by it.
        float t = total > 0 ? along[i] / total : (pts.size() > 1 ? float(i) / float(pts.size() - 1) : 0.0f);
        widths[i] = Mathf::Lerp(startWidth_, endWidth_, t);
        colors[i] = Color::Lerp(startColor_, endColor_, t);
    }
    BuildStrokeGeometry(pts, widths, colors, vertices, indices);
}

Bounds LineRenderer::GetRendererBounds() const {
    std::vector<Vec2> pts = BuildPolyline();
    Vec2 origin = transform() ? transform()->position().xy() : Vec2{};
    // With no points, the bounds shrink to the object's position.
    if (pts.empty()) return {origin, origin};
    Bounds b{pts[0], pts[0]};
    for (Vec2 p : pts) b.Encapsulate(p);
    float hw = std::max(startWidth_, endWidth_) * 0.5f;
    b.min -= Vec2{hw, hw};
    b.max += Vec2{hw, hw};
    return b;
}

void LineRenderer::Submit(DrawList& list) {
    if (points_.size() < 2) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    BuildGeometry(v, idx);
    // Points that all coincide pass the count check above but yield no triangles, so the indices
    // are tested too.
    if (!idx.empty()) list.AddGeometry(MakeDrawState(), nullptr, v, idx);
}

}  // namespace engine
