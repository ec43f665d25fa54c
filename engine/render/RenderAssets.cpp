/*
 * Finds image, font and render texture files for resource paths and turns them into shared engine
 * objects. Images are cached by file name, so the loaders registered with Resources and the direct
 * Load functions hand out the same textures and sprites. An image may bring a JSON side-car with
 * its scale, pivot, border, filter and sheet; a vector sprite is rasterised instead. Failed loads
 * are cached too, so a broken file is not read again until ClearRenderAssetCache.
 */
#include "engine/render/RenderAssets.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// loaded means the file was tried, not that it succeeded: after a failure it is true with a null
// texture and no sprites.
struct SpriteEntry {
    bool loaded = false;
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

std::map<std::string, SpriteEntry>& SpriteCache() {
    static std::map<std::string, SpriteEntry> cache;
    return cache;
}
std::map<std::string, std::shared_ptr<Font>>& FontCache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

// Writes out only on success, so a missing or malformed key leaves the caller's default in place.
bool Vec2Of(const json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    Vec2 v{(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (!v.IsFinite()) return false;
    out = v;
    return true;
}

// Accepts only an array of exactly n finite numbers; use out only when this returns true unless it
// was filled beforehand.
bool FloatsOf(const json& j, const char* key, float* out, size_t n) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Applies a side-car file to a freshly loaded image; returns the sprites it describes.
std::vector<std::shared_ptr<Sprite>> SpritesFromImage(const std::shared_ptr<Texture>& tex, const fs::path& sidecar,
                                                      const std::string& baseName, const std::string& where) {
    float ppu = Sprite::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
    std::vector<std::shared_ptr<Sprite>> out;
    std::string text;
    json doc;
    bool haveDoc = false;
    if (fs::exists(sidecar)) {
        if (!ReadFile(sidecar, text)) {
            Log::Error(where + ": cannot read " + sidecar.string());
        } else {
            // The false argument turns parse exceptions off; bad text comes back as a discarded
            // value, which is tested next.
            doc = json::parse(text, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) Log::Error(where + ": " + sidecar.filename().string() + " is not a JSON object; using defaults");
            else haveDoc = true;
        }
    }
    if (haveDoc) {
        auto p = doc.find("ppu");
        if (p != doc.end() && p->is_number() && p->get<float>() > 0 && std::isfinite(p->get<float>())) ppu = p->get<float>();
        Vec2Of(doc, "pivot", pivot);
        FloatsOf(doc, "border", border, 4);
        auto f = doc.find("filter");
        // Any string other than "bilinear" selects Point, while a missing key leaves the texture's
        // filter as it was.
        if (f != doc.end() && f->is_string())
            tex->SetFilterMode(f->get<std::string>() == "bilinear" ? FilterMode::Bilinear : FilterMode::Point);
        auto sheet = doc.find("sprites");
        if (sheet != doc.end() && sheet->is_array()) {
            for (size_t i = 0; i < sheet->size(); ++i) {
                const json& s = (*sheet)[i];
                float r[4];
                auto nameIt = s.is_object() ? s.find("name") : s.end();
                // A bad entry is logged and skipped, and the others still load. The tests run left
                // to right, so r is read only after FloatsOf has filled it.
                if (!s.is_object() || nameIt == s.end() || !nameIt->is_string() || !FloatsOf(s, "rect", r, 4) ||
                    r[2] <= 0 || r[3] <= 0) {
                    Log::Error(where + ": sheet entry " + std::to_string(i) + " needs a name and rect [x, y, w, h]");
                    continue;
                }
                // A sheet entry starts from the document's pivot and border and may override
                // either one for itself.
                Vec2 pv = pivot;
                Vec2Of(s, "pivot", pv);
                float b[4] = {border[0], border[1], border[2], border[3]};
                FloatsOf(s, "border", b, 4);
                auto sp = std::make_shared<Sprite>(tex, Rect{r[0], r[1], r[2], r[3]}, pv, ppu,
                                                   SpriteBorder{b[0], b[1], b[2], b[3]});
                sp->SetName(nameIt->get<std::string>());
                out.push_back(std::move(sp));
            }
            if (out.empty()) Log::Error(where + ": the sheet names no usable sprites");
        }
    }
    // Covers no side-car, an unreadable one and a sheet without usable entries: the whole image
    // becomes one sprite, so the result is never empty.
    if (out.empty()) {
        auto sp = std::make_shared<Sprite>(tex, Rect{0, 0, float(tex->width()), float(tex->height())}, pivot, ppu,
                                           SpriteBorder{border[0], border[1], border[2], border[3]});
        sp->SetName(baseName);
        out.push_back(std::move(sp));
    }
    return out;
}

// Loads (once) the file behind a resource path; the cache is keyed by the file, so the
// resource module's loaders and the direct calls share the same objects.
SpriteEntry& LoadFileEntry(const std::string& file, const std::string& path) {
    // References into a std::map stay valid when other entries are added, but not after the cache
    // is cleared, so callers use the entry at once and do not store it.
    SpriteEntry& e = SpriteCache()[file];
    if (e.loaded) return e;
    // Set before any reading, so each early return below leaves a remembered failure.
    e.loaded = true;
    const std::string baseName = fs::path(path).filename().string();
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        Log::Error("Cannot read " + file);
        return e;
    }
    const std::string vecExt = ".sprite.json";
    // The length test comes first because the subtraction would wrap around for a name shorter
    // than the extension.
    if (file.size() > vecExt.size() && file.compare(file.size() - vecExt.size(), vecExt.size(), vecExt) == 0) {
        auto sp = RasterizeVectorSprite(bytes, path);
        if (sp) {
            sp->SetName(baseName);
            sp->texture()->SetName(baseName);
            e.texture = sp->texture();
            e.sprites.push_back(sp);
        }
        return e;
    }
    // The 1 x 1 texture is only a start for LoadImage to fill; if decoding fails, the entry stays
    // empty.
    auto tex = Texture::Create(1, 1);
    if (!tex->LoadImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), file)) return e;
    tex->SetName(baseName);
    e.texture = tex;
    // The side-car name keeps the image extension: hero.png is described by hero.png.json.
    e.sprites = SpritesFromImage(tex, fs::path(file + ".json"), baseName, path);
    return e;
}

const std::vector<std::string>& ImageExtensions() {
    // The order is a priority for LoadEntry: with both hero.sprite.json and hero.png present, the
    // vector sprite wins.
    static const std::vector<std::string> ext = {".sprite.json", ".png", ".jpg", ".jpeg"};
    return ext;
}

// Missing files are remembered so each one is reported once.
SpriteEntry& LoadEntry(const std::string& path) {
    static SpriteEntry missing;
    static std::map<std::string, bool> reported;
    const fs::path base = fs::path(RenderResourceRoot()) / path;
    for (const std::string& ext : ImageExtensions()) {
        // The extension is appended, not substituted, so a dot in the name survives: "tiles.v2"
        // looks for "tiles.v2.png".
        std::string file = base.string() + ext;
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return LoadFileEntry(file, path);
    }
    if (!reported[path]) {
        reported[path] = true;
        Log::Error("Sprite not found: \"" + path + "\" (no .sprite.json, .png or .jpg under " + RenderResourceRoot() + ")");
    }
    // Emptied on each miss, because callers receive a mutable reference to this one shared entry.
    // The search itself runs every time, so a file added later is found.
    missing = {};
    return missing;
}

}  // namespace

std::string RenderResourceRoot() { return Resources::Root(); }

void RegisterRenderAssetLoaders() {
    Resources::RegisterLoader<Sprite>("sprite", ImageExtensions(), [](const std::string& file, const std::string& path) {
        auto& e = LoadFileEntry(file, path);
        // For a sheet this is the first usable sprite in side-car order; the others are reached by
        // name or through LoadAllSprites.
        return e.sprites.empty() ? nullptr : e.sprites.front();
    });
    Resources::RegisterLoader<Texture>("texture", ImageExtensions(), [](const std::string& file, const std::string& path) {
        return LoadFileEntry(file, path).texture;
    });
    Resources::RegisterLoader<Font>("font", {".ttf"}, [](const std::string& file, const std::string&) {
        return Font::Load(file);
    });
    // {"width": 256, "height": 256}: one shared render texture per resource path.
    Resources::RegisterLoader<RenderTexture>("render texture", {".rendertexture.json"},
                                             [](const std::string& file, const std::string& path) -> std::shared_ptr<RenderTexture> {
        std::string text;
        if (!ReadFile(file, text)) {
            Log::Error("Cannot read " + file);
            return nullptr;
        }
        json doc = json::parse(text, nullptr, false);
        float size[2];
        // Also handles text that did not parse, since doc is then not an object. The range is
        // tested before the cast to int: 0.5 is refused, and 300.7 becomes 300.
        auto num = [&](const char* key, float& out) {
            auto it = doc.is_object() ? doc.find(key) : doc.end();
            if (it == doc.end() || !it->is_number()) return false;
            out = it->get<float>();
            return std::isfinite(out) && out >= 1 && out <= 8192;
        };
        if (!num("width", size[0]) || !num("height", size[1])) {
            Log::Error(path + ": a render texture needs \"width\" and \"height\" between 1 and 8192");
            return nullptr;
        }
        return RenderTexture::Create(static_cast<int>(size[0]), static_cast<int>(size[1]));
    });
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) { return LoadEntry(path).texture; }

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    SpriteEntry& e = LoadEntry(path);
    return e.sprites.empty() ? nullptr : e.sprites.front();
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& spriteName) {
    SpriteEntry& e = LoadEntry(path);
    for (auto& s : e.sprites)
        if (s->name() == spriteName) return s;
    // Logged only when the sheet itself loaded; a missing file has been reported by LoadEntry
    // already.
    if (!e.sprites.empty()) Log::Error("Sprite sheet \"" + path + "\" has no sprite \"" + spriteName + "\"");
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& path) { return LoadEntry(path).sprites; }

std::shared_ptr<Font> LoadFont(const std::string& path) {
    // The key is the path as the caller wrote it, so "Title" and "Title.ttf" are separate entries
    // for one file.
    auto& cache = FontCache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    fs::path file = fs::path(path).is_absolute() ? fs::path(path) : fs::path(RenderResourceRoot()) / path;
    // Appends instead of replacing, so "Title.bold" becomes "Title.bold.ttf".
    if (file.extension() != ".ttf") file += ".ttf";
    std::shared_ptr<Font> font;
    if (!fs::exists(file)) Log::Error("Font not found: \"" + path + "\"");
    else font = Font::Load(file.string());
    // A null font is stored as well, so a missing font is searched for and logged once per
    // spelling.
    cache[path] = font;
    return font;
}

// Objects still held elsewhere live on through their shared_ptr; the next load reads the file
// again and makes new ones.
void ClearRenderAssetCache() {
    SpriteCache().clear();
    FontCache().clear();
}

}  // namespace engine
