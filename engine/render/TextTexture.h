#pragma once
// A string rendered to a texture with SDL2_ttf, cached: Update re-renders only when the text,
// font, size, colour, boldness, wrap width or alignment changed. The UI's Text widget draws
// the texture placed inside its rectangle with Place.
#include <memory>
#include <string>
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/serial/Enum.h"

namespace engine {

class Font;

TW_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

struct TextStyle {
    std::shared_ptr<Font> font;   // null = DejaVu Sans (bold or regular by the flag)
    float size = 14;              // pixels (rounded to whole pixels)
    Color color = Color::White();
    bool bold = false;
    float wrapWidth = 0;          // pixels; 0 = break only at '\n'
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool operator==(const TextStyle&) const = default;
};

class TextTexture {
public:
    // Returns true when it had to render again. Empty text gives no texture and size 0.
    bool Update(const std::string& text, const TextStyle& style);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Size of the rendered text in pixels.
    Vec2 size() const { return size_; }
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    int renderCount() const { return renders_; }

    // Where the text goes inside rect (same units as rect, scale = rect units per text
    // pixel) for the style's alignment. Lines are aligned inside the wrap width by SDL_ttf.
    Rect Place(Rect rect, float scale = 1.0f) const;
    // Adds the text, aligned inside rect, to a list (screen lists: rect in pixels). The
    // colour multiplies the rendered colour (alpha fades). Nothing for empty text.
    void Draw(DrawList& list, const DrawState& state, Rect rect, const Affine2& transform = {},
              Color tint = Color::White(), float scale = 1.0f) const;

private:
    std::string text_;
    TextStyle style_;
    bool rendered_ = false;
    std::shared_ptr<Texture> texture_;
    Vec2 size_{0, 0};
    int renders_ = 0;
};

// Renders a string at once into a new texture (null for empty text or failure).
std::shared_ptr<Texture> RenderText(const std::string& text, const TextStyle& style);
// Size in pixels the text would take.
Vec2 MeasureText(const std::string& text, const TextStyle& style);

}  // namespace engine
