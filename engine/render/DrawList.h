#pragma once
// The per-frame list of things to draw. Renderer components add textured quads and triangle
// geometry to the world list; each camera then draws the entries its culling mask accepts,
// sorted by sorting layer, sorting order and creation order. Overlay passes (the UI) fill
// screen lists, drawn in submission order after every camera.
#include <cstdint>
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/serial/Enum.h"

namespace engine {

class Texture;
class Sprite;

enum class BlendMode : uint8_t { Alpha, Additive };
TW_DESCRIBE_ENUM(BlendMode, Alpha, Additive)

// One corner of a triangle. uv is normalised over the whole texture with (0, 0) at its
// lower-left corner; it is ignored for untextured geometry.
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// How an entry is ordered, filtered and composed.
struct DrawState {
    int sortingLayer = 1;    // index in SortingLayers ("Default")
    int sortingOrder = 0;
    uint64_t serial = 0;     // creation order of the submitting object (ties)
    int objectLayer = 0;     // 0-31, tested against the camera's culling mask
    BlendMode blend = BlendMode::Alpha;
    // Screen lists only: draw inside this rectangle (pixels, origin bottom-left).
    bool clip = false;
    Rect clipRect;
};

// A textured (or, without a texture, solid) rectangle mapped through an affine transform.
struct QuadDraw {
    const Texture* texture = nullptr;  // must stay alive until the frame is drawn
    Rect source;       // texels on the texture, origin at its lower-left corner
    Rect local;        // the rectangle in the transform's space (the quad's corners)
    Affine2 transform; // local -> world (world lists) or -> screen pixels (screen lists)
    Color color = Color::White();
};

class DrawList {
public:
    enum class Space { World, Screen };
    explicit DrawList(Space space = Space::World) : space_(space) {}

    Space space() const { return space_; }
    void Clear();
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }

    void AddQuad(const DrawState& state, const QuadDraw& quad);
    // A whole sprite with its pivot at the transform's origin, at the sprite's own size.
    void AddSprite(const DrawState& state, const Sprite& sprite, const Affine2& transform,
                   Color color = Color::White());
    // A nine-slice of the sprite over rect (in the transform's space): the borders keep
    // unitsPerTexel per texel (shrunk evenly when they do not fit), the middle stretches, or
    // repeats from the lower-left corner when tiled (whole sprite when it has no borders).
    // UI images pass 1 canvas unit per texel x (100 / the sprite's pixels per unit).
    void AddSlicedSprite(const DrawState& state, const Sprite& sprite, Rect rect, const Affine2& transform,
                         Color color, float unitsPerTexel, bool tiled = false);
    // Triangles: every three indices make one (indices empty = every three vertices).
    // Positions are in world units (world lists) or pixels (screen lists).
    void AddGeometry(const DrawState& state, const Texture* texture, const Vertex* vertices, size_t vertexCount,
                     const int* indices = nullptr, size_t indexCount = 0);
    void AddGeometry(const DrawState& state, const Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices = {}) {
        AddGeometry(state, texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    }
    // Untextured helpers.
    void AddRect(const DrawState& state, Rect rect, Color color, const Affine2& transform = {});

    // --- engine side ---
    struct Entry {
        DrawState state;
        uint32_t submission = 0;
        bool isQuad = true;
        QuadDraw quad;
        const Texture* texture = nullptr;  // geometry
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Entry indices sorted by layer, order, serial and submission (world lists).
    void SortedOrder(std::vector<uint32_t>& out) const;

private:
    Space space_;
    std::vector<Entry> entries_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
