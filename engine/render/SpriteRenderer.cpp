/*
 * Turns a sprite, a tint, a draw mode and a size into draw list entries and into the bounds of the
 * drawn area. Simple mode uses the sprite's own rectangle and ignores size_, while sliced and
 * tiled modes lay a rectangle of size_ around the pivot. LocalDrawRect gives that rectangle before
 * the transform and GetRendererBounds maps it to the world. Submit works out the same area by
 * itself, so the placement rules have to be changed in both.
 */
#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void SpriteRenderer::DescribeFields(FieldBuilder<SpriteRenderer>& f) {
    f.TypeName("SpriteRenderer");
    f.Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite);
    f.Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    f.Property("drawMode", &SpriteRenderer::drawMode, &SpriteRenderer::SetDrawMode);
    f.Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
    f.Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName);
    f.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
}
TW_REGISTER_COMPONENT(SpriteRenderer)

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
    // The pivot sits at the local origin: a width of 4 with pivot 0.25 spans -1 to 3. With size_.x
    // = -4 the mirrored x is -(4 - 1) = -3, so the span becomes -3 to 1.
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
    // All four corners are taken in, because under rotation any of them can be the outermost one.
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
    const Affine2 world = transform()->DrawMatrix();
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
    // The inverse of pixelsPerUnit is the length of one sprite pixel in local units: 100 pixels
    // per unit gives 0.01.
    list.AddSlicedSprite(state, sp, Rect{x0, y0, w, h}, m, color_, 1.0f / sp.pixelsPerUnit(),
                         drawMode_ == SpriteDrawMode::Tiled);
}

}  // namespace engine
