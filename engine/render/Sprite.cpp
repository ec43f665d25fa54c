/*
 * Builds sprites from textures or encoded bytes, copies a sprite's pixels out again, and derives
 * outlines. The factory functions reject bad input with null and then hand over to the
 * constructor, which repairs what it is given and keeps the rectangle inside the texture.
 * MakeOutline works on the copy made by TextureFromSprite, so it reads only the sprite's own
 * rectangle, not its neighbours on a shared texture.
 */
#include "engine/render/Sprite.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivotNormalized, float pixelsPerUnit, SpriteBorder border)
    : texture_(std::move(texture)), rect_(rect), pivotNorm_(pivotNormalized), ppu_(pixelsPerUnit), border_(border) {
    // Direct construction falls back to the default scale, whereas SpriteFromTexture refuses the
    // same value with null.
    if (!std::isfinite(ppu_) || ppu_ <= 0) ppu_ = kDefaultPixelsPerUnit;
    if (!pivotNorm_.IsFinite()) pivotNorm_ = {0.5f, 0.5f};
    if (texture_) {
        float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
        auto fin = [](float v) { return std::isfinite(v) ? v : 0.0f; };
        // The corner is clamped before the size, since the size limit is what remains beyond it:
        // on a texture 64 wide, x = 50 and width = 30 give width 14. Non-finite values become 0
        // first, because clamp would let NaN through.
        rect_.x = std::clamp(fin(rect_.x), 0.0f, tw);
        rect_.y = std::clamp(fin(rect_.y), 0.0f, th);
        rect_.width = std::clamp(fin(rect_.width), 0.0f, tw - rect_.x);
        rect_.height = std::clamp(fin(rect_.height), 0.0f, th - rect_.y);
        name_ = texture_->name();
    }
}

Rect Sprite::localRect() const {
    Vec2 p = pivot();
    // The pivot is the origin, so the corner is negative for an inner pivot: 200 x 100 texels at
    // 100 per unit with a centred pivot give {-1, -0.5, 2, 1}.
    return {-p.x / ppu_, -p.y / ppu_, rect_.width / ppu_, rect_.height / ppu_};
}

Bounds Sprite::bounds() const {
    Rect r = localRect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

std::shared_ptr<Sprite> SpriteFromTexture(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivotNormalized,
                                          float pixelsPerUnit) {
    if (!texture) {
        Log::Warning("SpriteFromTexture: no texture");
        return nullptr;
    }
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0) {
        Log::Warning("SpriteFromTexture: pixels per unit must be above zero");
        return nullptr;
    }
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), rect, pivotNormalized, pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFromTextureWithPpu(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                                 Vec2 pivotNormalized) {
    return SpriteFromTexture(std::move(texture), {}, pivotNormalized, pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFromBytes(const std::vector<uint8_t>& bytes, float pixelsPerUnit, Vec2 pivotNormalized) {
    auto tex = Texture::Create(1, 1);
    if (!tex->LoadImage(bytes)) return nullptr;
    return SpriteFromTexture(std::move(tex), {}, pivotNormalized, pixelsPerUnit);
}

std::shared_ptr<Texture> TextureFromSprite(const Sprite& sprite) {
    if (!sprite.texture()) return nullptr;
    Rect r = sprite.rect();
    int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
    // Texture sizes are whole numbers, so fractions are rounded, with at least one texel: a width
    // of 0.3 still gives 1.
    int w = std::max(1, static_cast<int>(std::lround(r.width))), h = std::max(1, static_cast<int>(std::lround(r.height)));
    auto tex = Texture::Create(w, h);
    tex->SetPixels(sprite.texture()->GetPixels(x, y, w, h));
    tex->SetFilterMode(sprite.texture()->filterMode());
    tex->SetName(sprite.name());
    tex->Apply();
    return tex;
}

std::shared_ptr<Sprite> MakeOutline(const Sprite& sprite, int thickness) {
    if (!sprite.texture()) return nullptr;
    // The work per output texel grows with the square of the thickness, so the upper limit also
    // bounds the cost.
    thickness = std::clamp(thickness, 0, 64);
    auto src = TextureFromSprite(sprite);
    const int sw = src->width(), sh = src->height();
    const int w = sw + 2 * thickness, h = sh + 2 * thickness;
    const auto& sp = src->GetPixels();
    // Disc of offsets: full weight up to the thickness, fading over the next texel so the
    // grown corners come out round and smooth.
    struct Tap { int dx, dy; float weight; };
    std::vector<Tap> taps;
    const float radius = static_cast<float>(thickness);
    for (int dy = -thickness; dy <= thickness; ++dy)
        for (int dx = -thickness; dx <= thickness; ++dx) {
            float d = std::sqrt(float(dx * dx + dy * dy));
            // For thickness 2, offset (2, 0) is at distance 2 and weighs 1, (2, 1) at 2.24 weighs
            // about 0.76, and (2, 2) at 2.83 about 0.17. Thickness 0 leaves the centre tap alone,
            // giving the plain silhouette.
            float wgt = std::clamp(radius + 1.0f - d, 0.0f, 1.0f);
            if (wgt > 0) taps.push_back({dx, dy, wgt});
        }
    auto out = Texture::Create(w, h);
    Rgba8* op = out->MutableData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cx = x - thickness, cy = y - thickness;  // centre in source texels
            float best = 0;
            for (const Tap& t : taps) {
                int sx = cx + t.dx, sy = cy + t.dy;
                // Taps beyond the source count as transparent, which is the case for much of the
                // added margin.
                if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
                float a = sp[size_t(sy) * sw + sx].a / 255.0f * t.weight;
                // The strongest tap wins instead of a sum, so overlapping soft edges do not build
                // up into a solid one. Nothing can exceed 1, hence the early exit.
                if (a > best) {
                    best = a;
                    if (best >= 1.0f) break;
                }
            }
            op[size_t(y) * w + x] = {255, 255, 255, static_cast<uint8_t>(std::lround(best * 255.0f))};
        }
    out->SetFilterMode(src->filterMode());
    out->SetName(sprite.name() + "_outline");
    out->Apply();
    // The pivot stays on the same world point: it moves by the added margin.
    Vec2 pivotPx = sprite.pivot() + Vec2{float(thickness), float(thickness)};
    // A 10 x 10 sprite with its pivot at (0, 0) and thickness 2 becomes 14 x 14 with the pivot at
    // 2 / 14, about 0.143. Reusing the old fraction would shift any pivot that is off centre.
    Vec2 pivotNorm{pivotPx.x / w, pivotPx.y / h};
    auto result = std::make_shared<Sprite>(out, Rect{0, 0, float(w), float(h)}, pivotNorm, sprite.pixelsPerUnit());
    result->SetName(sprite.name() + "_outline");
    return result;
}

}  // namespace engine
