#pragma once
// A polyline with widths and colours running from start to end, drawn as triangle geometry.
// In Bezier mode each span p[i] -> p[i+1] is a cubic curve with the control points
// p[i] + outOffset[i] and p[i+1] + inOffset[i+1], split into 16 segments.
#include <vector>
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    static constexpr int kBezierSegments = 16;
    const char* TypeName() const override { return "LineRenderer"; }
    // Template fields: positions, useWorldSpace, startWidth, endWidth, startColor, endColor,
    // bezier, outOffsets, inOffsets, sortingLayerName, sortingOrder.
    static void DescribeFields(FieldBuilder<LineRenderer>& f);

    // Points in world space (default) or in the object's local space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing adds points at the origin (and zero control offsets).
    void SetPositionCount(int n);
    Vec3 GetPosition(int i) const;
    // Out of range or non-finite writes are ignored (non-finite per component).
    void SetPosition(int i, Vec3 p);
    void SetPositions(const std::vector<Vec3>& points);
    const std::vector<Vec3>& positions() const { return points_; }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float w);
    void SetEndWidth(float w);
    void SetWidth(float w) { SetStartWidth(w); SetEndWidth(w); }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    void SetEndColor(Color c) { endColor_ = c; }
    void SetColor(Color c) { startColor_ = endColor_ = c; }

    bool bezier() const { return bezier_; }
    void SetBezier(bool on) { bezier_ = on; }
    // Control offsets of point i (in the points' space): towards the next point and from the previous.
    void SetControlOffsets(int i, Vec2 outOffset, Vec2 inOffset);
    Vec2 outOffset(int i) const;
    Vec2 inOffset(int i) const;
    const std::vector<Vec2>& outOffsets() const { return outOffsets_; }
    const std::vector<Vec2>& inOffsets() const { return inOffsets_; }
    // Whole lists; extra entries are dropped and missing ones are zero.
    void SetOutOffsets(const std::vector<Vec2>& offsets);
    void SetInOffsets(const std::vector<Vec2>& offsets);

    // The world-space points of the line (Bezier spans expanded), at the object's true pose.
    std::vector<Vec2> BuildPolyline() const { return Polyline(false); }
    // World-space triangles for the current state (what Submit adds), where the object is
    // drawn (between physics steps when it rides on a moving body).
    void BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices) const;

    Bounds GetRendererBounds() const override;
    void Submit(DrawList& list) override;

private:
    std::vector<Vec2> Polyline(bool drawn) const;
    std::vector<Vec3> points_;
    std::vector<Vec2> outOffsets_, inOffsets_;
    bool useWorldSpace_ = true;
    bool bezier_ = false;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
};

// Builds a strip of triangles along a polyline: width and colour interpolate by distance
// from the first point. Shared by lines and trails.
void BuildStrokeGeometry(const std::vector<Vec2>& points, const std::vector<float>& widths,
                         const std::vector<Color>& colors, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
