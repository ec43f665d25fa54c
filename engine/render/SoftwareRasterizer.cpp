#include "engine/render/SoftwareRasterizer.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSubBits = 4;
constexpr int64_t kSub = 1 << kSubBits;
constexpr float kMaxCoord = float(1 << 25);

int64_t Fixed(float v) {
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, -kMaxCoord, kMaxCoord);
    return static_cast<int64_t>(std::llround(v * float(kSub)));
}

struct FixedVertex {
    int64_t x, y;  // row space (y down), fixed point
    float fx, fy;  // same, float pixels
    const Vertex* v;
};

inline uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// a * b / 255, rounded, for bytes.
inline int Div255(int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }
inline uint8_t Mul255(int a, int b) { return static_cast<uint8_t>(Div255(a * b)); }

inline void BlendPixel(Rgba8& d, int r, int g, int b, int a, BlendMode mode) {
    if (a <= 0) return;
    if (mode == BlendMode::Additive) {
        d.r = static_cast<uint8_t>(std::min(255, d.r + Div255(r * a)));
        d.g = static_cast<uint8_t>(std::min(255, d.g + Div255(g * a)));
        d.b = static_cast<uint8_t>(std::min(255, d.b + Div255(b * a)));
        return;
    }
    if (a >= 255) {
        d = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
        return;
    }
    int ia = 255 - a;
    d.r = static_cast<uint8_t>(Div255(r * a + d.r * ia));
    d.g = static_cast<uint8_t>(Div255(g * a + d.g * ia));
    d.b = static_cast<uint8_t>(Div255(b * a + d.b * ia));
    d.a = static_cast<uint8_t>(a + Div255(d.a * ia));
}

// An edge a->b of a triangle wound so that inside is positive.
struct Edge {
    int64_t a, b, c;  // E(x, y) = a*x + b*y + c in fixed units
    bool topLeft;
};

Edge MakeEdge(const FixedVertex& p, const FixedVertex& q) {
    Edge e;
    // E(x, y) = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)
    e.a = -(q.y - p.y);
    e.b = (q.x - p.x);
    e.c = -e.a * p.x - e.b * p.y;
    // With y down and positive (clockwise on screen) winding, a top edge is horizontal with the
    // inside below it, a left edge runs upwards.
    int64_t dy = q.y - p.y, dx = q.x - p.x;
    e.topLeft = (dy == 0 && dx > 0) || dy < 0;
    return e;
}

}  // namespace

void SoftwareRasterizer::Clear(const RasterTarget& t, Rgba8 color) {
    std::fill(t.pixels, t.pixels + size_t(t.width) * t.height, color);
}

RasterClip SoftwareRasterizer::ClipFor(const RasterTarget& t, const Rect* clip) {
    RasterClip c{0, 0, t.width, t.height};
    if (!clip) return c;
    // First pixel whose centre lies at or past v, kept within [0, n] before the cast (NaN gives 0).
    auto edge = [](float v, int n) {
        v = std::ceil(v - 0.5f);
        if (!(v > 0)) return 0;
        if (!(v < float(n))) return n;
        return static_cast<int>(v);
    };
    c.x0 = edge(clip->x, t.width);
    c.x1 = edge(clip->xMax(), t.width);
    const int yb = edge(clip->y, t.height);       // bottom row (y up)
    const int yt = edge(clip->yMax(), t.height);  // one past the top row (y up)
    c.y0 = t.height - yt;
    c.y1 = t.height - yb;
    return c;
}

void SoftwareRasterizer::DrawTriangle(const RasterTarget& target, const RasterTexture* tex, const Vertex& va,
                                      const Vertex& vb, const Vertex& vc, BlendMode blend, const RasterClip& clip) {
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    const float H = static_cast<float>(target.height);
    auto fixv = [&](const Vertex& v) {
        float fx = v.position.x, fy = H - v.position.y;
        return FixedVertex{Fixed(fx), Fixed(fy), fx, fy, &v};
    };
    FixedVertex p0 = fixv(va), p1 = fixv(vb), p2 = fixv(vc);
    int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p1, p2);
        area = -area;
    }
    // Bounding box in pixels, clipped.
    int64_t minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    int64_t minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    // Pixel i covers [i, i+1); its centre is i + 0.5.
    auto firstPixel = [](int64_t lo) { return static_cast<int>((lo - kSub / 2 + kSub - 1) >> kSubBits); };
    auto lastPixel = [](int64_t hi) { return static_cast<int>((hi - kSub / 2) >> kSubBits); };
    int x0 = std::max(clip.x0, firstPixel(minX));
    int x1 = std::min(clip.x1 - 1, lastPixel(maxX));
    int y0 = std::max(clip.y0, firstPixel(minY));
    int y1 = std::min(clip.y1 - 1, lastPixel(maxY));
    if (x0 > x1 || y0 > y1) return;

    Edge e0 = MakeEdge(p1, p2), e1 = MakeEdge(p2, p0), e2 = MakeEdge(p0, p1);
    // The inside test E > 0, or E == 0 on a top-left edge: fold it into E + bias > 0.
    const int64_t b0 = e0.topLeft ? 0 : -1, b1 = e1.topLeft ? 0 : -1, b2 = e2.topLeft ? 0 : -1;

    // Attribute planes over float pixel coordinates (row space).
    const float fa = (p1.fx - p0.fx) * (p2.fy - p0.fy) - (p1.fy - p0.fy) * (p2.fx - p0.fx);
    if (!(std::fabs(fa) > 1e-12f)) return;
    auto plane = [&](float q0, float q1, float q2, float& ddx, float& ddy, float& base) {
        // q(x, y) = q0 + ddx * (x - x0) + ddy * (y - y0)
        float ax = p1.fx - p0.fx, ay = p1.fy - p0.fy, bx = p2.fx - p0.fx, by = p2.fy - p0.fy;
        float d1 = q1 - q0, d2 = q2 - q0;
        ddx = (d1 * by - d2 * ay) / fa;
        ddy = (d2 * ax - d1 * bx) / fa;
        base = q0 - ddx * p0.fx - ddy * p0.fy;
    };
    const Vertex& A = *p0.v;
    const Vertex& B = *p1.v;
    const Vertex& C = *p2.v;
    const bool flatColor = A.color == B.color && B.color == C.color;
    float cr[3], cg[3], cb[3], ca[3];  // dx, dy, base
    if (!flatColor) {
        plane(A.color.r, B.color.r, C.color.r, cr[0], cr[1], cr[2]);
        plane(A.color.g, B.color.g, C.color.g, cg[0], cg[1], cg[2]);
        plane(A.color.b, B.color.b, C.color.b, cb[0], cb[1], cb[2]);
        plane(A.color.a, B.color.a, C.color.a, ca[0], ca[1], ca[2]);
    }
    const int fr = ToByte(A.color.r), fg = ToByte(A.color.g), fb = ToByte(A.color.b), fal = ToByte(A.color.a);
    float tu[3] = {0, 0, 0}, tv[3] = {0, 0, 0};
    if (tex) {
        float tw = float(tex->width), th = float(tex->height);
        plane(A.uv.x * tw, B.uv.x * tw, C.uv.x * tw, tu[0], tu[1], tu[2]);
        plane(A.uv.y * th, B.uv.y * th, C.uv.y * th, tv[0], tv[1], tv[2]);
    }

    // Exact span of each row: every edge bounds x from one side.
    const Edge* edges[3] = {&e0, &e1, &e2};
    const int64_t biases[3] = {b0, b1, b2};
    const bool opaqueWhite = flatColor && fr == 255 && fg == 255 && fb == 255 && fal == 255;
    for (int y = y0; y <= y1; ++y) {
        const int64_t py = (int64_t(y) << kSubBits) + kSub / 2;
        int xs = x0, xe = x1;
        for (int k = 0; k < 3; ++k) {
            const Edge& e = *edges[k];
            // Inside when a * px + r >= 0, with px = x * kSub + kSub / 2.
            const int64_t r = e.b * py + e.c + biases[k] + e.a * (kSub / 2);
            const int64_t a = e.a * kSub;
            if (a > 0) {
                // x >= ceil(-r / a)
                int64_t num = -r;
                int64_t q = num >= 0 ? (num + a - 1) / a : -((-num) / a);
                if (q > xs) xs = static_cast<int>(std::min<int64_t>(q, int64_t(x1) + 1));
            } else if (a < 0) {
                // x <= floor(r / -a)
                int64_t d = -a;
                int64_t q = r >= 0 ? r / d : -((-r + d - 1) / d);
                if (q < xe) xe = static_cast<int>(std::max<int64_t>(q, int64_t(x0) - 1));
            } else if (r < 0) {
                xs = x1 + 1;  // a horizontal edge with the row outside it
            }
        }
        if (xs > xe) continue;
        Rgba8* row = target.pixels + size_t(y) * target.width;
        const float fy = float(y) + 0.5f;
        const float fx0 = float(xs) + 0.5f;
        if (!tex) {
            if (flatColor) {
                for (int x = xs; x <= xe; ++x) BlendPixel(row[x], fr, fg, fb, fal, blend);
                continue;
            }
            float r = cr[2] + cr[0] * fx0 + cr[1] * fy, g = cg[2] + cg[0] * fx0 + cg[1] * fy;
            float b = cb[2] + cb[0] * fx0 + cb[1] * fy, a = ca[2] + ca[0] * fx0 + ca[1] * fy;
            for (int x = xs; x <= xe; ++x, r += cr[0], g += cg[0], b += cb[0], a += ca[0])
                BlendPixel(row[x], ToByte(r), ToByte(g), ToByte(b), ToByte(a), blend);
            continue;
        }
        float u = tu[2] + tu[0] * fx0 + tu[1] * fy;
        float v = tv[2] + tv[0] * fx0 + tv[1] * fy;
        const float du = tu[0], dv = tv[0];
        const int tw = tex->width, th = tex->height;
        const Rgba8* tp = tex->pixels;
        float r = 0, g = 0, b = 0, a = 0;
        if (!flatColor) {
            r = cr[2] + cr[0] * fx0 + cr[1] * fy;
            g = cg[2] + cg[0] * fx0 + cg[1] * fy;
            b = cb[2] + cb[0] * fx0 + cb[1] * fy;
            a = ca[2] + ca[0] * fx0 + ca[1] * fy;
        }
        for (int x = xs; x <= xe; ++x, u += du, v += dv) {
            // Range before the cast: far-off or NaN texture coordinates clamp to the edge.
            const int ix = u > 0 ? (u < float(tw) ? static_cast<int>(u) : tw - 1) : 0;
            const int iy = v > 0 ? (v < float(th) ? static_cast<int>(v) : th - 1) : 0;
            const Rgba8 t = tp[size_t(iy) * tw + ix];
            if (!flatColor) {
                int cr8 = ToByte(r), cg8 = ToByte(g), cb8 = ToByte(b), ca8 = ToByte(a);
                r += cr[0], g += cg[0], b += cb[0], a += ca[0];
                if (t.a == 0) continue;
                BlendPixel(row[x], Mul255(cr8, t.r), Mul255(cg8, t.g), Mul255(cb8, t.b), Mul255(ca8, t.a), blend);
                continue;
            }
            if (t.a == 0) continue;
            if (opaqueWhite) BlendPixel(row[x], t.r, t.g, t.b, t.a, blend);
            else BlendPixel(row[x], Mul255(fr, t.r), Mul255(fg, t.g), Mul255(fb, t.b), Mul255(fal, t.a), blend);
        }
    }
}

}  // namespace engine
