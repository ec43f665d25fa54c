#pragma once
// Draws a sprite at its object's transform (rotation and signed scale, so negative scale
// mirrors). Sliced and tiled modes stretch or repeat the sprite over a drawn size.
#include <memory>
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace engine {

TW_ENUM(SpriteDrawMode, Simple, Sliced, Tiled)

class SpriteRenderer : public Renderer {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }
    // Template fields: sprite, color, drawMode, size, sortingLayerName, sortingOrder.
    static void DescribeFields(FieldBuilder<SpriteRenderer>& f);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    // Non-finite components keep their current value.
    void SetColor(Color c);
    Rgba8 color32() const { return color_.ToRgba8(); }
    void SetColor32(Rgba8 c) { color_ = Color::FromRgba8(c); }

    SpriteDrawMode drawMode() const { return drawMode_; }
    // Switching to sliced or tiled with no size yet takes the sprite's size.
    void SetDrawMode(SpriteDrawMode mode);
    // Drawn size in local units for sliced and tiled (a negative component mirrors that axis).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = KeepFinite(size_, s); }
    // Tiling and slicing use the sprite's borders; tiles repeat from the lower-left corner.

    Bounds GetRendererBounds() const override;
    void Submit(DrawList& list) override;
    // The local rectangle drawn (before the transform), for the current mode.
    Rect LocalDrawRect() const;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{0, 0};
};

}  // namespace engine
