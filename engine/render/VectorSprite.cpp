/*
 * Turns a JSON list of shapes into a textured Sprite on the CPU. BuildShape converts a list entry
 * into a world-unit outline plus paint settings, and RasterizeVectorSprite fits a pixel canvas
 * around the results and moves the outlines into canvas pixels. CoverageMask then works out how
 * much of a pixel a fill or stroke covers, and Canvas blends colour through that mask in list
 * order. FillWork and StrokeWork predict the cost of the two mask methods, so their loops and skip
 * rules have to change together. All size and cost checks come before the canvas is allocated.
 */
#include "engine/render/VectorSprite.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Points further out than this (pixels) are pulled in, which keeps every product and
// difference of coordinates finite.
constexpr float kFarPx = 1e8f;

// Expects finite input: std::clamp passes NaN straight through, so callers test IsFinite first.
Vec2 PullIn(Vec2 p) { return {std::clamp(p.x, -kFarPx, kFarPx), std::clamp(p.y, -kFarPx, kFarPx)}; }

// A whole-numbered float to an int in [lo, hi]; NaN gives lo. Range first, then the cast.
int ClampToInt(float v, int lo, int hi) {
    // Written as negations so that NaN, which fails any comparison, takes this exit. Casting a
    // float outside int's range is undefined, hence the cast comes last.
    if (!(v > float(lo))) return lo;
    if (!(v < float(hi))) return hi;
    return static_cast<int>(v);
}

}  // namespace

// ---------------------------------------------------------------- coverage rasteriser

void CoverageMask::FillPath(const std::vector<std::vector<Vec2>>& contours) {
    // Stored with y0 < y1 whichever way the contour ran; dir keeps the original direction, 1 for
    // rising and -1 for falling, for the winding sum.
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float minY = 1e30f, maxY = -1e30f;
    for (const auto& c : contours) {
        if (c.size() < 3) continue;
        for (size_t i = 0; i < c.size(); ++i) {
            // The modulo joins the last point back to the first, so contours need not repeat their
            // start. A non-finite point drops both edges that touch it.
            Vec2 a = c[i], b = c[(i + 1) % c.size()];
            if (!a.IsFinite() || !b.IsFinite()) continue;
            a = PullIn(a);
            b = PullIn(b);
            // A level edge crosses no sub-scanline, and keeping it would divide by zero when t is
            // computed below.
            if (a.y == b.y) continue;
            if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
            else edges.push_back({b.x, b.y, a.x, a.y, -1});
            minY = std::min({minY, a.y, b.y});
            maxY = std::max({maxY, a.y, b.y});
        }
    }
    if (edges.empty()) return;
    constexpr int kSub = 16;
    // The limits reach one past the mask on purpose, so a path wholly outside gives an empty loop.
    // With height 10, a path at y 20 to 30 gives rows 10 to 9, and one at -5 to -2 gives 0 to -1.
    const int rowFrom = ClampToInt(std::floor(minY), 0, height_);
    const int rowTo = ClampToInt(std::floor(maxY), -1, height_ - 1);
    // Coverage of one pixel row. A span that ends at the right border has ib equal to width_, so
    // the row needs a slot beyond the last pixel.
    std::vector<float> acc(size_t(width_) + 2);
    std::vector<std::pair<float, int>> xs;
    for (int row = rowFrom; row <= rowTo; ++row) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        bool any = false;
        for (int k = 0; k < kSub; ++k) {
            // Samples at the middle of each sixteenth: row 3 is sampled from 3.03125 up to
            // 3.96875.
            const float sy = float(row) + (float(k) + 0.5f) / kSub;
            xs.clear();
            for (const Edge& e : edges) {
                // Half-open in y, so a vertex where one rising edge meets the next is counted
                // once. Counting it twice would upset the winding for the rest of the line.
                if (sy < e.y0 || sy >= e.y1) continue;
                float t = (sy - e.y0) / (e.y1 - e.y0);
                xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                // The sum applies to the span from this crossing to the next. Two overlapping
                // contours of the same direction give 1, 2, 1, 0 and fill throughout; an inner
                // contour of the opposite direction gives 1, 0, 1, 0 and leaves a hole.
                winding += xs[i].second;
                if (winding == 0) continue;
                float xa = std::clamp(xs[i].first, 0.0f, float(width_));
                float xb = std::clamp(xs[i + 1].first, 0.0f, float(width_));
                if (xb <= xa) continue;
                any = true;
                int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                const float w = 1.0f / kSub;
                if (ia == ib) {
                    acc[size_t(ia)] += (xb - xa) * w;
                } else {
                    // Partial first pixel, whole middle pixels, partial last one. A span from 2.25
                    // to 4.5 adds 0.75, 1 and 0.5 sixteenths to pixels 2, 3 and 4.
                    acc[size_t(ia)] += (float(ia + 1) - xa) * w;
                    for (int p = ia + 1; p < ib; ++p) acc[size_t(p)] += w;
                    acc[size_t(ib)] += (xb - float(ib)) * w;
                }
            }
        }
        if (!any) continue;
        for (int x = 0; x < width_; ++x) {
            float& v = At(x, row);
            // Adds to what the mask already holds, capped at 1, so filling twice into one mask
            // accumulates coverage.
            v = std::min(1.0f, v + acc[size_t(x)]);
        }
    }
}

// Finds coverage from the distance between a pixel's centre and the nearest point of the segment,
// tested over the segment's bounding box.
void CoverageMask::StrokePath(const std::vector<Vec2>& pts, bool closed, float width) {
    if (pts.empty() || !(width > 0)) return;
    const float hw = width * 0.5f;
    // Strokes under one pixel wide fade instead of getting narrower. At width 0.5 a pixel centred
    // on the line gets (0.25 + 0.5) * 0.5 = 0.375.
    const float thin = std::min(1.0f, width);
    size_t segs = closed ? pts.size() : pts.size() - 1;
    // A single point is drawn as a round dot, a segment from the point to itself. Without this an
    // open one-point path would have no segments.
    if (pts.size() == 1) segs = 1;
    for (size_t s = 0; s < segs; ++s) {
        Vec2 a = pts[s], b = pts.size() == 1 ? pts[0] : pts[(s + 1) % pts.size()];
        if (!a.IsFinite() || !b.IsFinite()) continue;
        a = PullIn(a);
        b = PullIn(b);
        // The extra pixel on each side leaves room for the soft edge. As in FillPath, the clamp
        // limits make the loops empty for a segment off the mask.
        int x0 = ClampToInt(std::floor(std::min(a.x, b.x) - hw - 1), 0, width_);
        int x1 = ClampToInt(std::ceil(std::max(a.x, b.x) + hw + 1), -1, width_ - 1);
        int y0 = ClampToInt(std::floor(std::min(a.y, b.y) - hw - 1), 0, height_);
        int y1 = ClampToInt(std::ceil(std::max(a.y, b.y) + hw + 1), -1, height_ - 1);
        Vec2 ab = b - a;
        float len2 = ab.SqrLength();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                // Clamping t to the ends of the segment is what makes caps and joins round. A
                // zero-length segment uses t = 0, which also avoids dividing by zero.
                float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                float d = Vec2::Distance(p, a + ab * t);
                // Coverage falls from 1 to 0 over one pixel centred on the stroke's edge: at width
                // 2, a distance of 0.5 gives 1, 1 gives 0.5 and 1.5 gives 0.
                float cov = std::clamp(hw + 0.5f - d, 0.0f, 1.0f) * thin;
                float& v = At(x, y);
                // Keeps the larger value rather than the sum, so the overlap of two segments at a
                // join is no denser than the rest of the stroke.
                if (cov > v) v = cov;
            }
    }
}

// ---------------------------------------------------------------- shape lists

namespace {

using nlohmann::json;
namespace Limits = VectorSpriteLimits;

// A number rounded to a whole one, for messages; any size.
std::string Whole(double v) {
    // snprintf cuts longer text to fit, so a huge value loses digits but cannot overrun the
    // buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// Reads the numbers of one JSON object. A field that is missing or not a number reads as
// absent; a number that is not finite or lies beyond kMaxCoordinate also reads as absent and
// is noted, and the caller refuses the object with that note.
class NumberReader {
public:
    explicit NumberReader(const json& j) : j_(j) {}

    // Leaves out untouched on failure, which NumOr relies on to keep its default.
    bool Num(const char* key, float& out) {
        auto it = j_.find(key);
        return it != j_.end() && Number(*it, std::string("\"") + key + "\"", out);
    }
    // An out-of-range value also yields the default here, so the caller has to look at error()
    // afterwards to tell it from a missing one.
    float NumOr(const char* key, float def) {
        float v = def;
        Num(key, v);
        return v;
    }
    // [x, y]; false (and nothing read) when p is not two numbers or they are out of range.
    bool Point(const json& p, const std::string& what, Vec2& out) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        // Both coordinates are read before out is written, so a half-bad point never replaces a
        // default.
        float x, y;
        if (!Number(p[0], what, x) || !Number(p[1], what, y)) return false;
        out = {x, y};
        return true;
    }
    // One value; false when it is not a number or out of range.
    bool Number(const json& v, const std::string& what, float& out) {
        if (!v.is_number()) return false;
        // Range first: a double beyond float's range has no float value to cast to.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > double(Limits::kMaxCoordinate)) {
            // Later bad numbers do not overwrite the message, so the log names the first one met.
            if (error_.empty())
                error_ = what + " is out of range (numbers must lie between -" + Whole(Limits::kMaxCoordinate) +
                         " and " + Whole(Limits::kMaxCoordinate) + ")";
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    // The first number out of range, or empty.
    const std::string& error() const { return error_; }

private:
    // A reference, not a copy: the JSON value must outlive the reader.
    const json& j_;
    std::string error_;
};

bool BoolOr(const json& j, const char* key, bool def) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

bool ColorOf(const json& j, const char* key, Color& out) {
    auto it = j.find(key);
    // The string test has to come first, because get_ref fails on a value of another type.
    if (it == j.end() || !it->is_string()) return false;
    return Color::FromHex(it->get_ref<const std::string&>().c_str(), out);
}

// False for a missing or malformed list; error says why when the list is too long or holds a
// number out of range.
bool PointList(const json& j, NumberReader& nums, std::vector<Vec2>& out, std::string& error) {
    auto it = j.find("points");
    if (it == j.end() || !it->is_array()) return false;
    // Checked before reserve, so the length of the list cannot force a large allocation.
    if (it->size() > size_t(Limits::kMaxPoints)) {
        error = std::to_string(it->size()) + " points, more than the limit of " + std::to_string(Limits::kMaxPoints);
        return false;
    }
    out.reserve(it->size());
    for (const json& p : *it) {
        Vec2 v;
        if (!nums.Point(p, "a point", v)) {
            // Empty when the point was merely malformed; BuildShape then falls back to its general
            // message about the expected form.
            error = nums.error();
            return false;
        }
        out.push_back(v);
    }
    return true;
}

int ArcSegments(float radiusPx, float sweepRadians) {
    // About one segment per 1.5 pixels of arc.
    float n = std::ceil(std::fabs(sweepRadians) * std::max(radiusPx, 0.5f) / 1.5f);
    // Between 3 and 512 segments, with the upper test made before the cast so that huge or NaN
    // values never reach it. A full circle of radius 25 pixels gives 157.08 / 1.5, rounded up to
    // 105.
    if (!(n < 512.0f)) return 512;
    return std::max(3, static_cast<int>(n));
}

// Adds n + 1 points, both ends included, so consecutive arcs can be appended to one outline and
// the straight sides between them follow from joining the points.
void AppendArc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float a0, float a1, float ppu) {
    int n = ArcSegments(std::max(rx, ry) * ppu, a1 - a0);
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(n);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

void RotateAbout(std::vector<Vec2>& pts, Vec2 centre, float degrees) {
    if (degrees == 0) return;
    for (Vec2& p : pts) p = centre + (p - centre).Rotated(degrees);
}

// One parsed entry of the list. BuildShape leaves closed true for everything but a line, and it
// clears hasStroke when the width is not positive, so later code can rely on hasStroke alone.
struct Shape {
    std::vector<Vec2> outline;  // world units
    bool closed = true;
    bool hasFill = false, hasStroke = false, clip = false;
    Color fill, stroke;
    // Linear gradient fill from gradientFrom at gradientStart to gradientTo at gradientEnd.
    bool hasGradient = false;
    Color gradientFrom, gradientTo;
    Vec2 gradientStart, gradientEnd;
    float strokeWidth = 0;
    float opacity = 1;
};

// Builds the outline of one shape; false with a message for bad entries.
bool BuildShape(const json& j, float ppu, Shape& s, std::string& error) {
    if (!j.is_object()) {
        error = "a shape must be an object";
        return false;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        error = "a shape needs a \"type\"";
        return false;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    NumberReader nums(j);
    // A number out of range says more than the missing value it leaves behind.
    auto fail = [&](const std::string& why) {
        // Reads nums when called, not when defined, so it sees any range error noted up to that
        // moment.
        error = nums.error().empty() ? why : nums.error();
        return false;
    };
    float rotation = nums.NumOr("rotation", 0);
    if (type == "rect" || type == "roundRect") {
        float x, y, w, h;
        // The || chain stops at the first missing number, so w and h are compared only once they
        // have been read.
        if (!nums.Num("x", x) || !nums.Num("y", y) || !nums.Num("w", w) || !nums.Num("h", h) || w <= 0 || h <= 0)
            return fail(type + " needs x, y and positive w, h");
        // Limited to half the shorter side so that opposite corners cannot overlap: 0.3 on a 0.5
        // by 0.2 box becomes 0.1. A negative radius ends up as a plain rectangle.
        float r = type == "roundRect" ? std::clamp(nums.NumOr("radius", 0), 0.0f, std::min(w, h) * 0.5f) : 0.0f;
        if (r <= 0) {
            s.outline = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        } else {
            const float hp = kPi * 0.5f;
            // Corners run anticlockwise with y up, starting at the bottom right. Their order and
            // angles must agree, or the outline would cross itself.
            AppendArc(s.outline, {x + w - r, y + r}, r, r, -hp, 0, ppu);
            AppendArc(s.outline, {x + w - r, y + h - r}, r, r, 0, hp, ppu);
            AppendArc(s.outline, {x + r, y + h - r}, r, r, hp, 2 * hp, ppu);
            AppendArc(s.outline, {x + r, y + r}, r, r, 2 * hp, 3 * hp, ppu);
        }
        RotateAbout(s.outline, {x + w * 0.5f, y + h * 0.5f}, rotation);
    } else if (type == "circle" || type == "ellipse") {
        float cx, cy, rx, ry;
        if (!nums.Num("cx", cx) || !nums.Num("cy", cy)) return fail(type + " needs cx and cy");
        if (type == "circle") {
            if (!nums.Num("r", rx) || rx <= 0) return fail("circle needs a positive r");
            ry = rx;
        } else if (!nums.Num("rx", rx) || !nums.Num("ry", ry) || rx <= 0 || ry <= 0) {
            return fail("ellipse needs positive rx and ry");
        }
        AppendArc(s.outline, {cx, cy}, rx, ry, 0, 2 * kPi, ppu);
        s.outline.pop_back();  // the last point repeats the first
        RotateAbout(s.outline, {cx, cy}, rotation);
    } else if (type == "polygon" || type == "line") {
        std::string listError;
        if (!PointList(j, nums, s.outline, listError) || s.outline.size() < (type == "polygon" ? 3u : 2u)) {
            if (!listError.empty()) return fail(type + ": " + listError);
            return fail(type + " needs \"points\": [[x, y], ...] (" + (type == "polygon" ? "3" : "2") + " or more)");
        }
        if (type == "line") {
            // Closing a line only adds the stroke segment back to its start; hasFill stays false,
            // so it is never filled.
            s.closed = BoolOr(j, "closed", false);
            // A line is all stroke: "width" (or strokeWidth) and "stroke" (or "color").
            s.strokeWidth = nums.NumOr("width", nums.NumOr("strokeWidth", 0.02f));
            // ColorOf returns false for a missing key, so "color" is tried only when "stroke"
            // gives no usable colour.
            s.hasStroke = ColorOf(j, "stroke", s.stroke) || ColorOf(j, "color", s.stroke);
            if (!s.hasStroke) return fail("line needs a \"stroke\" colour");
        }
    } else {
        error = "unknown shape type \"" + type + "\"";
        return false;
    }
    if (type != "line") {
        s.hasFill = ColorOf(j, "fill", s.fill);
        auto g = j.find("gradient");
        if (g != j.end() && g->is_object()) {
            // The outline has at least three points in every branch that gets here, so the first
            // one is valid. Rotation has already been applied, so the default gradient follows the
            // rotated extent.
            Bounds bb{s.outline[0], s.outline[0]};
            for (Vec2 p : s.outline) bb.Encapsulate(p);
            // Top to bottom of the shape unless start and end are given.
            s.gradientStart = {bb.center().x, bb.max.y};
            s.gradientEnd = {bb.center().x, bb.min.y};
            // A separate reader, because the gradient's points are in a nested object. Its error
            // is passed to fail by hand, since fail looks only at nums.
            NumberReader stops(*g);
            auto pt = [&](const char* key, Vec2& out) {
                auto it = g->find(key);
                if (it != g->end()) stops.Point(*it, std::string("gradient \"") + key + "\"", out);
            };
            pt("start", s.gradientStart);
            pt("end", s.gradientEnd);
            if (!stops.error().empty()) return fail(stops.error());
            if (!ColorOf(*g, "from", s.gradientFrom) || !ColorOf(*g, "to", s.gradientTo))
                return fail("gradient needs \"from\" and \"to\" colours");
            s.hasGradient = true;
            // A gradient counts as a fill even with no "fill" colour, and it takes precedence when
            // both are given.
            s.hasFill = true;
        }
        s.hasStroke = ColorOf(j, "stroke", s.stroke);
        s.strokeWidth = nums.NumOr("strokeWidth", s.hasStroke ? 0.02f : 0.0f);
    }
    if (s.strokeWidth <= 0) s.hasStroke = false;
    s.opacity = std::clamp(nums.NumOr("opacity", 1), 0.0f, 1.0f);
    s.clip = BoolOr(j, "clip", false);
    // Optional numbers out of range were replaced by defaults above; this is where they cause the
    // shape to be refused. The empty text is never shown, since fail prefers the reader's message.
    if (!nums.error().empty()) return fail("");
    return true;
}

// Estimated pixel steps of CoverageMask::FillPath over a W x H mask: each row the contour
// spans costs 16 sub-scanlines of edge tests and one pass over the row, and each crossing of
// a sub-scanline takes its share of the sort.
double FillWork(const std::vector<Vec2>& c, int W, int H) {
    if (c.size() < 3) return 0;
    double edges = 0, crossings = 0;
    float minY = 1e30f, maxY = -1e30f;
    for (size_t i = 0; i < c.size(); ++i) {
        Vec2 a = c[i], b = c[(i + 1) % c.size()];
        if (!a.IsFinite() || !b.IsFinite()) continue;
        a = PullIn(a);
        b = PullIn(b);
        if (a.y == b.y) continue;
        edges += 1;
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        minY = std::min(minY, lo);
        maxY = std::max(maxY, hi);
        // Only the part of the edge within the canvas height counts, at 16 sub-scanlines per row,
        // plus one for rounding.
        const double from = std::max(0.0, double(lo)), to = std::min(double(H), double(hi));
        if (to > from) crossings += (to - from) * 16 + 1;
    }
    if (edges == 0) return 0;
    const double rows = std::min(double(H - 1), double(std::floor(maxY))) - std::max(0.0, double(std::floor(minY))) + 1;
    if (rows <= 0) return 0;
    // For a 100 x 100 pixel rectangle from (1, 1) on a 102 x 102 canvas: 101 rows * (16 * 2 + 102)
    // is 13534, and 3202 crossings * log2(4) is 6404, so 19938 in all.
    return rows * (16 * edges + W) + crossings * std::log2(edges + 2);
}

// Estimated pixel steps of CoverageMask::StrokePath: the pixels each segment's box covers.
double StrokeWork(const std::vector<Vec2>& pts, bool closed, float width, int W, int H) {
    if (pts.empty() || !(width > 0)) return 0;
    const double hw = double(width) * 0.5;
    size_t segs = closed ? pts.size() : pts.size() - 1;
    if (pts.size() == 1) segs = 1;
    double work = 0;
    // Whole pixels between lo and hi, clipped to a side of n pixels, or 0 when outside. From -3 to
    // 4.2 with n = 10 it counts pixels 0 to 5, which is 6.
    auto span = [](double lo, double hi, int n) {
        lo = std::max(0.0, std::floor(lo));
        hi = std::min(double(n - 1), std::ceil(hi));
        return hi >= lo ? hi - lo + 1 : 0.0;
    };
    for (size_t s = 0; s < segs; ++s) {
        Vec2 a = pts[s], b = pts.size() == 1 ? pts[0] : pts[(s + 1) % pts.size()];
        if (!a.IsFinite() || !b.IsFinite()) continue;
        a = PullIn(a);
        b = PullIn(b);
        work += span(std::min(a.x, b.x) - hw - 1, std::max(a.x, b.x) + hw + 1, W) *
                span(std::min(a.y, b.y) - hw - 1, std::max(a.y, b.y) + hw + 1, H);
    }
    return work;
}

// Starts fully transparent. Colours are held multiplied by alpha so that blending needs no
// division; the division happens once, when the texture is written.
struct Canvas {
    int w, h;
    std::vector<float> r, g, b, a;  // premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), r(size_t(w_) * h_), g(size_t(w_) * h_), b(size_t(w_) * h_), a(size_t(w_) * h_) {}
    void Paint(const CoverageMask& m, Color c, float opacity, const CoverageMask* clip) {
        Paint(m, [c](int, int) { return c; }, opacity, clip);
    }
    template <typename F>
    void Paint(const CoverageMask& m, F colorAt, float opacity, const CoverageMask* clip) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float cov = m.At(x, y);
                if (cov <= 0) continue;
                // The clip mask scales coverage instead of cutting it off, so clipped shapes share
                // the soft edge of the shape they lie in.
                if (clip) cov *= clip->At(x, y);
                const Color c = colorAt(x, y);
                float sa = c.a * opacity * cov;
                if (sa <= 0) continue;
                size_t i = size_t(y) * w + x;
                // Source-over blending. Opaque red at half coverage on opaque white gives sa =
                // 0.5, so red stays 1, green and blue drop to 0.5 and alpha stays 1.
                float k = 1 - sa;
                r[i] = c.r * sa + r[i] * k;
                g[i] = c.g * sa + g[i] * k;
                b[i] = c.b * sa + b[i] * k;
                a[i] = sa + a[i] * k;
            }
    }
};

}  // namespace

std::shared_ptr<Sprite> RasterizeVectorSprite(const std::string& text, const std::string& sourceName) {
    const std::string where = sourceName.empty() ? std::string("vector sprite") : sourceName;
    // With exceptions turned off, bad text comes back as a discarded value, which the next line
    // tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(where + ": not a valid JSON object");
        return nullptr;
    }
    float ppu = Sprite::kDefaultPixelsPerUnit;
    {
        auto it = doc.find("ppu");
        if (it != doc.end() && it->is_number()) {
            const double v = it->get<double>();
            if (!(v > 0 && v <= 1000)) {
                Log::Error(where + ": \"ppu\" must be between 0 and 1000");
                return nullptr;
            }
            ppu = static_cast<float>(v);
        }
    }
    auto shapesIt = doc.find("shapes");
    if (shapesIt == doc.end() || !shapesIt->is_array()) {
        Log::Error(where + ": needs a \"shapes\" list");
        return nullptr;
    }
    if (shapesIt->size() > size_t(Limits::kMaxShapes)) {
        Log::Error(where + ": " + std::to_string(shapesIt->size()) + " shapes, more than the limit of " +
                   std::to_string(Limits::kMaxShapes));
        return nullptr;
    }
    std::vector<Shape> shapes;
    for (size_t i = 0; i < shapesIt->size(); ++i) {
        Shape s;
        std::string err;
        if (!BuildShape((*shapesIt)[i], ppu, s, err)) {
            Log::Error(where + ": shape " + std::to_string(i) + " skipped: " + err);
            // One bad shape does not stop the sprite. The index in the message is the position in
            // the file, which differs from the index in shapes after a skip.
            continue;
        }
        shapes.push_back(std::move(s));
    }
    if (shapes.empty()) {
        Log::Error(where + ": no drawable shapes");
        return nullptr;
    }
    // Canvas bounds in world units, snapped to whole pixels.
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    auto bIt = doc.find("bounds");
    if (bIt != doc.end() && bIt->is_array() && bIt->size() == 4 && (*bIt)[0].is_number() && (*bIt)[1].is_number() &&
        (*bIt)[2].is_number() && (*bIt)[3].is_number()) {
        // Given bounds are used as they are: no margin is added, and anything drawn outside them
        // is cropped. A "bounds" value of another form falls through to fitting.
        NumberReader nums(*bIt);
        if (!nums.Number((*bIt)[0], "\"bounds\"", xMin) || !nums.Number((*bIt)[1], "\"bounds\"", yMin) ||
            !nums.Number((*bIt)[2], "\"bounds\"", xMax) || !nums.Number((*bIt)[3], "\"bounds\"", yMax)) {
            Log::Error(where + ": " + nums.error());
            return nullptr;
        }
    } else {
        for (const Shape& s : shapes) {
            float pad = s.hasStroke ? s.strokeWidth * 0.5f : 0.0f;
            for (Vec2 p : s.outline) {
                xMin = std::min(xMin, p.x - pad);
                yMin = std::min(yMin, p.y - pad);
                xMax = std::max(xMax, p.x + pad);
                yMax = std::max(yMax, p.y + pad);
            }
        }
        // One pixel of space around the fitted shapes, so soft edges are not cut at the border.
        float margin = 1.0f / ppu;
        xMin -= margin;
        yMin -= margin;
        xMax += margin;
        yMax += margin;
    }
    // The negated tests also catch NaN, and the sum is non-finite if any one of the four is.
    if (!(xMax > xMin) || !(yMax > yMin) || !std::isfinite(xMin + xMax + yMin + yMax)) {
        Log::Error(where + ": empty bounds");
        return nullptr;
    }
    // Snap outwards to whole pixels, forgiving float noise (0.15 * 100 is not quite 15).
    const float px0 = std::floor(xMin * ppu + 1e-3f), py0 = std::floor(yMin * ppu + 1e-3f);
    const float px1 = std::ceil(xMax * ppu - 1e-3f), py1 = std::ceil(yMax * ppu - 1e-3f);
    // Bounds of -0.25 to 0.25 at 100 pixels per unit give -25 to 25, a span of 50. The range is
    // tested while still in float, so the int cast below always fits.
    const float spanX = px1 - px0, spanY = py1 - py0;
    if (!(spanX >= 1 && spanY >= 1 && spanX <= Limits::kMaxSide && spanY <= Limits::kMaxSide)) {
        Log::Error(where + ": canvas size " + Whole(spanX) + "x" + Whole(spanY) + " is out of range (1 to " +
                   std::to_string(Limits::kMaxSide) + " pixels a side)");
        return nullptr;
    }
    const int W = static_cast<int>(spanX), H = static_cast<int>(spanY);
    std::vector<std::vector<Vec2>> outlines;  // pixels, one per shape
    outlines.reserve(shapes.size());
    for (const Shape& s : shapes) {
        std::vector<Vec2> out;
        out.reserve(s.outline.size());
        // Subtracting px0 and py0 puts the canvas's lower left corner at (0, 0), the space
        // CoverageMask works in.
        for (Vec2 p : s.outline) out.push_back({p.x * ppu - px0, p.y * ppu - py0});
        outlines.push_back(std::move(out));
    }

    // Refuse before drawing anything when the work would be out of all proportion.
    {
        // Kept in double so the sum cannot overflow. On a 4096 x 4096 canvas one pass is 16777216
        // steps, so eight passes reach the limit and anything more is refused.
        const double full = double(W) * double(H);  // one pass over a mask or the canvas
        double work = 0;
        for (size_t i = 0; i < shapes.size(); ++i) {
            const Shape& s = shapes[i];
            const bool fills = s.hasFill && s.closed;
            // Follows the drawing loop below: a shape without "clip" gets a mask even if it has no
            // fill, and a stroke pays for its own mask as well as the paint. A pass added there
            // needs its cost added here.
            if (!s.clip) work += full + (s.closed ? FillWork(outlines[i], W, H) : 0);  // the clip mask
            else if (fills) work += full + FillWork(outlines[i], W, H);
            if (fills) work += full;
            if (s.hasStroke) work += 2 * full + StrokeWork(outlines[i], s.closed, s.strokeWidth * ppu, W, H);
        }
        if (work > double(Limits::kMaxWork)) {
            Log::Error(where + ": refused, drawing it would take about " + Whole(work / 1e6) +
                       " million pixel steps, more than the limit of " + Whole(double(Limits::kMaxWork) / 1e6) +
                       " million");
            return nullptr;
        }
    }

    Canvas canvas(W, H);
    auto paintFill = [&](const Shape& s, const CoverageMask& m, const CoverageMask* clip) {
        if (!s.hasGradient) {
            canvas.Paint(m, s.fill, s.opacity, clip);
            return;
        }
        Vec2 a{s.gradientStart.x * ppu - px0, s.gradientStart.y * ppu - py0};
        Vec2 b{s.gradientEnd.x * ppu - px0, s.gradientEnd.y * ppu - py0};
        Vec2 d = b - a;
        // The lower limit avoids dividing by zero when start and end coincide.
        float len2 = std::max(d.SqrLength(), 1e-6f);
        canvas.Paint(m, [&](int x, int y) {
            // Position of the pixel centre projected on the gradient line, as a fraction of its
            // length. From (0, 0) to (0, 100), row 24 gives 2450 / 10000 = 0.245.
            float t = Vec2::Dot(Vec2{x + 0.5f, y + 0.5f} - a, d) / len2;
            return Color::Lerp(s.gradientFrom, s.gradientTo, t);
        }, s.opacity, clip);
    };
    std::unique_ptr<CoverageMask> clipMask;  // fill of the latest base shape
    // Index of the shape whose stroke is held back until its clipped shapes are painted; SIZE_MAX
    // means none.
    size_t pendingStroke = SIZE_MAX;
    auto paintStroke = [&](size_t i, const CoverageMask* clip) {
        const Shape& s = shapes[i];
        CoverageMask m(W, H);
        m.StrokePath(outlines[i], s.closed, s.strokeWidth * ppu);
        canvas.Paint(m, s.stroke, s.opacity, clip);
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        if (!s.clip) {
            // The previous body's stroke has to go down before this shape's fill, or it would show
            // on top of a shape that comes later in the list.
            if (pendingStroke != SIZE_MAX) paintStroke(pendingStroke, nullptr);
            pendingStroke = SIZE_MAX;
            clipMask = std::make_unique<CoverageMask>(W, H);
            // The outline is masked even when the shape has no fill, so it can still serve as a
            // clip region. An open line leaves the mask at zero, which hides the clipped shapes
            // that follow it.
            if (s.closed) clipMask->FillPath({outlines[i]});
            if (s.hasFill && s.closed) paintFill(s, *clipMask, nullptr);
            if (s.hasStroke) pendingStroke = i;
            continue;
        }
        // Null when no unclipped shape has come before, in which case the shape is painted whole.
        const CoverageMask* clip = clipMask.get();
        if (s.hasFill && s.closed) {
            CoverageMask m(W, H);
            m.FillPath({outlines[i]});
            paintFill(s, m, clip);
        }
        if (s.hasStroke) paintStroke(i, clip);
    }
    // No later body is left to trigger the last held-back stroke, so it is painted here.
    if (pendingStroke != SIZE_MAX) paintStroke(pendingStroke, nullptr);

    auto tex = Texture::Create(W, H);
    Rgba8* out = tex->MutableData();
    for (size_t i = 0; i < size_t(W) * H; ++i) {
        float a = canvas.a[i];
        // Also guards the division by alpha in q.
        if (a <= 0) {
            out[i] = {0, 0, 0, 0};
            continue;
        }
        // Turns the colour back to straight alpha. Red at half coverage is stored as 0.5 with
        // alpha 0.5 and comes out as red 255, alpha 128.
        auto q = [a](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v / a, 0.0f, 1.0f) * 255.0f)); };
        out[i] = {q(canvas.r[i]), q(canvas.g[i]), q(canvas.b[i]),
                  static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f))};
    }
    tex->SetName(sourceName);
    tex->Apply();
    // The world origin as a fraction of the canvas: px0 = -25 with W = 50 gives 0.5. It falls
    // outside 0 to 1 when the canvas does not contain the origin.
    Vec2 pivot{-px0 / float(W), -py0 / float(H)};
    auto sprite = std::make_shared<Sprite>(tex, Rect{0, 0, float(W), float(H)}, pivot, ppu);
    sprite->SetName(sourceName);
    return sprite;
}

}  // namespace engine
