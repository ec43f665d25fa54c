#pragma once
// Triangle rasteriser of the software backend: exact fixed-point edges with a top-left fill
// rule (shared quad edges are drawn once), point-sampled textures, vertex colours and the
// alpha / additive blends of the window renderer.
#include <cstdint>
#include <vector>
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RasterTarget {
    Rgba8* pixels = nullptr;  // rows from the top
    int width = 0, height = 0;
};

struct RasterTexture {
    const Rgba8* pixels = nullptr;  // rows from the bottom
    int width = 0, height = 0;
};

struct RasterClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // rows from the top, half-open
};

class SoftwareRasterizer {
public:
    // Vertex positions are in target pixels, origin bottom-left, y up.
    static void DrawTriangle(const RasterTarget& target, const RasterTexture* texture, const Vertex& a,
                             const Vertex& b, const Vertex& c, BlendMode blend, const RasterClip& clip);
    static void Clear(const RasterTarget& target, Rgba8 color);
    // Clip rectangle (pixels, origin bottom-left) to a row-space clip inside the target.
    static RasterClip ClipFor(const RasterTarget& target, const Rect* clip);
};

}  // namespace engine
