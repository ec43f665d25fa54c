/*
 * Draws a string through a cached glyph texture and, for an input field, a caret on top. Both
 * measuring and drawing take the pixel scale from the transform, build a style from it and bring
 * cache_ up to date before using it. Setters only store values, so a change shows up at the next
 * Submit or preferredSize.
 */
#include "engine/ui/Text.h"
#include <SDL_ttf.h>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Labels let the pointer through by default, so a caption on a button does not take the hit from
// the graphic behind it.
Text::Text() { raycastTarget_ = false; }

void Text::DescribeFields(FieldBuilder<Text>& f) {
    f.TypeName("Text");
    f.Inherit<Graphic>();
    f.Property("text", &Text::text, &Text::SetText);
    f.Property("font", &Text::font, &Text::SetFont);
    f.Property("fontSize", &Text::fontSize, &Text::SetFontSize);
    f.Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle);
    f.Property("alignment", &Text::alignment, &Text::SetAlignment);
    f.Property("wordWrap", &Text::wordWrap, &Text::SetWordWrap);
}
TW_REGISTER_COMPONENT(Text)

void Text::SetFont(std::string path) {
    // Setting the same path again keeps the loaded font. A new path only clears the flag, and
    // StyleFor loads the font when it is first needed.
    if (path == fontPath_ && fontResolved_) return;
    fontPath_ = std::move(path);
    fontResolved_ = false;
}

void Text::SetFontSize(float size) {
    if (std::isfinite(size) && size >= 1) fontSize_ = size;
}

void Text::SetCaret(int byteIndex, bool visible, Color color) {
    caret_ = byteIndex;
    caretVisible_ = visible;
    caretColor_ = color;
}

float Text::PixelScale() const {
    if (!gameObject()) return 1;
    Vec3 s = transform()->lossyScale();
    float k = std::fabs(s.y);
    // A zero or non-finite scale gives 0, which callers take as nothing to draw or measure; it
    // also keeps them from dividing by zero.
    return std::isfinite(k) && k > 0 ? k : 0.0f;
}

TextStyle Text::StyleFor(float pixelScale, float wrapPixels) {
    if (!fontResolved_) {
        fontResolved_ = true;
        font_ = fontPath_.empty() ? nullptr : LoadFont(fontPath_);
    }
    TextStyle style;
    style.font = font_;
    // Whole pixel sizes only: fontSize 24 at scale 1.5 asks for 36 pixels, and anything that
    // rounds below 1 becomes 1.
    style.size = std::round(fontSize_ * pixelScale);
    if (style.size < 1) style.size = 1;
    style.color = Color::White();
    style.bold = fontStyle_ == FontStyle::Bold;
    style.wrapWidth = wrapPixels > 0 ? std::floor(wrapPixels) : 0;
    style.alignment = alignment_;
    return style;
}

Vec2 Text::preferredSize() {
    float ps = PixelScale();
    if (ps <= 0) return {0, 0};
    RectTransform* rt = rectTransform();
    float wrap = wordWrap_ && rt ? rt->rect().width * ps : 0;
    cache_.Update(text_, StyleFor(ps, wrap));
    // The texture is measured in pixels, so dividing by the scale returns canvas units.
    return cache_.size() / ps;
}

void Text::Submit(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || !ctx.list) return;
    float ps = PixelScale();
    if (ps <= 0) return;
    Rect local = rt->rect();
    const Affine2& m = transform()->localToWorld();
    // With no rotation, shear or mirroring the text can be placed directly in screen pixels at
    // scale 1. Otherwise it is drawn through the matrix, with 1 / ps undoing the enlarged glyph
    // size, and the caret is left out.
    bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
    float wrap = wordWrap_ ? local.width * ps : 0;
    TextStyle style = StyleFor(ps, wrap);
    cache_.Update(text_, style);
    Color tint = DrawColor(ctx);
    if (tint.a <= 0) return;
    if (!axisAligned) {
        cache_.Draw(*ctx.list, ctx.state, local, m, tint, 1.0f / ps);
        return;
    }
    Vec2 lo = m.Apply({local.x, local.y}), hi = m.Apply({local.xMax(), local.yMax()});
    Rect screen{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    cache_.Draw(*ctx.list, ctx.state, screen, Affine2{}, tint, 1.0f);

    if (caret_ < 0 || !caretVisible_) return;
    std::shared_ptr<Font> f = style.font ? style.font : Font::Default(style.bold);
    if (!f) return;
    int px = static_cast<int>(style.size);
    TTF_Font* tf = f->AtSize(px);
    if (!tf) return;
    // The style is set on each draw because the font object keeps it between uses. The default
    // font was already chosen by weight, so it gets no added bold.
    TTF_SetFontStyle(tf, style.font && style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    int prefixW = 0, lineH = f->LineHeight(px);
    // The text may have become shorter since SetCaret, so the index is held to its length.
    size_t n = std::min(static_cast<size_t>(caret_), text_.size());
    if (n > 0) {
        std::string prefix = text_.substr(0, n);
        int h = 0;
        if (TTF_SizeUTF8(tf, prefix.c_str(), &prefixW, &h) != 0) prefixW = 0;
    }
    Rect placed = cache_.Place(screen, 1.0f);
    // The nine alignments are numbered row by row: 5 gives 5 / 3 = 1, the middle row, and 5 % 3 =
    // 2, the right column.
    int vertical = static_cast<int>(alignment_) / 3;
    int horizontal = static_cast<int>(alignment_) % 3;
    float x, y;
    // Empty text has no glyphs to measure from, so the caret goes where the alignment would start
    // a line. The y axis points up, hence yMax minus the line height for the top row.
    if (text_.empty()) {
        x = horizontal == 0 ? screen.x : horizontal == 1 ? screen.center().x : screen.xMax();
        y = vertical == 0 ? screen.yMax() - float(lineH)
                          : vertical == 1 ? screen.center().y - float(lineH) * 0.5f : screen.y;
    } else {
        x = placed.x + float(prefixW);
        y = placed.yMax() - float(lineH);
    }
    // Two canvas units wide, but at least one pixel: scale 1.5 gives 3 and scale 0.2 gives 1.
    float w = std::max(1.0f, std::round(2.0f * ps));
    ctx.list->AddRect(ctx.state, Rect{std::round(x), std::round(y), w, float(lineH)}, caretColor_ * Color(1, 1, 1, ctx.alpha));
}

}  // namespace engine
