#pragma once
// A Catmull-Rom curve through a list of points, sampled 10 times per segment and walked at
// constant speed along the sampled length.
#include <vector>
#include "engine/core/Math.h"

namespace engine {

class TweenPath {
public:
    static constexpr int kSamplesPerSegment = 10;

    TweenPath() = default;
    // Consecutive duplicate points are dropped. With one point the path is that point.
    explicit TweenPath(const std::vector<Vec2>& points);

    // Total length of the sampled polyline.
    float length() const { return length_; }
    bool empty() const { return samples_.empty(); }
    const std::vector<Vec2>& samples() const { return samples_; }

    // The point at the given distance from the start (clamped to the path).
    Vec2 PointAtDistance(float distance) const;
    // The unit direction of travel at that distance ((1, 0) on an empty or zero-length path).
    Vec2 DirectionAtDistance(float distance) const;
    // The same by progress in [0, 1] of the length.
    Vec2 PointAt(float progress) const { return PointAtDistance(progress * length_); }

    // Catmull-Rom point on the segment p1..p2 (p0 and p3 are the neighbours), t in [0, 1].
    static Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

private:
    size_t SegmentAt(float distance) const;
    std::vector<Vec2> samples_;
    std::vector<float> cumulative_;  // distance from the start to each sample
    float length_ = 0;
};

}  // namespace engine
