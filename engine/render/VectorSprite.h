#pragma once
// Vector sprites: ".sprite.json" shape lists rasterised with anti-aliasing at load.
//
// Format (coordinates in world units around the sprite's pivot, y up; colours "#rrggbb" or
// "#rrggbbaa"; widths in world units):
//   { "ppu": 100, "bounds": [xMin, yMin, xMax, yMax] (optional, else fitted to the shapes),
//     "shapes": [
//       { "type": "rect", "x": -0.25, "y": -0.25, "w": 0.5, "h": 0.5, "fill": "#a0673a",
//         "stroke": "#2b2d42", "strokeWidth": 0.02 },
//       { "type": "roundRect", "x", "y", "w", "h", "radius": 0.05, ... },
//       { "type": "circle", "cx", "cy", "r" }, { "type": "ellipse", "cx", "cy", "rx", "ry", "rotation" },
//       { "type": "polygon", "points": [[x, y], ...] },
//       { "type": "line", "points": [[x, y], ...], "width": 0.02, "stroke": "#7a4a26" } ],
//   }
// A shape with "clip": true is painted only inside the fill of the latest shape without it
// (bands and grain inside a body); that body's stroke is painted after its clipped shapes.
// Optional "opacity" (0-1) scales a shape's fill and stroke. "gradient": {"from", "to",
// "start": [x, y], "end": [x, y]} fills with a linear gradient (default: the shape's top to bottom).
//
// Sprite files may come from anywhere, so the rasteriser keeps to the limits below. A file
// beyond them is refused (or the offending shape skipped) with a log line naming the file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Texture;

namespace VectorSpriteLimits {
// Canvas pixels on each side.
constexpr int kMaxSide = 4096;
// Entries in "shapes"; a longer list refuses the file.
constexpr int kMaxShapes = 1024;
// Points of one polygon or line; a longer list skips the shape.
constexpr int kMaxPoints = 4096;
// Every position, size, radius, stroke width, rotation (degrees), gradient point and bound lies
// within plus or minus this many world units; a shape with a number beyond it is skipped, and
// bounds beyond it refuse the file.
constexpr float kMaxCoordinate = 10000.0f;
// The whole sprite's estimated pixel steps: every full-canvas pass (mask, paint), every pixel
// a stroke segment looks at, and every sub-scanline edge test of a fill. Above it the file is
// refused before any drawing starts; the largest shipped sprite needs about 12 million.
constexpr int64_t kMaxWork = int64_t(1) << 27;
}  // namespace VectorSpriteLimits

// A coverage rasteriser for filled paths (non-zero winding) and strokes, into a float mask.
class CoverageMask {
public:
    CoverageMask(int width, int height) : width_(width), height_(height), values_(size_t(width) * height, 0.0f) {}
    int width() const { return width_; }
    int height() const { return height_; }
    float At(int x, int y) const { return values_[size_t(y) * width_ + x]; }
    float& At(int x, int y) { return values_[size_t(y) * width_ + x]; }
    // Fills closed contours (pixel coordinates, y up) with 16 sub-scanlines per pixel row and
    // exact horizontal coverage. Non-finite points are skipped; points further than 1e8 pixels
    // out are pulled in to that distance.
    void FillPath(const std::vector<std::vector<Vec2>>& contours);
    // Strokes a polyline (closed or open, round joins and caps) of the given width in pixels.
    // Segments with a non-finite end are skipped.
    void StrokePath(const std::vector<Vec2>& points, bool closed, float width);

private:
    int width_, height_;
    std::vector<float> values_;
};

// Parses and rasterises a .sprite.json text. Null with a log line (naming sourceName) when
// the text is not a valid shape list.
std::shared_ptr<Sprite> RasterizeVectorSprite(const std::string& jsonText, const std::string& sourceName = "");

}  // namespace engine
