/*
 * Collects a frame's quads and triangle geometry and works out the order to draw them in. Sprites,
 * nine-slices and plain rectangles are all reduced to AddQuad, while AddGeometry copies its
 * triangles into vertex and index arrays shared by the whole list. Each entry records its place in
 * the list as its submission number, which SortedOrder uses as the last tie-break. Clear empties
 * all three arrays together, because geometry entries refer to ranges in the other two.
 */
#include "engine/render/DrawList.h"
#include <algorithm>
#include <cmath>
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void DrawList::Clear() {
    entries_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::AddQuad(const DrawState& state, const QuadDraw& quad) {
    Entry e;
    e.state = state;
    // Taken before the push, so it equals the entry's own index and is unique within the list.
    e.submission = static_cast<uint32_t>(entries_.size());
    e.isQuad = true;
    e.quad = quad;
    entries_.push_back(e);
}

void DrawList::AddSprite(const DrawState& state, const Sprite& sprite, const Affine2& transform, Color color) {
    if (!sprite.texture()) return;
    QuadDraw q;
    q.texture = sprite.texture().get();
    q.source = sprite.rect();
    q.local = sprite.localRect();
    q.transform = transform;
    q.color = color;
    AddQuad(state, q);
}

namespace {
// Splits a length into low border, middle and high border, shrinking the borders
// proportionally when they do not fit.
void SplitAxis(float total, float lo, float hi, float& outLo, float& outHi) {
    outLo = lo;
    outHi = hi;
    // With total 10 and borders 6 and 9, k is 2/3 and the borders become 4 and 6, leaving no
    // middle.
    if (lo + hi > total && lo + hi > 0) {
        float k = total / (lo + hi);
        outLo = lo * k;
        outHi = hi * k;
    }
}
}  // namespace

void DrawList::AddSlicedSprite(const DrawState& state, const Sprite& sp, Rect rect, const Affine2& transform,
                               Color color, float unitsPerTexel, bool tiled) {
    // Written as !(x > 0) so that NaN is rejected as well as zero and negative sizes.
    if (!sp.texture() || !(rect.width > 0) || !(rect.height > 0) || !(unitsPerTexel > 0) || !std::isfinite(unitsPerTexel))
        return;
    const Rect src = sp.rect();
    const SpriteBorder& bd = sp.border();
    QuadDraw q;
    q.texture = sp.texture().get();
    q.transform = transform;
    q.color = color;
    auto emit = [&](Rect local, Rect source) {
        // A border of zero gives cells with no width or height. Dropping them here means a sprite
        // without borders ends up as just its centre cell.
        if (local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0) return;
        q.local = local;
        q.source = source;
        AddQuad(state, q);
    };
    const float k = unitsPerTexel;
    float bl, br, bb, bt;
    SplitAxis(rect.width, bd.left * k, bd.right * k, bl, br);
    SplitAxis(rect.height, bd.bottom * k, bd.top * k, bb, bt);
    const float x0 = rect.x, y0 = rect.y, w = rect.width, h = rect.height;
    // Four cut lines per axis bound the three columns and rows. A rect at x 0, 10 wide, with
    // borders of 2 and 3 gives 0, 2, 7, 10.
    const float xs[4] = {x0, x0 + bl, x0 + w - br, x0 + w};
    const float ys[4] = {y0, y0 + bb, y0 + h - bt, y0 + h};
    // Dividing by k turns the fitted borders back into texels, so a shrunken border shows fewer
    // texels at the same scale. With k 0.1, a 10-texel border cut from 1 unit to 0.5 samples only
    // its outer 5 texels.
    const float us[4] = {src.x, src.x + bl / k, src.xMax() - br / k, src.xMax()};
    const float vs[4] = {src.y, src.y + bb / k, src.yMax() - bt / k, src.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect source{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            const bool centreX = i == 1, centreY = j == 1;
            // Corners are never repeated. Edge cells repeat along one axis and the centre along
            // both.
            if (!tiled || (!centreX && !centreY)) {
                emit(local, source);
                continue;
            }
            // Tiled: the parts that are not borders repeat the source from the lower-left.
            float tileW = centreX ? source.width * k : local.width;
            float tileH = centreY ? source.height * k : local.height;
            // Borders that use up the whole source leave no middle to repeat, and the tile size is
            // a divisor below.
            if (tileW <= 0 || tileH <= 0) continue;
            // The small slack keeps rounding error from adding a sliver of a tile: 3.00001 tiles
            // count as 3, while 3.2 become 4.
            int nx = centreX ? static_cast<int>(std::ceil(local.width / tileW - 1e-4f)) : 1;
            int ny = centreY ? static_cast<int>(std::ceil(local.height / tileH - 1e-4f)) : 1;
            // Tiny tiles over a large area would flood the frame: stretch instead.
            if (static_cast<int64_t>(nx) * ny > 4096) {
                emit(local, source);
                continue;
            }
            for (int ty = 0; ty < ny; ++ty)
                for (int tx = 0; tx < nx; ++tx) {
                    float lx = local.x + tx * tileW, ly = local.y + ty * tileH;
                    // The last column and row are cut at the cell's edge: tiles 1 wide over 2.5
                    // units come out as 1, 1 and 0.5.
                    float lw = std::min(tileW, local.xMax() - lx), lh = std::min(tileH, local.yMax() - ly);
                    Rect s2 = source;
                    // The source is cut by the same ratio, so a partial tile is cropped and not
                    // squeezed.
                    if (centreX) s2.width = source.width * (lw / tileW);
                    if (centreY) s2.height = source.height * (lh / tileH);
                    emit({lx, ly, lw, lh}, s2);
                }
        }
}

void DrawList::AddGeometry(const DrawState& state, const Texture* texture, const Vertex* vertices, size_t vertexCount,
                           const int* indices, size_t indexCount) {
    if (!vertices || vertexCount == 0) return;
    Entry e;
    e.state = state;
    e.submission = static_cast<uint32_t>(entries_.size());
    e.isQuad = false;
    e.texture = texture;
    // Both start offsets are read before anything is appended. The stored indices stay relative to
    // firstVertex, so whoever draws the entry has to add it.
    e.firstVertex = static_cast<uint32_t>(vertices_.size());
    e.vertexCount = static_cast<uint32_t>(vertexCount);
    e.firstIndex = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices && indexCount) {
        // Indices that point outside the given vertices are dropped with their triangle.
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            auto ok = [&](int v) { return v >= 0 && static_cast<size_t>(v) < vertexCount; };
            if (!ok(a) || !ok(b) || !ok(c)) continue;
            indices_.push_back(a);
            indices_.push_back(b);
            indices_.push_back(c);
        }
    } else {
        // Without indices, each run of three vertices is a triangle and one or two left over are
        // ignored: 7 vertices give 2 triangles.
        for (size_t i = 0; i + 2 < vertexCount; i += 3) {
            indices_.push_back(static_cast<int>(i));
            indices_.push_back(static_cast<int>(i + 1));
            indices_.push_back(static_cast<int>(i + 2));
        }
    }
    e.indexCount = static_cast<uint32_t>(indices_.size() - e.firstIndex);
    if (e.indexCount == 0) {
        // No triangle was left, so the vertices copied above are taken back and no entry is added.
        vertices_.resize(e.firstVertex);
        return;
    }
    entries_.push_back(e);
}

void DrawList::AddRect(const DrawState& state, Rect rect, Color color, const Affine2& transform) {
    QuadDraw q;
    q.local = rect;
    q.transform = transform;
    q.color = color;
    AddQuad(state, q);
}

void DrawList::SortedOrder(std::vector<uint32_t>& out) const {
    out.resize(entries_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint32_t>(i);
    std::sort(out.begin(), out.end(), [this](uint32_t ia, uint32_t ib) {
        const Entry& a = entries_[ia];
        const Entry& b = entries_[ib];
        if (a.state.sortingLayer != b.state.sortingLayer) return a.state.sortingLayer < b.state.sortingLayer;
        if (a.state.sortingOrder != b.state.sortingOrder) return a.state.sortingOrder < b.state.sortingOrder;
        if (a.state.serial != b.state.serial) return a.state.serial < b.state.serial;
        // Submission numbers are unique, so no two entries compare equal and std::sort, which is
        // not stable, still gives one fixed order.
        return a.submission < b.submission;
    });
}

}  // namespace engine
