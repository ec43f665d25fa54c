#pragma once
// A sprite is a rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Nine-slice borders in texels, measured inwards from each edge of the sprite's rectangle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // rect is in texels with its origin at the texture's lower-left corner (clamped to the
    // texture); pivotNormalized is a fraction of the rectangle (0.5, 0.5 = centre).
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivotNormalized,
           float pixelsPerUnit = kDefaultPixelsPerUnit, SpriteBorder border = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // Rectangle on the texture, in texels.
    Rect rect() const { return rect_; }
    // Pivot in texels from the rectangle's lower-left corner.
    Vec2 pivot() const { return {pivotNorm_.x * rect_.width, pivotNorm_.y * rect_.height}; }
    Vec2 pivotNormalized() const { return pivotNorm_; }
    float pixelsPerUnit() const { return ppu_; }
    const SpriteBorder& border() const { return border_; }
    void SetBorder(SpriteBorder b) { border_ = b; }
    // Size in world units (rect / pixels per unit).
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    // The drawn rectangle in the sprite's own space (world units, pivot at the origin).
    Rect localRect() const;
    Bounds bounds() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivotNorm_;
    float ppu_;
    SpriteBorder border_;
    std::string name_;
};

// --- run-time sprite helpers ---
// The rectangle of a texture as a sprite (rect empty = the whole texture). Null texture = null.
std::shared_ptr<Sprite> SpriteFromTexture(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vec2 pivotNormalized = {0.5f, 0.5f},
                                          float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit);
// The whole texture at the given pixels per unit, pivot at the centre unless given
// (the editor passes 100 / scaleTexture). A pixels-per-unit <= 0 or non-finite gives null.
std::shared_ptr<Sprite> SpriteFromTextureWithPpu(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                                 Vec2 pivotNormalized = {0.5f, 0.5f});
// Decodes PNG/JPEG bytes into a new texture and wraps it; null (with a log line) on bad bytes.
std::shared_ptr<Sprite> SpriteFromBytes(const std::vector<uint8_t>& bytes,
                                        float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit,
                                        Vec2 pivotNormalized = {0.5f, 0.5f});
// A new texture holding a copy of the sprite's pixels (its rectangle only), ready to paint.
std::shared_ptr<Texture> TextureFromSprite(const Sprite& sprite);
// A white, filled silhouette of the sprite with its alpha grown by thicknessTexels on every
// side, at the same pixels per unit and with a pivot on the same world point, to be tinted by a
// renderer drawn behind the original.
std::shared_ptr<Sprite> MakeOutline(const Sprite& sprite, int thicknessTexels = 2);

}  // namespace engine
