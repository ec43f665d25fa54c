/*
 * Opens TrueType files through SDL_ttf on demand and caches one handle per pixel size in each
 * Font. Loaded fonts are also listed in a shared set, so CloseAll can release their handles before
 * SDL_ttf shuts down.
 */
#include "engine/render/Font.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <set>
#include "engine/core/Log.h"

namespace engine {
namespace {
// Never destroyed: fonts held in other statics may outlive it at exit.
std::set<Font*>& LiveFonts() {
    static auto* fonts = new std::set<Font*>;
    return *fonts;
}
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

Font::~Font() {
    // Once SDL_ttf has shut down its handles must not be closed, hence the TTF_WasInit check.
    for (auto& [size, f] : sizes_)
        if (f && TTF_WasInit()) TTF_CloseFont(f);
    LiveFonts().erase(this);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (!EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font(path));
    // Opening one size proves that the file can be read, and that handle stays cached.
    if (!font->AtSize(16)) return nullptr;  // AtSize logged why
    LiveFonts().insert(font.get());
    return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> regular, boldFont;
    std::shared_ptr<Font>& slot = bold ? boldFont : regular;
    if (!slot) slot = Load(bold ? kDefaultBoldPath : kDefaultPath);
    return slot;
}

TTF_Font* Font::AtSize(int pixelSize) {
    // Clamping comes before the lookup, so sizes 600 and 512 share one handle.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) {
        Log::Error("Cannot open font " + path_ + ": " + TTF_GetError());
        return nullptr;
    }
    sizes_[pixelSize] = f;
    return f;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = AtSize(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

void Font::CloseAll() {
    for (Font* font : LiveFonts()) {
        for (auto& [size, f] : font->sizes_)
            if (f && TTF_WasInit()) TTF_CloseFont(f);
        // Emptying the cache keeps the destructor from closing these handles again and lets AtSize
        // reopen them later.
        font->sizes_.clear();
    }
}

}  // namespace engine
