/*
 * Splits a polygon outline into convex pieces of at most kMaxVertices vertices. Decompose cleans
 * the outline and makes it counter-clockwise; a convex one is passed on whole or as fans, while
 * others are ear-clipped into triangles that are then merged into larger convex pieces. If
 * clipping gets stuck, the convex hull is used and a note says so. The corner tests depend on the
 * counter-clockwise order, in which a left turn has a positive Cross.
 */
#include "engine/physics/ConvexDecomposer.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Twice the signed area of triangle o, a, b: (0, 0), (1, 0), (0, 1) gives 1, and swapping the last
// two gives -1.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

double SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return a * 0.5;
}

// Drops repeated and collinear vertices.
std::vector<Vec2> Clean(const std::vector<Vec2>& in, double tol) {
    std::vector<Vec2> p;
    // The limit applies to squared length, so points within about 1e-5 of each other merge. The
    // loop after this does the same across the seam between the last and first points.
    for (const Vec2& v : in)
        if (p.empty() || (v - p.back()).SqrLength() > 1e-10f) p.push_back(v);
    while (p.size() > 1 && (p.back() - p.front()).SqrLength() <= 1e-10f) p.pop_back();
    // Erasing a vertex changes the corners on both sides of it, so the scan starts over after each
    // removal.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vec2& a = p[(i + p.size() - 1) % p.size()];
            const Vec2& b = p[i];
            const Vec2& c = p[(i + 1) % p.size()];
            if (std::fabs(Cross(a, b, c)) <= tol) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

bool IsConvex(const std::vector<Vec2>& pts, const std::vector<int>& poly, double tol) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = pts[static_cast<size_t>(poly[(i + n - 1) % n])];
        const Vec2& b = pts[static_cast<size_t>(poly[i])];
        const Vec2& c = pts[static_cast<size_t>(poly[(i + 1) % n])];
        if (Cross(a, b, c) < -tol) return false;
    }
    return true;
}

// The border counts as inside, so a vertex lying on an edge of a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double tol) {
    return Cross(a, b, p) >= -tol && Cross(b, c, p) >= -tol && Cross(c, a, p) >= -tol;
}

// Splits a convex polygon into fans of at most kMaxVertices vertices.
void FanSplit(const std::vector<Vec2>& poly, std::vector<std::vector<Vec2>>& out) {
    const size_t maxV = ConvexDecomposer::kMaxVertices;
    if (poly.size() <= maxV) {
        out.push_back(poly);
        return;
    }
    // Every piece starts at poly[0] and then repeats the last vertex of the piece before it, which
    // leaves no gap. If the limit were 8, ten vertices would give 0 to 7, then 0, 7, 8, 9.
    size_t k = 1;
    while (k + 1 < poly.size()) {
        std::vector<Vec2> piece{poly[0]};
        size_t end = std::min(poly.size() - 1, k + maxV - 2);
        for (size_t i = k; i <= end; ++i) piece.push_back(poly[i]);
        out.push_back(std::move(piece));
        k = end;
    }
}

// Monotone chain: the sorted points build the lower hull from left to right, then the upper hull
// on the way back. Popping at <= 0 also drops collinear points.
std::vector<Vec2> Hull(std::vector<Vec2> ps) {
    std::sort(ps.begin(), ps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
    if (ps.size() < 3) return ps;
    std::vector<Vec2> h(ps.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], ps[i]) <= 0) --k;
        h[k++] = ps[i];
    }
    for (size_t i = ps.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], ps[i - 1]) <= 0) --k;
        h[k++] = ps[i - 1];
    }
    // The upper pass ends on the starting point again, so the last entry is a duplicate.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}
}  // namespace

bool ConvexDecomposer::Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces,
                                 std::string& note) {
    pieces.clear();
    note.clear();
    float span = 0;
    for (const Vec2& v : outline) {
        if (!v.IsFinite()) {
            note = "an outline point is not finite";
            return false;
        }
        span = std::max({span, std::fabs(v.x), std::fabs(v.y)});
    }
    // Cross yields an area, so the tolerance grows with the square of the span: a span of 10 gives
    // 1e-7.
    const double tol = std::max(1e-12, 1e-9 * static_cast<double>(span) * span);
    std::vector<Vec2> p = Clean(outline, tol);
    if (p.size() < 3) {
        note = "an outline needs at least 3 distinct, non-collinear points";
        return false;
    }
    double area = SignedArea(p);
    if (std::fabs(area) <= 1e-8) {
        note = "the outline has no area";
        return false;
    }
    if (area < 0) std::reverse(p.begin(), p.end());

    std::vector<int> all(p.size());
    for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
    if (IsConvex(p, all, tol)) {
        FanSplit(p, pieces);
        return true;
    }

    // Ear clipping.
    std::vector<std::vector<int>> polys;
    std::vector<int> ring = all;
    bool stuck = false;
    // Each clip removes one vertex and emits one triangle. ring holds indices into p, so the
    // points themselves never move.
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            const Vec2 &a = p[static_cast<size_t>(ia)], &b = p[static_cast<size_t>(ib)], &c = p[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= tol) continue;  // reflex or flat corner
            bool empty = true;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const Vec2& q = p[static_cast<size_t>(j)];
                // An outline that touches itself visits a position twice; such a twin of an ear
                // corner must not block the ear.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c, tol)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A simple polygon with more than three vertices has an ear, so a full pass without one is
        // taken as a self-crossing.
        if (!clipped) {
            stuck = true;
            break;
        }
    }
    if (stuck) {
        note = "the outline crosses itself; its convex hull is used instead";
        FanSplit(Hull(p), pieces);
        return pieces.size() > 0 && pieces[0].size() >= 3;
    }
    // A last triangle with almost no area is dropped.
    if (ring.size() == 3 && Cross(p[static_cast<size_t>(ring[0])], p[static_cast<size_t>(ring[1])],
                                  p[static_cast<size_t>(ring[2])]) > tol)
        polys.push_back(ring);

    // Merge neighbours across shared diagonals while the union stays convex and small.
    bool merged = true;
    // Only one merge is made per pass, because the erase invalidates P, Q and the indices.
    while (merged) {
        merged = false;
        for (size_t a = 0; a < polys.size() && !merged; ++a) {
            for (size_t b = a + 1; b < polys.size() && !merged; ++b) {
                const auto& P = polys[a];
                const auto& Q = polys[b];
                // The two shared vertices are counted twice: two triangles make 3 + 3 - 2 = 4.
                if (P.size() + Q.size() - 2 > static_cast<size_t>(kMaxVertices)) continue;
                for (size_t i = 0; i < P.size() && !merged; ++i) {
                    int u = P[i], v = P[(i + 1) % P.size()];
                    for (size_t j = 0; j < Q.size(); ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears in opposite
                        // directions.
                        if (Q[j] != v || Q[(j + 1) % Q.size()] != u) continue;
                        // P: ... u v ...  Q: ... v u ...  ->  P from v round to u, then Q after u up to before v.
                        std::vector<int> m;
                        // With P = 0, 1, 2 and Q = 0, 2, 3 the shared edge has u = 2 and v = 0,
                        // and m becomes 0, 1, 2, 3.
                        for (size_t s = 0; s < P.size(); ++s) m.push_back(P[(i + 1 + s) % P.size()]);
                        for (size_t s = 2; s < Q.size(); ++s) m.push_back(Q[(j + s) % Q.size()]);
                        if (IsConvex(p, m, tol)) {
                            polys[a] = std::move(m);
                            polys.erase(polys.begin() + static_cast<long>(b));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (const auto& poly : polys) {
        std::vector<Vec2> piece;
        for (int i : poly) piece.push_back(p[static_cast<size_t>(i)]);
        pieces.push_back(std::move(piece));
    }
    return !pieces.empty();
}

}  // namespace engine
