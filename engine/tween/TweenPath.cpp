/*
 * Turns control points into a polyline of curve samples with a running distance per sample, so
 * that moving by distance gives even speed. The constructor fills samples_ and cumulative_ in
 * step, and the queries rely on that pairing. Both queries go through SegmentAt to find the piece,
 * then interpolate along it or take its direction.
 */
#include "engine/tween/TweenPath.h"
#include <algorithm>

namespace engine {

Vec2 TweenPath::CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

TweenPath::TweenPath(const std::vector<Vec2>& input) {
    std::vector<Vec2> pts;
    pts.reserve(input.size());
    for (Vec2 p : input) {
        if (!p.IsFinite()) continue;
        // Compares with the last kept point, not the previous input, so tiny steps add up until
        // they pass 1e-6 units. This also guarantees that neighbouring control points differ.
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-12f) pts.push_back(p);
    }
    if (pts.empty()) return;
    if (pts.size() == 1) {
        samples_ = {pts[0]};
        cumulative_ = {0};
        return;
    }
    const size_t n = pts.size();
    // Ends are extended by mirroring the neighbour, so the curve leaves and arrives along
    // the first and last segments.
    auto at = [&](long i) -> Vec2 {
        if (i < 0) return pts[0] * 2.0f - pts[1];
        if (i >= static_cast<long>(n)) return pts[n - 1] * 2.0f - pts[n - 2];
        return pts[static_cast<size_t>(i)];
    };
    samples_.reserve((n - 1) * kSamplesPerSegment + 1);
    for (size_t seg = 0; seg + 1 < n; ++seg) {
        long i = static_cast<long>(seg);
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            float t = static_cast<float>(k) / kSamplesPerSegment;
            samples_.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t));
        }
    }
    // The loop stops short of t = 1 because that point is the next segment's t = 0; only the final
    // end is missing. Three points give 2 * 10 + 1 = 21 samples.
    samples_.push_back(pts[n - 1]);
    cumulative_.resize(samples_.size());
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + (samples_[i] - samples_[i - 1]).Length();
    length_ = cumulative_.back();
}

// Needs at least two samples, or size() - 2 would wrap around; both callers check first.
size_t TweenPath::SegmentAt(float distance) const {
    // Index i of the piece samples_[i]..samples_[i + 1] that holds this distance.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t i = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
    // At the full length upper_bound returns end(), which would name the last sample, where no
    // piece starts.
    return std::min(i, samples_.size() - 2);
}

Vec2 TweenPath::PointAtDistance(float distance) const {
    if (samples_.empty()) return {};
    // The negated test also sends a NaN distance to the start.
    if (samples_.size() == 1 || !(distance > 0)) return samples_.front();
    if (distance >= length_) return samples_.back();
    size_t i = SegmentAt(distance);
    float piece = cumulative_[i + 1] - cumulative_[i];
    // With cumulative distances 0, 1, 2, 3, 4, distance 3.5 gives i = 3 and t = 0.5, halfway
    // between samples 3 and 4.
    float t = piece > 0 ? (distance - cumulative_[i]) / piece : 0;
    return Vec2::LerpUnclamped(samples_[i], samples_[i + 1], t);
}

Vec2 TweenPath::DirectionAtDistance(float distance) const {
    if (samples_.size() < 2 || length_ <= 0) return {1, 0};
    float d = std::clamp(distance, 0.0f, length_);
    size_t i = SegmentAt(d);
    // Skip zero-length pieces: look forward, then back.
    for (size_t k = i; k + 1 < samples_.size(); ++k) {
        Vec2 v = samples_[k + 1] - samples_[k];
        if (v.SqrLength() > 1e-12f) return v.Normalized();
    }
    for (size_t k = i; k > 0; --k) {
        Vec2 v = samples_[k] - samples_[k - 1];
        if (v.SqrLength() > 1e-12f) return v.Normalized();
    }
    return {1, 0};
}

}  // namespace engine
