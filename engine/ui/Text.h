#pragma once
// A text label drawn with SDL2_ttf inside its rectangle: font by path (DejaVu Sans when
// empty, bold with fontStyle Bold), size in canvas units, colour, one of nine alignments and,
// with wordWrap on, lines broken to the rectangle's width. The glyphs are rendered at the
// canvas's pixel scale, so they stay sharp; the texture is rendered again only when the text,
// font, size, style, wrap width or alignment changes (the colour tints the white glyphs).
#include <memory>
#include <string>
#include "engine/render/TextTexture.h"
#include "engine/serial/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

TW_ENUM(FontStyle, Normal, Bold)

class Text final : public Graphic {
public:
    Text();
    const char* TypeName() const override { return "Text"; }
    // Template fields: color, raycastTarget, text, font, fontSize, fontStyle, alignment,
    // wordWrap.
    static void DescribeFields(FieldBuilder<Text>& f);

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // A resource path ("Fonts/Title") or an absolute .ttf path; "" = DejaVu Sans.
    const std::string& font() const { return fontPath_; }
    void SetFont(std::string path);
    float fontSize() const { return fontSize_; }
    // Sizes below 1 (or not finite) are ignored.
    void SetFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }

    // The size the text needs, in canvas units (wrapped to the rectangle's width when
    // wordWrap is on).
    Vec2 preferredSize();
    // How many times the glyph texture has been rendered (it is cached).
    int renderCount() const { return cache_.renderCount(); }

    // The caret of an input field editing this text: a byte index into text(), or -1.
    void SetCaret(int byteIndex, bool visible, Color color);

    void Submit(UiDrawContext& ctx) override;

private:
    TextStyle StyleFor(float pixelScale, float wrapPixels);
    float PixelScale() const;
    std::string text_;
    std::string fontPath_;
    std::shared_ptr<Font> font_;
    bool fontResolved_ = true;
    float fontSize_ = 24;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wordWrap_ = true;
    TextTexture cache_;
    int caret_ = -1;
    bool caretVisible_ = false;
    Color caretColor_ = Color::White();
};

}  // namespace engine
