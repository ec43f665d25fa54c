// The parts of GameUtils that work on engine objects: sprites and textures, geometry, grids,
// physics bodies and touches.
#include <algorithm>
#include <cmath>
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextTexture.h"
#include "engine/render/Texture.h"
#include "engine/serial/Number.h"
#include "engine/ui/EventSystem.h"

namespace Tumblewick {
namespace {

// Whole turns of an angle, as the angle's integer part divided by 360 towards zero.
float WithoutWholeTurns(float angle) {
    // Infinity and NaN go back unchanged, and the comparisons and additions in the two wrapping
    // methods leave them so too.
    if (!std::isfinite(angle)) return angle;
    // The work is done in double so that the subtraction loses no float precision at ordinary
    // sizes. For -725.5 the integer part is -725 and the turns are -2, which leaves -5.5: the sign
    // of the angle is kept, so callers still have to shift the result into their range.
    const double whole = std::trunc(static_cast<double>(angle));
    const double turns = std::trunc(whole / 360.0);
    return static_cast<float>(static_cast<double>(angle) - turns * 360.0);
}

std::shared_ptr<engine::Sprite> DecodeIntoTexture(std::shared_ptr<engine::Texture> texture,
                                                  const std::vector<uint8_t>& bytes) {
    // The empty check comes first, so the decoder is not handed the data pointer of an empty
    // vector. Both failures end in the same warning and a null sprite, which callers pass on.
    if (bytes.empty() || !texture->LoadImage(bytes.data(), bytes.size(), "picture bytes")) {
        engine::Log::Warning("SpriteFromBytes: the bytes are not a PNG or JPEG picture");
        return nullptr;
    }
    texture->SetFilterMode(engine::FilterMode::Point);
    return engine::SpriteFromTexture(std::move(texture));
}

}  // namespace

// An empty path gives null without asking the engine. A path with a marker is split at the first
// one: the part before it names the sheet, and the part after that single character names the
// sprite.
std::shared_ptr<engine::Sprite> GameUtils::LoadSprite(std::string_view path) {
    if (path.empty()) return nullptr;
    const size_t marker = path.find(kSheetMarker);
    if (marker != std::string_view::npos) return LoadSpriteFromSheet(path.substr(0, marker), path.substr(marker + 1));
    return engine::LoadSprite(std::string(path));
}

// Goes through all sprites of the sheet on each call and returns the first whose name matches
// exactly, so of two sprites with equal names only the earlier can be reached. Null entries are
// skipped, and no match gives null.
std::shared_ptr<engine::Sprite> GameUtils::LoadSpriteFromSheet(std::string_view sheetPath, std::string_view spriteName) {
    for (const auto& sprite : engine::LoadAllSprites(std::string(sheetPath)))
        if (sprite && sprite->name() == spriteName) return sprite;
    return nullptr;
}

std::shared_ptr<engine::Sprite> GameUtils::SpriteFromTexture(std::shared_ptr<engine::Texture> texture) {
    return engine::SpriteFromTexture(std::move(texture));
}

std::shared_ptr<engine::Sprite> GameUtils::SpriteFromTextureWithPpu(std::shared_ptr<engine::Texture> texture,
                                                                    float pixelsPerUnit) {
    return engine::SpriteFromTextureWithPpu(std::move(texture), pixelsPerUnit);
}

std::shared_ptr<engine::Sprite> GameUtils::SpriteFromTextureWithPivot(std::shared_ptr<engine::Texture> texture,
                                                                      engine::Vec2 pivot) {
    return engine::SpriteFromTexture(std::move(texture), {}, pivot);
}

std::shared_ptr<engine::Sprite> GameUtils::SpriteFromBytes(const std::vector<uint8_t>& bytes) {
    auto texture = engine::Texture::Create(1, 1);
    texture->SetFilterMode(engine::FilterMode::Point);
    return DecodeIntoTexture(std::move(texture), bytes);
}

// Differs from SpriteFromBytes only in the size the texture has before decoding; the decoding, the
// warning and the null result are shared.
std::shared_ptr<engine::Sprite> GameUtils::SpriteFromBytesSized(const std::vector<uint8_t>& bytes, int width,
                                                                int height) {
    auto texture = engine::Texture::Create(width, height);
    texture->SetFilterMode(engine::FilterMode::Point);
    return DecodeIntoTexture(std::move(texture), bytes);
}

// Copies just the sprite's rectangle out of its texture, so a sprite cut from a sheet does not
// bring its neighbours along.
std::shared_ptr<engine::Texture> GameUtils::TextureFromSprite(const engine::Sprite& sprite) {
    const engine::Rect r = sprite.rect();
    // Sizes are cut to whole pixels but never fall below 1: a rectangle of 0.6 by 12.9 gives a
    // texture of 1 by 12. TintSprite relies on this when it divides by the size.
    const int width = std::max(1, static_cast<int>(r.width));
    const int height = std::max(1, static_cast<int>(r.height));
    auto texture = engine::Texture::Create(width, height);
    texture->SetFilterMode(engine::FilterMode::Point);
    if (sprite.texture())
        texture->SetPixels(sprite.texture()->GetPixels(static_cast<int>(r.x), static_cast<int>(r.y), width, height));
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> GameUtils::RenderTextureToTexture(const engine::RenderTexture& target) {
    auto texture = engine::Texture::Create(target.width(), target.height());
    if (!target.ReadPixels(*texture)) return nullptr;
    return texture;
}

void GameUtils::ResizeTexture(engine::Texture& texture, int width, int height, bool, engine::FilterMode filterMode) {
    // A size below 1 is logged and the texture keeps its pixels and its filter mode.
    if (width < 1 || height < 1) {
        engine::Log::Error(std::string(kResizeTextureError) + texture.name());
        return;
    }
    engine::ResizeTexture(texture, width, height);
    texture.SetFilterMode(filterMode);
    texture.Apply();
}

// Works on a clone, so neither input changes. The anchor fixes the block's lower left corner
// inside the base, then each block pixel is blended over the pixel beneath it.
std::shared_ptr<engine::Texture> GameUtils::OverlayTexture(const engine::Texture& baseTexture,
                                                           const engine::Texture& blockTexture,
                                                           engine::TextAnchor anchor) {
    std::shared_ptr<engine::Texture> result = baseTexture.Clone();
    const int W = baseTexture.width(), H = baseTexture.height();
    const int w = blockTexture.width(), h = blockTexture.height();
    int x = 0, y = 0;
    switch (anchor) {
        case engine::TextAnchor::UpperLeft: case engine::TextAnchor::MiddleLeft: case engine::TextAnchor::LowerLeft:
            x = 0;
            break;
        case engine::TextAnchor::UpperCenter: case engine::TextAnchor::MiddleCenter: case engine::TextAnchor::LowerCenter:
            // Both halves are rounded down separately: widths 5 and 2 give 2 - 1 = 1. A block
            // wider than the base gives a negative offset, as 4 and 10 give -3, so it sticks out
            // on both sides.
            x = W / 2 - w / 2;
            break;
        default:
            x = W - w;
            break;
    }
    switch (anchor) {
        case engine::TextAnchor::LowerLeft: case engine::TextAnchor::LowerCenter: case engine::TextAnchor::LowerRight:
            // Row 0 is the bottom row, so the lower anchors start at 0 and the upper ones at H -
            // h.
            y = 0;
            break;
        case engine::TextAnchor::MiddleLeft: case engine::TextAnchor::MiddleCenter: case engine::TextAnchor::MiddleRight:
            y = H / 2 - h / 2;
            break;
        default:
            y = H - h;
            break;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int tx = x + i, ty = y + j;
            // Block pixels that fall outside the base are dropped, which is what makes negative
            // offsets and oversized blocks work.
            if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
            const engine::Color top = blockTexture.GetPixelColor(i, j);
            const engine::Color under = result->GetPixelColor(tx, ty);
            const float a = top.a;
            // Alpha is interpolated like the colours: a block pixel of alpha 0.5 over an opaque
            // one gives 1 + (0.5 - 1) * 0.5 = 0.75. A block pixel of alpha 0 leaves the base as it
            // was.
            result->SetPixel(tx, ty, engine::Color{under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a,
                                                   under.b + (top.b - under.b) * a, under.a + (top.a - under.a) * a});
        }
    result->Apply();
    return result;
}

// Makes a flat silhouette: the sprite serves only as a mask, and its own colours are lost.
std::shared_ptr<engine::Sprite> GameUtils::TintSprite(const engine::Sprite& sprite, engine::Color color,
                                                      float pixelsPerUnit) {
    std::shared_ptr<engine::Texture> source = TextureFromSprite(sprite);
    auto tinted = engine::Texture::Create(source->width(), source->height());
    tinted->SetFilterMode(engine::FilterMode::Point);
    const engine::Rgba8 on = color.ToRgba8();
    const engine::Rgba8 off{0, 0, 0, 0};
    const std::vector<engine::Rgba8>& pixels = source->GetPixels();
    std::vector<engine::Rgba8> out(pixels.size());
    // Even the faintest pixel counts as covered and takes the full colour, with that colour's
    // alpha, so soft edges become hard.
    for (size_t i = 0; i < pixels.size(); ++i) out[i] = pixels[i].a > 0 ? on : off;
    tinted->SetPixels(out);
    tinted->Apply();
    // The pivot is divided by the size because the engine call takes it as a fraction: 16 pixels
    // in a width of 64 become 0.25.
    const engine::Vec2 pivot{sprite.pivot().x / static_cast<float>(source->width()),
                             sprite.pivot().y / static_cast<float>(source->height())};
    return engine::SpriteFromTextureWithPpu(tinted, pixelsPerUnit, pivot);
}

// Enlarges the sprite's texture by a whole factor and shows the pattern wherever the source is not
// fully transparent.
std::shared_ptr<engine::Sprite> GameUtils::FillSpriteWithTexture(const engine::Sprite& sprite,
                                                                 const engine::Texture& pattern, int factor,
                                                                 float pixelsPerUnit) {
    if (!sprite.texture() || factor < 1) {
        engine::Log::Warning("FillSpriteWithTexture needs a sprite with a texture and a factor of at least 1");
        return nullptr;
    }
    const engine::Texture& source = *sprite.texture();
    const int W = source.width(), H = source.height();
    auto filled = engine::Texture::Create(factor * W, factor * H);
    filled->SetFilterMode(engine::FilterMode::Point);
    const engine::Rgba8 clear{0, 0, 0, 0};
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            const bool opaque = source.GetPixel(i, j).a > 0;
            for (int c = 0; c < factor; ++c)
                for (int k = 0; k < factor; ++k) {
                    // Each source pixel becomes a square of factor by factor pixels: with factor
                    // 3, pixel (2, 1) covers x 6 to 8 and y 3 to 5. The pattern is read at these
                    // enlarged coordinates, so it is not scaled along with the shape.
                    const int px = factor * i + c, py = factor * j + k;
                    filled->SetPixel(px, py, opaque ? pattern.GetPixel(px, py) : clear);
                }
        }
    filled->Apply();
    const engine::Vec2 pivot{sprite.pivot().x / static_cast<float>(W), sprite.pivot().y / static_cast<float>(H)};
    return engine::SpriteFromTextureWithPpu(filled, pixelsPerUnit, pivot);
}

bool GameUtils::HasOpaqueNeighbour(int x, int y, int width, int height, const engine::Texture& texture) {
    for (const IntPoint& d : GameConst::IndexsAroundTile) {
        const int nx = x + d.x, ny = y + d.y;
        // The grid test must come before the pixel read. Neighbours beyond the edge count as
        // transparent, and the limits are the width and height passed in, not the texture's own
        // size.
        if (IsInGrid(nx, ny, width, height) && texture.GetPixel(nx, ny).a > 0) return true;
    }
    return false;
}

// Brings an angle into min to min + 360. One correction each way is enough for a min between -360
// and 0, since the reduced angle lies within one turn of zero. With min -180, 560 reduces to 200
// and then becomes -160. Both ends are kept: -180 and 180 stay as they are.
float GameUtils::WrapAngleFrom(float angle, float min) {
    float a = WithoutWholeTurns(angle);
    if (a < min) a += 360;
    if (a > min + 360) a -= 360;
    return a;
}

// Shifts by whole turns only and does not clamp. With a range of -45 to 45, 350 becomes -10, but
// 100 has no equivalent inside the range and comes out as -260.
float GameUtils::WrapAngleInRange(float angle, float min, float max) {
    float a = WithoutWholeTurns(angle);
    if (a < min) a += 360;
    if (a > max) a -= 360;
    return a;
}

// The upper limits are exclusive, so a grid with a width or height of 0 contains no cell.
bool GameUtils::IsInGrid(int x, int y, int width, int height) { return x >= 0 && x < width && y >= 0 && y < height; }

IntPoint GameUtils::ClampToGrid(int x, int y, int width, int height) {
    // The inner maximum keeps the upper limit from dropping below 0, which std::clamp does not
    // allow. An empty grid therefore gives cell (0, 0), although IsInGrid rejects it.
    return IntPoint{std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1))};
}

engine::Bounds GameUtils::GetRendererBounds(const engine::GameObject* object) {
    engine::Bounds bounds;
    if (!object) return bounds;
    const engine::Vec2 centre = object->transform()->position();
    // The box starts as a point at the object's position and only grows. Without an active
    // renderer it stays that point, and otherwise it still includes the position, even if every
    // renderer lies to one side.
    bounds.min = bounds.max = centre;
    for (engine::Renderer* r : object->GetComponentsInChildren<engine::Renderer>(false))
        if (r->isActiveAndEnabled()) bounds.Encapsulate(r->GetRendererBounds());
    return bounds;
}

// Compares the bounding boxes by two opposite corners, not the true outlines: a shape may pass
// although it crosses the edge of a round outer collider.
bool GameUtils::IsColliderInside(const engine::Collider2D& inner, const engine::Collider2D& outer) {
    const engine::Bounds in = inner.bounds();
    const engine::Bounds out = outer.bounds();
    return out.Contains(in.min) && out.Contains(in.max);
}

void GameUtils::SetBodyTypeInChildren(engine::Transform* transform, engine::RigidbodyType2D bodyType) {
    if (!transform) return;
    for (engine::Rigidbody2D* body : transform->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(false))
        body->SetBodyType(bodyType);
}

engine::Vec2 GameUtils::GetCollisionImpulse(const engine::Collision2D& collision) {
    engine::Vec2 impulse{0, 0};
    // The reported count is limited to the size of the contact array, so the index below stays
    // within it.
    const int count = std::clamp(collision.contactCount, 0, engine::Collision2D::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const engine::ContactPoint2D& c = collision.contacts[static_cast<size_t>(i)];
        // The tangent is the normal turned a quarter clockwise. A normal of (0, 1) with a normal
        // impulse of 3 and a tangent impulse of 2 adds (2, 3).
        impulse = impulse + c.normal * c.normalImpulse + engine::Vec2{c.normal.y, -c.normal.x} * c.tangentImpulse;
    }
    return impulse;
}

float GameUtils::ComponentProduct(engine::Vec3 v) { return v.x * v.y * v.z; }

// Never fails outright: each component that is missing or unreadable stays 0 and one warning is
// logged for the whole text. "(1,2)" gives (1, 2, 0).
engine::Vec3 GameUtils::ParseVector3(std::string_view text) {
    std::vector<std::string_view> pieces;
    if (text.size() >= 2) {
        // The first and last characters are dropped without a look at what they are, so the text
        // must come with its brackets: a bare "1,2,3" would lose its 1 and its 3.
        std::string_view inner = text.substr(1, text.size() - 2);
        while (true) {
            const size_t comma = inner.find(',');
            pieces.push_back(inner.substr(0, comma));
            if (comma == std::string_view::npos) break;
            inner = inner.substr(comma + 1);
        }
    }
    float parts[3] = {0, 0, 0};
    bool complete = true;
    // Only the first three pieces are read; further ones are ignored without a warning.
    for (size_t i = 0; i < 3; ++i) {
        std::optional<float> value = i < pieces.size() ? engine::ParseFloat(pieces[i]) : std::nullopt;
        if (value) parts[i] = *value;
        else complete = false;
    }
    if (!complete) engine::Log::Warning("ParseVector3: \"" + std::string(text) + "\" is not a vector like (1,2,3)");
    return engine::Vec3{parts[0], parts[1], parts[2]};
}

// The separator must not occur inside a vector, so a comma will not do.
std::vector<engine::Vec3> GameUtils::ParseVector3Array(std::string_view text, char separator) {
    std::vector<engine::Vec3> out;
    size_t start = 0;
    // The end position itself is allowed, so a trailing separator yields one more, empty piece.
    // Empty text likewise gives one zero vector with a warning, not an empty list.
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        out.push_back(ParseVector3(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::vector<engine::Vec3> GameUtils::ParseVector3List(std::string_view text, char separator) {
    return ParseVector3Array(text, separator);
}

bool GameUtils::IsFirstTouchOffUI() { return IsTouchOffUI(0); }

bool GameUtils::IsTouchOffUI(int touchIndex) {
    // An index without a touch counts as off the interface, so true does not prove that a touch
    // exists.
    if (touchIndex < 0 || touchIndex >= engine::Input::touchCount()) return true;
    // The event system is asked by finger id, which need not equal the touch's index.
    return !engine::EventSystem::IsPointerOverUI(engine::Input::GetTouch(touchIndex).fingerId);
}

float GameUtils::GetDpiScaledSize() {
    const float scale = engine::Screen::dpi() / 160.0f;
    // Written as a negation so that NaN is caught along with 0 and negative values, before the
    // division below.
    if (!(scale > 0)) return 32;
    const float height = static_cast<float>(engine::Screen::height()) / scale;
    // The limits are exclusive: exactly 720 gets 50. At 320 dpi and 1920 pixels the scale is 2 and
    // the height 960, so the result is 2 * 92 = 184.
    const float base = height > 920 ? 92.0f : height > 720 ? 62.0f : height > 400 ? 50.0f : 32.0f;
    return scale * base;
}

}  // namespace Tumblewick
