/*
 * Renders strings with SDL_ttf into textures and places them, aligned, inside a rectangle.
 * RenderText does the full work on every call, while TextTexture::Update keeps the last text,
 * style and result and calls it only when the text or style differs. Place and Draw work from what
 * the last Update stored, so Update has to come first; until then Draw adds nothing.
 */
#include "engine/render/TextTexture.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// Both helpers rely on the enum running row by row with three anchors to a row: LowerCenter is 7,
// so 7 % 3 = 1 (centre) and 7 / 3 = 2 (lower).
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

std::shared_ptr<Texture> RenderText(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::shared_ptr<Font> font = style.font ? style.font : Font::Default(style.bold);
    if (!font) return nullptr;
    int px = std::clamp(static_cast<int>(std::lround(std::isfinite(style.size) ? style.size : 14.0f)), 1, 512);
    TTF_Font* f = font->AtSize(px);
    if (!f) return nullptr;
    // A custom font file can still be drawn bold by SDL_ttf.
    TTF_SetFontStyle(f, style.font && style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    int h = HorizontalOf(style.alignment);
    // Alignment, like the font style above, is state that stays on the TTF_Font, so both are set
    // for every render, the default values included.
    TTF_SetFontWrappedAlign(f, h == 0 ? TTF_WRAPPED_ALIGN_LEFT : h == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    Rgba8 c = style.color.ToRgba8();
    SDL_Color fg{c.r, c.g, c.b, c.a};
    // The fraction is dropped, so 120.7 wraps at 120 and a width below 1 counts as no wrapping.
    Uint32 wrap = style.wrapWidth > 0 && std::isfinite(style.wrapWidth) ? static_cast<Uint32>(style.wrapWidth) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, wrap);
    if (!s) {
        Log::Warning(std::string("Text rendering failed: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        Log::Warning(std::string("Text rendering failed: ") + SDL_GetError());
        return nullptr;
    }
    auto tex = Texture::Create(rgba->w, rgba->h);
    Rgba8* dst = tex->MutableData();
    SDL_LockSurface(rgba);
    // SDL rows start at the top and texture rows at the bottom, so in a 20-row image row 0 goes to
    // row 19. The source advances by pitch, which can be larger than four bytes times the width.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(dst + size_t(rgba->h - 1 - row) * rgba->w, static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->SetName("Text");
    tex->SetFilterMode(FilterMode::Bilinear);
    return tex;
}

Vec2 MeasureText(const std::string& text, const TextStyle& style) {
    // Renders the whole text just to read its size, so measuring costs as much as drawing it anew.
    auto tex = RenderText(text, style);
    return tex ? Vec2{float(tex->width()), float(tex->height())} : Vec2{0, 0};
}

bool TextTexture::Update(const std::string& text, const TextStyle& style) {
    // rendered_ lets the first call through even when text and style equal the defaults. A failed
    // render is remembered as well and is not tried again until one of them changes.
    if (rendered_ && text == text_ && style == style_) return false;
    text_ = text;
    style_ = style;
    rendered_ = true;
    texture_ = RenderText(text, style);
    size_ = texture_ ? Vec2{float(texture_->width()), float(texture_->height())} : Vec2{0, 0};
    ++renders_;
    return true;
}

Rect TextTexture::Place(Rect rect, float scale) const {
    float w = size_.x * scale, h = size_.y * scale;
    int hz = HorizontalOf(style_.alignment), vt = VerticalOf(style_.alignment);
    float x = hz == 0 ? rect.x : hz == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
    // y grows upwards, so upper text touches yMax: a rectangle from 0 to 100 with text 20 high
    // gives y = 80.
    float y = vt == 0 ? rect.yMax() - h : vt == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y;
    if (scale == 1.0f) {
        // Whole pixels keep glyphs crisp.
        x = std::round(x);
        y = std::round(y);
    }
    return {x, y, w, h};
}

void TextTexture::Draw(DrawList& list, const DrawState& state, Rect rect, const Affine2& transform, Color tint,
                       float scale) const {
    if (!texture_) return;
    QuadDraw q;
    q.texture = texture_.get();
    q.source = {0, 0, float(texture_->width()), float(texture_->height())};
    q.local = Place(rect, scale);
    q.transform = transform;
    q.color = tint;
    list.AddQuad(state, q);
}

}  // namespace engine
