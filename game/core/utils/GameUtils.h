#pragma once
// Shared operations used all over the game: the time-scale switch behind pause and slow
// motion, text resources, and small generic helpers (enumeration names, shuffling,
// delimited lists, grids).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/utils/Array2D.h"
#include "game/core/utils/IntPoint.h"
#include "game/core/utils/TextConvert.h"
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"

namespace engine {
class Collider2D;
class GameObject;
class RenderTexture;
class Sprite;
class Texture;
class Transform;
struct Collision2D;
enum class FilterMode;
enum class RigidbodyType2D;
enum class TextAnchor;
}  // namespace engine

namespace Tumblewick {

class GameUtils {
public:
    // Game clock scale; the physics step becomes 0.02 s x scale (0.02 s at scale 0, when no
    // steps run). The engine's audio pauses by itself while the scale is 0.
    static void SetTimeScale(float scale);

    // The text of the text resource at a resource path ("Data/Items"), or "" when there is none.
    static std::string LoadTextResource(std::string_view path);

    // The member whose name matches the text in any case, or whose number the text is.
    template <engine::NamedEnum T>
    static std::optional<T> ParseEnum(std::string_view text) {
        return engine::ParseEnum<T>(text);
    }

    // One of T's members, each with the same chance (the engine's shared random source).
    template <engine::NamedEnum T>
    static T RandomEnumValue() {
        const auto& values = engine::EnumValues<T>();
        return values[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
    }

    // Reorders the list in place: elements are drawn at random, one by one, into a new order.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::vector<T> drawn;
        drawn.reserve(list.size());
        while (!list.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(list.size()));
            drawn.push_back(std::move(list[static_cast<size_t>(index)]));
            list.erase(list.begin() + index);
        }
        for (auto& v : drawn) list.push_back(std::move(v));
    }

    // Empty text gives no elements; otherwise one element per piece between separators.
    // Nothing when a piece does not convert.
    template <typename T>
    static std::optional<std::vector<T>> SplitToArray(std::string_view text, char separator) {
        std::vector<T> out;
        if (text.empty()) return out;
        size_t start = 0;
        while (true) {
            const size_t end = text.find(separator, start);
            auto v = TextConvert::FromText<T>(text.substr(start, end == std::string_view::npos ? end : end - start));
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return out;
    }
    template <typename T>
    static std::optional<std::vector<T>> SplitToList(std::string_view text, char separator) {
        return SplitToArray<T>(text, separator);
    }

    // The elements' text forms with the separator between neighbours.
    template <typename T>
    static std::string JoinArray(const std::vector<T>& values, char separator) {
        std::string out;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += separator;
            out += TextConvert::ToText(values[i]);
        }
        return out;
    }
    template <typename T>
    static std::string JoinList(const std::vector<T>& values, char separator) {
        return JoinArray(values, separator);
    }

    // Grid to rows: row r, column c of the result is element (r, c).
    template <typename T>
    static std::vector<std::vector<T>> ToJagged(const Array2D<T>& grid) {
        std::vector<std::vector<T>> rows(static_cast<size_t>(grid.rows()));
        for (int r = 0; r < grid.rows(); ++r) {
            rows[static_cast<size_t>(r)].reserve(static_cast<size_t>(grid.columns()));
            for (int c = 0; c < grid.columns(); ++c) rows[static_cast<size_t>(r)].push_back(grid(r, c));
        }
        return rows;
    }
    // Rows to grid; the width is the first row's length. Cells missing from a shorter row
    // keep the default value, cells beyond the width are dropped.
    template <typename T>
    static Array2D<T> ToRect(const std::vector<std::vector<T>>& rows) {
        const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        Array2D<T> grid(static_cast<int>(rows.size()), width);
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.columns() && c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
                grid(r, c) = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
        return grid;
    }

    // --- sprites, textures, geometry, grids, physics and touches (GameUtilsScene.cpp) ---
    // Joins a sheet path and a sprite name in a LoadSprite path: "UI/flags,flags_red".
    static constexpr char kSheetMarker = ',';
    // None for an empty path; a path with the sheet marker names a sprite of a sheet (split
    // at the first marker); any other path the single sprite there.
    static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view path);
    // The first sprite of the sheet with that name, or none.
    static std::shared_ptr<engine::Sprite> LoadSpriteFromSheet(std::string_view sheetPath, std::string_view spriteName);
    // The whole texture, pivot at the centre, 100 pixels per unit unless given.
    static std::shared_ptr<engine::Sprite> SpriteFromTexture(std::shared_ptr<engine::Texture> texture);
    static std::shared_ptr<engine::Sprite> SpriteFromTextureWithPpu(std::shared_ptr<engine::Texture> texture,
                                                                    float pixelsPerUnit);
    static std::shared_ptr<engine::Sprite> SpriteFromTextureWithPivot(std::shared_ptr<engine::Texture> texture,
                                                                      engine::Vec2 pivot);
    // A centred sprite over a point-filtered texture decoded from PNG or JPEG bytes; none
    // (logged) when the bytes are not a picture.
    static std::shared_ptr<engine::Sprite> SpriteFromBytes(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<engine::Sprite> SpriteFromBytesSized(const std::vector<uint8_t>& bytes, int width,
                                                                int height);
    // A new point-filtered texture with the pixels of the sprite's rectangle.
    static std::shared_ptr<engine::Texture> TextureFromSprite(const engine::Sprite& sprite);
    // A new texture with the render target's pixels; none when they cannot be read.
    static std::shared_ptr<engine::Texture> RenderTextureToTexture(const engine::RenderTexture& target);
    // Scales the texture's picture to width x height (nearest texel) and sets its filter. The
    // engine keeps no mipmaps, so withMipmaps changes nothing. A size below 1 is logged and
    // leaves the texture as it was.
    static void ResizeTexture(engine::Texture& texture, int width, int height, bool withMipmaps,
                              engine::FilterMode filterMode);
    static constexpr const char* kResizeTextureError = "ResizeTexture could not resize the texture ";

    // A copy of base with block blended over it (by the block's alpha) at one of nine anchors.
    static std::shared_ptr<engine::Texture> OverlayTexture(const engine::Texture& baseTexture,
                                                           const engine::Texture& blockTexture,
                                                           engine::TextAnchor anchor);
    // One-colour silhouette: every texel with alpha above 0 becomes colour, the rest clear.
    static std::shared_ptr<engine::Sprite> TintSprite(const engine::Sprite& sprite, engine::Color color,
                                                      float pixelsPerUnit);
    // The sprite's texture scaled up by factor, its opaque texels showing the pattern.
    static std::shared_ptr<engine::Sprite> FillSpriteWithTexture(const engine::Sprite& sprite,
                                                                 const engine::Texture& pattern, int factor,
                                                                 float pixelsPerUnit);
    // Whether one of the eight neighbours (GameConst::IndexsAroundTile) inside the grid is
    // not fully transparent.
    static bool HasOpaqueNeighbour(int x, int y, int width, int height, const engine::Texture& texture);

    // Whole turns removed, then brought into [min, min + 360].
    static float WrapAngleFrom(float angle, float min);
    // Whole turns removed, then brought up past min or down past max by one turn.
    static float WrapAngleInRange(float angle, float min, float max);
    static bool IsInGrid(int x, int y, int width, int height);
    static IntPoint ClampToGrid(int x, int y, int width, int height);
    // A box around the object's position grown over every active renderer in its tree.
    static engine::Bounds GetRendererBounds(const engine::GameObject* object);
    // The outer collider's box holds both corners of the inner collider's box.
    static bool IsColliderInside(const engine::Collider2D& inner, const engine::Collider2D& outer);
    static void SetBodyTypeInChildren(engine::Transform* transform, engine::RigidbodyType2D bodyType);
    // Sum over the contacts of normal x normal impulse + (normal.y, -normal.x) x tangent impulse.
    static engine::Vec2 GetCollisionImpulse(const engine::Collision2D& collision);
    static float ComponentProduct(engine::Vec3 v);
    // "(1.5,2,-3)": the brackets dropped, the first three parts read as decimal numbers. A
    // missing or unreadable part reads as 0 (logged).
    static engine::Vec3 ParseVector3(std::string_view text);
    static std::vector<engine::Vec3> ParseVector3Array(std::string_view text, char separator);
    static std::vector<engine::Vec3> ParseVector3List(std::string_view text, char separator);

    // The first touch (or the touch at index) is not over an element of the interface.
    static bool IsFirstTouchOffUI();
    static bool IsTouchOffUI(int touchIndex);
    // A touch size in pixels that follows the screen's density.
    static float GetDpiScaledSize();
};

}  // namespace Tumblewick
