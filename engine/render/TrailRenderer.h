#pragma once
// Leaves a fading ribbon behind its moving object. Points older than the lifetime drop off;
// width and colour run from start (newest) to end (oldest), the end colour being transparent
// by default.
#include <deque>
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    const char* TypeName() const override { return "TrailRenderer"; }
    // Template fields: time, startWidth, endWidth, startColor, endColor, minVertexDistance,
    // emitting, sortingLayerName, sortingOrder.
    static void DescribeFields(FieldBuilder<TrailRenderer>& f);

    float time() const { return lifetime_; }
    void SetTime(float seconds);
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float w);
    void SetEndWidth(float w);
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    void SetEndColor(Color c) { endColor_ = c; }
    // A new point is added once the object has moved this far from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d);
    // While off, no new points are added; the existing ones still age and fade.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    // Removes every point.
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    // World-space triangles for the current state (what Submit adds).
    void BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices) const;

    Bounds GetRendererBounds() const override;
    void Submit(DrawList& list) override;
    void RenderUpdate() override;

private:
    struct Point {
        Vec2 position;
        double time;
    };
    std::deque<Point> points_;
    float lifetime_ = 0.5f;
    float startWidth_ = 0.1f, endWidth_ = 0.0f;
    Color startColor_ = Color::White(), endColor_ = Color(1, 1, 1, 0);
    float minVertexDistance_ = 0.02f;
    bool emitting_ = true;
};

}  // namespace engine
