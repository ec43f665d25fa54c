/*
 * Records where the object has been and draws the points as a ribbon whose width and colour change
 * with age. RenderUpdate removes expired points at the front of points_ and adds new ones at the
 * back, so the oldest comes first. BuildGeometry turns the stored points into a mesh without
 * changing them, and Submit passes that mesh to the draw list. Ages are measured against
 * Time::time() in both steps.
 */
#include "engine/render/TrailRenderer.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void TrailRenderer::DescribeFields(FieldBuilder<TrailRenderer>& f) {
    f.TypeName("TrailRenderer");
    f.Property("time", &TrailRenderer::time, &TrailRenderer::SetTime);
    f.Property("startWidth", &TrailRenderer::startWidth, &TrailRenderer::SetStartWidth);
    f.Property("endWidth", &TrailRenderer::endWidth, &TrailRenderer::SetEndWidth);
    f.Property("startColor", &TrailRenderer::startColor, &TrailRenderer::SetStartColor);
    f.Property("endColor", &TrailRenderer::endColor, &TrailRenderer::SetEndColor);
    f.Property("minVertexDistance", &TrailRenderer::minVertexDistance, &TrailRenderer::SetMinVertexDistance);
    f.Property("emitting", &TrailRenderer::emitting, &TrailRenderer::SetEmitting);
    f.Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName);
    f.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
}
TW_REGISTER_COMPONENT(TrailRenderer)

void TrailRenderer::SetTime(float seconds) {
    // A non-finite value keeps the current setting and a negative one becomes 0, which makes
    // BuildGeometry produce nothing. The setters below filter the same way.
    if (std::isfinite(seconds)) lifetime_ = std::max(0.0f, seconds);
}
void TrailRenderer::SetStartWidth(float w) {
    if (std::isfinite(w)) startWidth_ = std::max(0.0f, w);
}
void TrailRenderer::SetEndWidth(float w) {
    if (std::isfinite(w)) endWidth_ = std::max(0.0f, w);
}
void TrailRenderer::SetMinVertexDistance(float d) {
    if (std::isfinite(d)) minVertexDistance_ = std::max(0.0f, d);
}

void TrailRenderer::RenderUpdate() {
    const double now = Time::time();
    while (!points_.empty() && now - points_.front().time > lifetime_) points_.pop_front();
    // Expiry runs before this return, so a trail that has stopped emitting still shrinks away.
    if (!emitting_ || !transform()) return;
    // Where the object is drawn, so the ribbon stays on it between physics steps.
    Vec2 p = transform()->DrawPosition();
    if (!p.IsFinite()) return;
    // Distance is measured from the last stored point, not from the last frame, so slow movement
    // adds up: with a minimum of 0.1, steps of 0.04 in a line add a point on the third. A minimum
    // of 0 adds one on every update.
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance_) points_.push_back({p, now});
}

void TrailRenderer::BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    // Returning on a zero lifetime_ also keeps the age division below from dividing by zero.
    if (points_.empty() || lifetime_ <= 0) return;
    const double now = Time::time();
    std::vector<Vec2> pts;
    std::vector<double> times;
    for (const Point& p : points_) {
        pts.push_back(p.position);
        times.push_back(p.time);
    }
    // While emitting, the ribbon reaches the object itself.
    if (emitting_ && transform()) {
        Vec2 head = transform()->DrawPosition();
        // Compares squared lengths, so the limit is a distance of 1e-6 units; a closer head would
        // add a segment of almost no length.
        if (head.IsFinite() && (head - pts.back()).SqrLength() > 1e-12f) {
            pts.push_back(head);
            times.push_back(now);
        }
    }
    std::vector<float> widths(pts.size());
    std::vector<Color> colors(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Age runs from 0 at the newest end to 1 at expiry: with a lifetime of 2, a point 0.5
        // seconds old has age 0.25, and widths from 1 to 0 give it 0.75. The clamp covers points
        // that expired since the last RenderUpdate.
        float age = Mathf::Clamp01(static_cast<float>((now - times[i]) / lifetime_));
        widths[i] = Mathf::Lerp(startWidth_, endWidth_, age);
        colors[i] = Color::Lerp(startColor_, endColor_, age);
    }
    BuildStrokeGeometry(pts, widths, colors, vertices, indices);
}

Bounds TrailRenderer::GetRendererBounds() const {
    Vec2 origin = transform() ? transform()->position().xy() : Vec2{};
    Bounds b{origin, origin};
    for (const Point& p : points_) b.Encapsulate(p.position);
    // The ribbon reaches half its width to either side of the points, so the box grows by half of
    // the larger end width.
    float hw = std::max(startWidth_, endWidth_) * 0.5f;
    b.min -= Vec2{hw, hw};
    b.max += Vec2{hw, hw};
    return b;
}

void TrailRenderer::Submit(DrawList& list) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    BuildGeometry(v, idx);
    if (!idx.empty()) list.AddGeometry(MakeDrawState(), nullptr, v, idx);
}

}  // namespace engine
