#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Splits a length into three parts (low border, middle, high border), shrinking the
// borders proportionally when they do not fit.
void SplitAxis(float total, float lo, float hi, float& outLo, float& outHi) {
    outLo = lo;
    outHi = hi;
    if (lo + hi > total && lo + hi > 0) {
        float k = total / (lo + hi);
        outLo = lo * k;
        outHi = hi * k;
    }
}

}  // namespace

void SpriteRenderer::SetColor(Color c) {
    auto keep = [](float cur, float v) { return std::isfinite(v) ? v : cur; };
    color_ = {keep(color_.r, c.r), keep(color_.g, c.g), keep(color_.b, c.b), keep(color_.a, c.a)};
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode != SpriteDrawMode::Simple && size_ == Vec2{0, 0} && sprite_) size_ = sprite_->size();
    drawMode_ = mode;
}

Rect SpriteRenderer::LocalDrawRect() const {
    if (!sprite_) return {};
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_->localRect();
    Vec2 pv = sprite_->pivotNormalized();
    float w = std::fabs(size_.x), h = std::fabs(size_.y);
    float x = -pv.x * w, y = -pv.y * h;
    // A negative size mirrors around the pivot.
    if (size_.x < 0) x = -(w + x);
    if (size_.y < 0) y = -(h + y);
    return {x, y, w, h};
}

Bounds SpriteRenderer::GetRendererBounds() const {
    Transform* t = transform();
    Vec2 origin = t ? t->position().xy() : Vec2{};
    if (!sprite_ || !t) return {origin, origin};
    Rect r = LocalDrawRect();
    const Affine2& m = t->localToWorld();
    Vec2 c0 = m.Apply({r.x, r.y});
    Bounds b{c0, c0};
    b.Encapsulate(m.Apply({r.xMax(), r.y}));
    b.Encapsulate(m.Apply({r.x, r.yMax()}));
    b.Encapsulate(m.Apply({r.xMax(), r.yMax()}));
    return b;
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!sprite_ || !sprite_->texture() || !transform()) return;
    const Sprite& sp = *sprite_;
    DrawState state = MakeDrawState();
    const Affine2& world = transform()->localToWorld();
    if (drawMode_ == SpriteDrawMode::Simple) {
        list.AddSprite(state, sp, world, color_);
        return;
    }
    if (size_.x == 0 || size_.y == 0) return;
    // Build in an unmirrored frame, then mirror by the size's signs.
    const float sx = size_.x < 0 ? -1.0f : 1.0f, sy = size_.y < 0 ? -1.0f : 1.0f;
    Affine2 mirror;
    mirror.a = sx;
    mirror.d = sy;
    const Affine2 m = world * mirror;
    Vec2 pv = sp.pivotNormalized();
    const float w = std::fabs(size_.x), h = std::fabs(size_.y);
    const float x0 = -pv.x * w, y0 = -pv.y * h;
    const float ppu = sp.pixelsPerUnit();
    const Rect src = sp.rect();
    const SpriteBorder& bd = sp.border();

    QuadDraw q;
    q.texture = sp.texture().get();
    q.transform = m;
    q.color = color_;
    auto emit = [&](Rect local, Rect source) {
        if (local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0) return;
        q.local = local;
        q.source = source;
        list.AddQuad(state, q);
    };

    // Border sizes in world units and texels along each axis.
    float bl, br, bb, bt;
    SplitAxis(w, bd.left / ppu, bd.right / ppu, bl, br);
    SplitAxis(h, bd.bottom / ppu, bd.top / ppu, bb, bt);
    const float xs[4] = {x0, x0 + bl, x0 + w - br, x0 + w};
    const float ys[4] = {y0, y0 + bb, y0 + h - bt, y0 + h};
    const float us[4] = {src.x, src.x + bl * ppu, src.xMax() - br * ppu, src.xMax()};
    const float vs[4] = {src.y, src.y + bb * ppu, src.yMax() - bt * ppu, src.yMax()};

    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect source{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            bool centreX = i == 1, centreY = j == 1;
            if (drawMode_ == SpriteDrawMode::Sliced || (!centreX && !centreY)) {
                emit(local, source);
                continue;
            }
            // Tiled: repeat the source along the axes that are not borders, from the lower-left.
            float tileW = centreX ? source.width / ppu : local.width;
            float tileH = centreY ? source.height / ppu : local.height;
            if (tileW <= 0 || tileH <= 0) continue;
            int nx = centreX ? static_cast<int>(std::ceil(local.width / tileW - 1e-4f)) : 1;
            int ny = centreY ? static_cast<int>(std::ceil(local.height / tileH - 1e-4f)) : 1;
            // Very small tiles on a large area would flood the frame; cap the count.
            if (static_cast<int64_t>(nx) * ny > 4096) {
                emit(local, source);
                continue;
            }
            for (int ty = 0; ty < ny; ++ty)
                for (int tx = 0; tx < nx; ++tx) {
                    float lx = local.x + tx * tileW, ly = local.y + ty * tileH;
                    float lw = std::min(tileW, local.xMax() - lx), lh = std::min(tileH, local.yMax() - ly);
                    Rect s2 = source;
                    if (centreX) s2.width = source.width * (lw / tileW);
                    if (centreY) s2.height = source.height * (lh / tileH);
                    emit({lx, ly, lw, lh}, s2);
                }
        }
}

}  // namespace engine
