#include "engine/render/VectorSprite.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// ---------------------------------------------------------------- coverage rasteriser

void CoverageMask::FillPath(const std::vector<std::vector<Vec2>>& contours) {
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float minY = 1e30f, maxY = -1e30f;
    for (const auto& c : contours) {
        if (c.size() < 3) continue;
        for (size_t i = 0; i < c.size(); ++i) {
            Vec2 a = c[i], b = c[(i + 1) % c.size()];
            if (!a.IsFinite() || !b.IsFinite() || a.y == b.y) continue;
            if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
            else edges.push_back({b.x, b.y, a.x, a.y, -1});
            minY = std::min({minY, a.y, b.y});
            maxY = std::max({maxY, a.y, b.y});
        }
    }
    if (edges.empty()) return;
    constexpr int kSub = 16;
    const int rowFrom = std::max(0, static_cast<int>(std::floor(minY)));
    const int rowTo = std::min(height_ - 1, static_cast<int>(std::floor(maxY)));
    std::vector<float> acc(size_t(width_) + 2);
    std::vector<std::pair<float, int>> xs;
    for (int row = rowFrom; row <= rowTo; ++row) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        bool any = false;
        for (int k = 0; k < kSub; ++k) {
            const float sy = float(row) + (float(k) + 0.5f) / kSub;
            xs.clear();
            for (const Edge& e : edges) {
                if (sy < e.y0 || sy >= e.y1) continue;
                float t = (sy - e.y0) / (e.y1 - e.y0);
                xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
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
                    acc[size_t(ia)] += (float(ia + 1) - xa) * w;
                    for (int p = ia + 1; p < ib; ++p) acc[size_t(p)] += w;
                    acc[size_t(ib)] += (xb - float(ib)) * w;
                }
            }
        }
        if (!any) continue;
        for (int x = 0; x < width_; ++x) {
            float& v = At(x, row);
            v = std::min(1.0f, v + acc[size_t(x)]);
        }
    }
}

void CoverageMask::StrokePath(const std::vector<Vec2>& pts, bool closed, float width) {
    if (pts.empty() || !(width > 0)) return;
    const float hw = width * 0.5f;
    const float thin = std::min(1.0f, width);
    size_t segs = closed ? pts.size() : pts.size() - 1;
    if (pts.size() == 1) segs = 1;
    for (size_t s = 0; s < segs; ++s) {
        Vec2 a = pts[s], b = pts.size() == 1 ? pts[0] : pts[(s + 1) % pts.size()];
        if (!a.IsFinite() || !b.IsFinite()) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 1)));
        int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 1)));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 1)));
        int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 1)));
        Vec2 ab = b - a;
        float len2 = ab.SqrLength();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                float d = Vec2::Distance(p, a + ab * t);
                float cov = std::clamp(hw + 0.5f - d, 0.0f, 1.0f) * thin;
                float& v = At(x, y);
                if (cov > v) v = cov;
            }
    }
}

// ---------------------------------------------------------------- shape lists

namespace {

using nlohmann::json;

bool Num(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    float v = it->get<float>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

float NumOr(const json& j, const char* key, float def) {
    float v = def;
    Num(j, key, v);
    return v;
}

bool BoolOr(const json& j, const char* key, bool def) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

bool ColorOf(const json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    return Color::FromHex(it->get_ref<const std::string&>().c_str(), out);
}

bool PointList(const json& j, std::vector<Vec2>& out) {
    auto it = j.find("points");
    if (it == j.end() || !it->is_array()) return false;
    for (const json& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        Vec2 v{p[0].get<float>(), p[1].get<float>()};
        if (!v.IsFinite()) return false;
        out.push_back(v);
    }
    return true;
}

int ArcSegments(float radiusPx, float sweepRadians) {
    // About one segment per 1.5 pixels of arc.
    int n = static_cast<int>(std::ceil(std::fabs(sweepRadians) * std::max(radiusPx, 0.5f) / 1.5f));
    return std::clamp(n, 3, 512);
}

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
    float rotation = NumOr(j, "rotation", 0);
    if (type == "rect" || type == "roundRect") {
        float x, y, w, h;
        if (!Num(j, "x", x) || !Num(j, "y", y) || !Num(j, "w", w) || !Num(j, "h", h) || w <= 0 || h <= 0) {
            error = type + " needs x, y and positive w, h";
            return false;
        }
        float r = type == "roundRect" ? std::clamp(NumOr(j, "radius", 0), 0.0f, std::min(w, h) * 0.5f) : 0.0f;
        if (r <= 0) {
            s.outline = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        } else {
            const float hp = kPi * 0.5f;
            AppendArc(s.outline, {x + w - r, y + r}, r, r, -hp, 0, ppu);
            AppendArc(s.outline, {x + w - r, y + h - r}, r, r, 0, hp, ppu);
            AppendArc(s.outline, {x + r, y + h - r}, r, r, hp, 2 * hp, ppu);
            AppendArc(s.outline, {x + r, y + r}, r, r, 2 * hp, 3 * hp, ppu);
        }
        RotateAbout(s.outline, {x + w * 0.5f, y + h * 0.5f}, rotation);
    } else if (type == "circle" || type == "ellipse") {
        float cx, cy, rx, ry;
        if (!Num(j, "cx", cx) || !Num(j, "cy", cy)) {
            error = type + " needs cx and cy";
            return false;
        }
        if (type == "circle") {
            if (!Num(j, "r", rx) || rx <= 0) {
                error = "circle needs a positive r";
                return false;
            }
            ry = rx;
        } else if (!Num(j, "rx", rx) || !Num(j, "ry", ry) || rx <= 0 || ry <= 0) {
            error = "ellipse needs positive rx and ry";
            return false;
        }
        AppendArc(s.outline, {cx, cy}, rx, ry, 0, 2 * kPi, ppu);
        s.outline.pop_back();  // the last point repeats the first
        RotateAbout(s.outline, {cx, cy}, rotation);
    } else if (type == "polygon" || type == "line") {
        if (!PointList(j, s.outline) || s.outline.size() < (type == "polygon" ? 3u : 2u)) {
            error = type + " needs \"points\": [[x, y], ...] (" + (type == "polygon" ? "3" : "2") + " or more)";
            return false;
        }
        if (type == "line") {
            s.closed = BoolOr(j, "closed", false);
            // A line is all stroke: "width" (or strokeWidth) and "stroke" (or "color").
            s.strokeWidth = NumOr(j, "width", NumOr(j, "strokeWidth", 0.02f));
            s.hasStroke = ColorOf(j, "stroke", s.stroke) || ColorOf(j, "color", s.stroke);
            if (!s.hasStroke) {
                error = "line needs a \"stroke\" colour";
                return false;
            }
        }
    } else {
        error = "unknown shape type \"" + type + "\"";
        return false;
    }
    if (type != "line") {
        s.hasFill = ColorOf(j, "fill", s.fill);
        auto g = j.find("gradient");
        if (g != j.end() && g->is_object()) {
            Bounds bb{s.outline[0], s.outline[0]};
            for (Vec2 p : s.outline) bb.Encapsulate(p);
            // Top to bottom of the shape unless start and end are given.
            s.gradientStart = {bb.center().x, bb.max.y};
            s.gradientEnd = {bb.center().x, bb.min.y};
            auto pt = [&](const char* key, Vec2& out) {
                auto it = g->find(key);
                if (it != g->end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
                    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            };
            pt("start", s.gradientStart);
            pt("end", s.gradientEnd);
            if (!ColorOf(*g, "from", s.gradientFrom) || !ColorOf(*g, "to", s.gradientTo)) {
                error = "gradient needs \"from\" and \"to\" colours";
                return false;
            }
            s.hasGradient = true;
            s.hasFill = true;
        }
        s.hasStroke = ColorOf(j, "stroke", s.stroke);
        s.strokeWidth = NumOr(j, "strokeWidth", s.hasStroke ? 0.02f : 0.0f);
    }
    if (s.strokeWidth <= 0) s.hasStroke = false;
    s.opacity = std::clamp(NumOr(j, "opacity", 1), 0.0f, 1.0f);
    s.clip = BoolOr(j, "clip", false);
    return true;
}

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
                if (clip) cov *= clip->At(x, y);
                const Color c = colorAt(x, y);
                float sa = c.a * opacity * cov;
                if (sa <= 0) continue;
                size_t i = size_t(y) * w + x;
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
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(where + ": not a valid JSON object");
        return nullptr;
    }
    float ppu = NumOr(doc, "ppu", Sprite::kDefaultPixelsPerUnit);
    if (ppu <= 0 || ppu > 1000) {
        Log::Error(where + ": \"ppu\" must be between 0 and 1000");
        return nullptr;
    }
    auto shapesIt = doc.find("shapes");
    if (shapesIt == doc.end() || !shapesIt->is_array()) {
        Log::Error(where + ": needs a \"shapes\" list");
        return nullptr;
    }
    std::vector<Shape> shapes;
    for (size_t i = 0; i < shapesIt->size(); ++i) {
        Shape s;
        std::string err;
        if (!BuildShape((*shapesIt)[i], ppu, s, err)) {
            Log::Error(where + ": shape " + std::to_string(i) + " skipped: " + err);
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
        xMin = (*bIt)[0].get<float>();
        yMin = (*bIt)[1].get<float>();
        xMax = (*bIt)[2].get<float>();
        yMax = (*bIt)[3].get<float>();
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
        float margin = 1.0f / ppu;
        xMin -= margin;
        yMin -= margin;
        xMax += margin;
        yMax += margin;
    }
    if (!(xMax > xMin) || !(yMax > yMin) || !std::isfinite(xMin + xMax + yMin + yMax)) {
        Log::Error(where + ": empty bounds");
        return nullptr;
    }
    // Snap outwards to whole pixels, forgiving float noise (0.15 * 100 is not quite 15).
    const float px0 = std::floor(xMin * ppu + 1e-3f), py0 = std::floor(yMin * ppu + 1e-3f);
    const float px1 = std::ceil(xMax * ppu - 1e-3f), py1 = std::ceil(yMax * ppu - 1e-3f);
    const int W = static_cast<int>(px1 - px0), H = static_cast<int>(py1 - py0);
    if (W < 1 || H < 1 || W > 4096 || H > 4096) {
        Log::Error(where + ": canvas size " + std::to_string(W) + "x" + std::to_string(H) + " is out of range");
        return nullptr;
    }
    auto toPx = [&](const std::vector<Vec2>& pts) {
        std::vector<Vec2> out;
        out.reserve(pts.size());
        for (Vec2 p : pts) out.push_back({p.x * ppu - px0, p.y * ppu - py0});
        return out;
    };

    Canvas canvas(W, H);
    auto paintFill = [&](const Shape& s, const CoverageMask& m, const CoverageMask* clip) {
        if (!s.hasGradient) {
            canvas.Paint(m, s.fill, s.opacity, clip);
            return;
        }
        Vec2 a{s.gradientStart.x * ppu - px0, s.gradientStart.y * ppu - py0};
        Vec2 b{s.gradientEnd.x * ppu - px0, s.gradientEnd.y * ppu - py0};
        Vec2 d = b - a;
        float len2 = std::max(d.SqrLength(), 1e-6f);
        canvas.Paint(m, [&](int x, int y) {
            float t = Vec2::Dot(Vec2{x + 0.5f, y + 0.5f} - a, d) / len2;
            return Color::Lerp(s.gradientFrom, s.gradientTo, t);
        }, s.opacity, clip);
    };
    std::unique_ptr<CoverageMask> clipMask;  // fill of the latest base shape
    const Shape* pendingStroke = nullptr;
    auto paintStroke = [&](const Shape& s, const CoverageMask* clip) {
        CoverageMask m(W, H);
        m.StrokePath(toPx(s.outline), s.closed, s.strokeWidth * ppu);
        canvas.Paint(m, s.stroke, s.opacity, clip);
    };
    for (const Shape& s : shapes) {
        if (!s.clip) {
            if (pendingStroke) paintStroke(*pendingStroke, nullptr);
            pendingStroke = nullptr;
            clipMask = std::make_unique<CoverageMask>(W, H);
            if (s.closed) clipMask->FillPath({toPx(s.outline)});
            if (s.hasFill && s.closed) paintFill(s, *clipMask, nullptr);
            if (s.hasStroke) pendingStroke = &s;
            continue;
        }
        const CoverageMask* clip = clipMask.get();
        if (s.hasFill && s.closed) {
            CoverageMask m(W, H);
            m.FillPath({toPx(s.outline)});
            paintFill(s, m, clip);
        }
        if (s.hasStroke) paintStroke(s, clip);
    }
    if (pendingStroke) paintStroke(*pendingStroke, nullptr);

    auto tex = Texture::Create(W, H);
    Rgba8* out = tex->MutableData();
    for (size_t i = 0; i < size_t(W) * H; ++i) {
        float a = canvas.a[i];
        if (a <= 0) {
            out[i] = {0, 0, 0, 0};
            continue;
        }
        auto q = [a](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v / a, 0.0f, 1.0f) * 255.0f)); };
        out[i] = {q(canvas.r[i]), q(canvas.g[i]), q(canvas.b[i]),
                  static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f))};
    }
    tex->SetName(sourceName);
    tex->Apply();
    Vec2 pivot{-px0 / float(W), -py0 / float(H)};
    auto sprite = std::make_shared<Sprite>(tex, Rect{0, 0, float(W), float(H)}, pivot, ppu);
    sprite->SetName(sourceName);
    return sprite;
}

}  // namespace engine
