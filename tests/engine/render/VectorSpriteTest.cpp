// The vector sprite rasteriser: coverage and anti-aliasing, strokes, clipping, gradients,
// placement of the pivot and the handling of bad shape lists.
#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/VectorSprite.h"
#include <cmath>
#include <functional>
#include <limits>

using namespace engine;
using rtest::Hex;

namespace {
// Adds up alpha as fractions of a pixel, which gives the painted area in pixels: a full texel adds
// 1 and a half-covered edge texel about 0.5.
float AlphaSum(const Texture& t) {
    double s = 0;
    for (auto p : t.GetPixels()) s += p.a / 255.0;
    return float(s);
}
// extra goes in front of the "shapes" key, so it has to bring its own trailing comma, as the
// "bounds" strings below do.
std::shared_ptr<Sprite> Raster(const std::string& shapes, const std::string& extra = "") {
    return RasterizeVectorSprite("{" + extra + "\"shapes\": [" + shapes + "]}", "test");
}
}  // namespace

TEST(VectorSprite, FilledAreasMatchTheShapes) {
    const float pi = 3.14159265f;
    // The files give no "ppu", so the default of 100 pixels per unit turns 0.4 x 0.2 into 40 x 20.
    // The round rect loses what four corner squares of side 10 have outside a circle of radius 10,
    // (4 - pi) * 100 or about 86. The concave polygon is a 40 x 40 square less a notch 40 wide and
    // 30 deep, 1600 - 600 = 1000.
    struct Case { const char* name; std::string json; float areaPx; } cases[] = {
        {"rect", R"({"type":"rect","x":-0.2,"y":-0.1,"w":0.4,"h":0.2,"fill":"#ffffff"})", 40 * 20},
        {"round rect", R"({"type":"roundRect","x":-0.2,"y":-0.2,"w":0.4,"h":0.4,"radius":0.1,"fill":"#ffffff"})",
         40 * 40 - (4 - pi) * 100},
        {"circle", R"({"type":"circle","cx":0,"cy":0,"r":0.15,"fill":"#ffffff"})", pi * 15 * 15},
        {"ellipse", R"({"type":"ellipse","cx":0.1,"cy":0,"rx":0.2,"ry":0.05,"rotation":30,"fill":"#ffffff"})", pi * 20 * 5},
        {"triangle", R"({"type":"polygon","points":[[0,0],[0.3,0],[0,0.2]],"fill":"#ffffff"})", 30 * 20 / 2.0f},
        {"concave", R"({"type":"polygon","points":[[0,0],[0.4,0],[0.4,0.4],[0.2,0.1],[0,0.4]],"fill":"#ffffff"})",
         0.4f * 0.4f * 10000 - 0.5f * 40 * 30},
    };
    for (const Case& c : cases) {
        auto sp = Raster(c.json);
        ASSERT_TRUE(sp) << c.name;
        // Edge pixels are approximations, so 1 percent is allowed: the 800 pixel rectangle may be
        // off by 8.
        EXPECT_NEAR(AlphaSum(*sp->texture()), c.areaPx, c.areaPx * 0.01f) << c.name;
        EXPECT_EQ(sp->pixelsPerUnit(), 100.0f);
    }
}

TEST(VectorSprite, EdgesAreAntiAliasedAndInteriorsSolid) {
    // Left edge half-way through a pixel column.
    auto sp = Raster(R"({"type":"rect","x":-0.195,"y":-0.1,"w":0.39,"h":0.2,"fill":"#ff0000"})", R"("bounds":[-0.25,-0.15,0.25,0.15],)");
    ASSERT_TRUE(sp);
    const Texture& t = *sp->texture();
    // The bounds span 0.5 x 0.3 units, which at 100 pixels per unit is 50 x 30. The left edge is
    // (-0.195 + 0.25) * 100 = 5.5 pixels from the canvas side, which is why column 5 is the
    // half-covered one.
    ASSERT_EQ(t.width(), 50);
    ASSERT_EQ(t.height(), 30);
    EXPECT_EQ(t.GetPixel(25, 15), Hex("#ff0000"));
    EXPECT_NEAR(t.GetPixel(5, 15).a, 128, 3);  // x 5 is half covered
    EXPECT_EQ(t.GetPixel(5, 15).r, 255);       // straight alpha: the colour stays pure
    EXPECT_EQ(t.GetPixel(4, 15).a, 0);
    // The bottom edge is at (-0.1 + 0.15) * 100 = 5, right on a pixel border, so row 4 is empty
    // and row 5 full with nothing in between.
    EXPECT_EQ(t.GetPixel(25, 4).a, 0);
    EXPECT_EQ(t.GetPixel(25, 5).a, 255);
    // The pivot is the shape origin: bounds start at -0.25, -0.15.
    EXPECT_NEAR(sp->pivot().x, 25, 1e-4f);
    // The pivot is in pixels from the lower-left corner of the canvas: 0.15 * 100 = 15 here and
    // 0.25 * 100 = 25 for x.
    EXPECT_NEAR(sp->pivot().y, 15, 1e-4f);
}

// The second rectangle is much wider than the canvas and marked "clip", so it may show only within
// the box before it. The box's stroke has to come after that band, or the band would hide the
// inner half of the outline.
TEST(VectorSprite, StrokeIsCentredOnTheOutlineAndDrawnOverClippedShapes) {
    auto sp = Raster(R"({"type":"rect","x":-0.2,"y":-0.2,"w":0.4,"h":0.4,"fill":"#a0673a","stroke":"#2b2d42","strokeWidth":0.04},
                        {"type":"rect","x":-1,"y":0,"w":2,"h":1,"fill":"#ffffff","clip":true})",
                     R"("bounds":[-0.3,-0.3,0.3,0.3],)");
    ASSERT_TRUE(sp);
    const Texture& t = *sp->texture();
    // Box edges at pixels 10 and 50; the stroke covers 8..11 and 48..51.
    EXPECT_EQ(t.GetPixel(30, 20), Hex("#a0673a"));  // lower half: body colour
    // The band starts at y 0, which is row 30 on this canvas, so row 40 is inside it and row 20
    // above is not.
    EXPECT_EQ(t.GetPixel(30, 40), Hex("#ffffff"));  // upper half: the clipped band
    EXPECT_EQ(t.GetPixel(9, 40), Hex("#2b2d42"));   // stroke over the band
    EXPECT_EQ(t.GetPixel(30, 49), Hex("#2b2d42"));
    // Column 5 is beyond the box and its stroke, yet inside the unclipped band, so any colour here
    // would mean that the clip was ignored.
    EXPECT_EQ(t.GetPixel(5, 40).a, 0);              // the band does not leave the box
    EXPECT_EQ(t.GetPixel(30, 55).a, 0);
}

TEST(VectorSprite, LinesOpacityAndGradients) {
    auto sp = Raster(R"({"type":"line","points":[[-0.2,0],[0.2,0]],"width":0.04,"stroke":"#0000ff"},
                        {"type":"rect","x":-0.2,"y":0.1,"w":0.4,"h":0.1,"fill":"#ff0000","opacity":0.5},
                        {"type":"rect","x":-0.2,"y":-0.2,"w":0.4,"h":0.1,"gradient":{"from":"#000000","to":"#ffffff","start":[-0.2,0],"end":[0.2,0]}})",
                     R"("bounds":[-0.3,-0.3,0.3,0.3],)");
    ASSERT_TRUE(sp);
    const Texture& t = *sp->texture();
    EXPECT_EQ(t.GetPixel(30, 30), Hex("#0000ff"));
    EXPECT_EQ(t.GetPixel(30, 32).a, 0);  // 4 px wide: rows 28..31
    // The line begins at column 10 and is 4 pixels wide, so a cap of radius 2 reaches back to
    // column 8.
    EXPECT_EQ(t.GetPixel(9, 30).a, 255);  // round cap reaches past the end point
    // Opacity 0.5 of 255 is 127.5; the tolerance takes either rounding.
    EXPECT_NEAR(t.GetPixel(30, 45).a, 128, 2);
    // The gradient runs from column 10 to column 50. Taken at pixel centres, column 11 is 1.5 / 40
    // along it, a red of about 10, column 30 is about 131 and column 48 about 245. Row 15 is in
    // the middle of the band, away from its soft edges.
    Rgba8 left = t.GetPixel(11, 15), mid = t.GetPixel(30, 15), right = t.GetPixel(48, 15);
    EXPECT_LT(left.r, 20);
    EXPECT_NEAR(mid.r, 128, 8);
    EXPECT_GT(right.r, 235);
}

TEST(VectorSprite, BadInputIsReported) {
    // loads tells whether a sprite must come out in spite of the error. In the last case it does:
    // the unknown "blob" is dropped and the circle stays, although its "clip" is a number. The
    // huge canvas would be 100 units * 100 = 10000 pixels wide.
    struct Case { const char* name; std::string text; bool loads; } cases[] = {
        {"not json", "{ nope", false},
        {"no shapes", R"({"ppu": 100})", false},
        {"bad ppu", R"({"ppu": -3, "shapes": []})", false},
        {"only bad shapes", R"({"shapes": [{"type": "star"}, {"type": "circle", "cx": 0}]})", false},
        {"wrong value types", R"({"shapes": [{"type": "rect", "x": "0", "y": 0, "w": 1, "h": 1}]})", false},
        {"huge canvas", R"({"shapes": [{"type": "rect", "x": 0, "y": 0, "w": 100, "h": 1, "fill": "#ffffff"}]})", false},
        {"one bad of two", R"({"shapes": [{"type": "blob"}, {"type": "circle", "cx": 0, "cy": 0, "r": 0.1, "fill": "#ffffff", "clip": 3}]})", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto sp = RasterizeVectorSprite(c.text, "Props/Test");
        EXPECT_EQ(sp != nullptr, c.loads) << c.name;
        // At least one error, not exactly one, since a list may contain several bad shapes. The
        // case that loads has to report its bad part too.
        EXPECT_GE(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains("Props/Test")) << c.name;
    }
}

TEST(VectorSprite, CoverageMaskFillsWithNonZeroWinding) {
    CoverageMask m(20, 20);
    // Two overlapping squares wound the same way: the overlap is not a hole.
    m.FillPath({{{2, 2}, {12, 2}, {12, 12}, {2, 12}}, {{8, 8}, {18, 8}, {18, 18}, {8, 18}}});
    // The overlap is wound twice in the same direction, which makes 2. Non-zero counts that as
    // inside, whereas an even-odd rule would leave it empty.
    EXPECT_EQ(m.At(10, 10), 1.0f);
    EXPECT_EQ(m.At(4, 4), 1.0f);
    EXPECT_EQ(m.At(15, 4), 0.0f);
    // A reversed inner contour cuts a hole.
    CoverageMask ring(20, 20);
    ring.FillPath({{{2, 2}, {18, 2}, {18, 18}, {2, 18}}, {{6, 6}, {6, 14}, {14, 14}, {14, 6}}});
    // The outer contour adds 1 and the reversed inner one takes 1 away, so the middle has winding
    // 0; at (3, 10) only the outer contour counts.
    EXPECT_EQ(ring.At(10, 10), 0.0f);
    EXPECT_EQ(ring.At(3, 10), 1.0f);
}

namespace {
// n shapes built by make(i), as the inside of a "shapes" list.
std::string Repeat(int n, const std::function<std::string(int)>& make) {
    // The comma goes before each item except the first, so the list is valid JSON without a
    // trailing comma, and n = 0 gives an empty string.
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + make(i);
    return out;
}
// make(i) has to return a whole "[x,y]" pair, brackets included.
std::string Points(int n, const std::function<std::string(int)>& make) {
    return "[" + Repeat(n, make) + "]";
}
}  // namespace

// Sprite files may come from anywhere: numbers no float can hold, sizes beyond any canvas and
// work out of all proportion are refused (or the shape skipped) with a line naming the file.
TEST(VectorSprite, HostileFilesAreRefusedWithAMessage) {
    namespace L = VectorSpriteLimits;
    // A harmless shape for the cases in which the bounds, the ppu or the shape count is to be
    // refused, so that the message can't come from the shape itself.
    const std::string dot = R"({"type":"circle","cx":0,"cy":0,"r":0.05,"fill":"#ffffff"})";
    // A zigzag line or polygon whose every segment crosses the whole 40.96-unit canvas.
    auto zigzag = [](int n) {
        // Even points are near the bottom and odd ones at the top corner, so each segment crosses
        // about 4090 rows. With 4000 points that makes some 16 million row crossings, while the
        // count stays under the limit of 4096 points and can't be what stops the file.
        return Points(n, [n](int i) {
            return i % 2 ? std::string("[40.9,40.9]") : "[" + std::to_string(i * 40.0 / n) + ",0.01]";
        });
    };
    // 40.96 units are 4096 pixels, the widest canvas that is accepted, so the files using it get
    // past the size check and fail on the amount of work.
    const std::string bigCanvas = R"("bounds":[0,0,40.96,40.96],)";
    // The cases go from single numbers through canvas sizes to counts and total work. 3.5e38 and
    // 4e38 are ordinary doubles but above the largest float, about 3.4e38, so they have to be
    // caught before they are narrowed. 40.97 units give 4097 pixels, one too many. Without
    // "bounds" the canvas is fitted to the shapes, so two small circles 18000 units apart ask for
    // a huge one.
    struct Case {
        const char* name;
        std::string text;
        // Some of these texts spell the limits out, such as 1025 shapes and 4097 points, so
        // changing a constant in VectorSpriteLimits means changing them as well.
        const char* says;  // part of the message
    } cases[] = {
        {"huge width", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1e30,"h":1,"fill":"#ffffff"}]})", "\"w\" is out of range"},
        {"beyond float x", R"({"shapes":[{"type":"rect","x":3.5e38,"y":0,"w":1,"h":1,"fill":"#ffffff"}]})", "\"x\" is out of range"},
        {"beyond float", R"({"shapes":[{"type":"circle","cx":0,"cy":0,"r":1e39,"fill":"#ffffff"}]})", "\"r\" is out of range"},
        {"negative huge", R"({"shapes":[{"type":"ellipse","cx":-1e300,"cy":0,"rx":1,"ry":1,"fill":"#ffffff"}]})", "\"cx\" is out of range"},
        {"huge radius", R"({"shapes":[{"type":"roundRect","x":0,"y":0,"w":1,"h":1,"radius":1e300,"fill":"#ffffff"}]})", "\"radius\" is out of range"},
        {"huge ellipse", R"({"shapes":[{"type":"ellipse","cx":0,"cy":0,"rx":1e20,"ry":1,"fill":"#ffffff"}]})", "\"rx\" is out of range"},
        {"huge point", R"({"shapes":[{"type":"polygon","points":[[0,0],[1e20,0],[0,1]],"fill":"#ffffff"}]})", "a point is out of range"},
        {"very far point", R"({"shapes":[{"type":"line","points":[[0,0],[0,-1.7e308]],"stroke":"#ffffff"}]})", "a point is out of range"},
        {"huge line width", R"({"shapes":[{"type":"line","points":[[0,0],[0.1,0]],"width":1e30,"stroke":"#ffffff"}]})", "\"width\" is out of range"},
        {"huge stroke width", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1,"h":1,"stroke":"#ffffff","strokeWidth":1e38}]})", "\"strokeWidth\" is out of range"},
        {"huge rotation", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1,"h":1,"rotation":1e300,"fill":"#ffffff"}]})", "\"rotation\" is out of range"},
        {"huge opacity", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1,"h":1,"opacity":1e300,"fill":"#ffffff"}]})", "\"opacity\" is out of range"},
        {"huge gradient start", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1,"h":1,"gradient":{"from":"#000000","to":"#ffffff","start":[1e300,0],"end":[0,1]}}]})", "gradient \"start\" is out of range"},
        {"far gradient end", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1,"h":1,"gradient":{"from":"#000000","to":"#ffffff","end":[0,-1e40]}}]})", "gradient \"end\" is out of range"},
        {"huge bounds", R"({"bounds":[-1e30,0,1e30,1],"shapes":[)" + dot + "]}", "\"bounds\" is out of range"},
        {"bounds beyond float", R"({"bounds":[0,0,4e38,1],"shapes":[)" + dot + "]}", "\"bounds\" is out of range"},
        {"ppu beyond float", R"({"ppu":1e300,"shapes":[)" + dot + "]}", "\"ppu\""},
        {"canvas far too big", R"({"bounds":[-10000,-10000,10000,10000],"shapes":[)" + dot + "]}", "canvas size 2000000x2000000"},
        {"canvas one pixel too wide", R"({"bounds":[0,0,40.97,0.1],"shapes":[)" + dot + "]}", "canvas size 4097x10"},
        {"shapes fitted far apart", R"({"shapes":[{"type":"circle","cx":-9000,"cy":0,"r":1,"fill":"#ffffff"},{"type":"circle","cx":9000,"cy":0,"r":1,"fill":"#ffffff"}]})", "canvas size"},
        {"too many shapes", "{\"shapes\":[" + Repeat(L::kMaxShapes + 1, [&](int) { return dot; }) + "]}", "1025 shapes, more than the limit of 1024"},
        {"too many points", R"({"shapes":[{"type":"polygon","fill":"#ffffff","points":)" + Points(L::kMaxPoints + 1, [](int i) { return "[" + std::to_string(i % 7) + "," + std::to_string(i % 5) + "]"; }) + "}]}",
         "4097 points, more than the limit of 4096"},
        {"wide zigzag stroke", "{" + bigCanvas + R"("shapes":[{"type":"line","width":0.02,"stroke":"#ffffff","points":)" + zigzag(4000) + "}]}", "pixel steps"},
        {"zigzag fill", "{" + bigCanvas + R"("shapes":[{"type":"polygon","fill":"#ffffff","points":)" + zigzag(4000) + "}]}", "pixel steps"},
        {"many full-canvas shapes", "{" + bigCanvas + "\"shapes\":[" + Repeat(200, [](int) { return std::string(R"({"type":"rect","x":0,"y":0,"w":40,"h":40,"fill":"#ffffff"})"); }) + "]}", "pixel steps"},
        {"one fat stroke per segment", "{" + bigCanvas + R"("shapes":[{"type":"line","width":60,"stroke":"#ffffff","points":)" + Points(400, [](int i) { return "[" + std::to_string(i % 3) + ",1]"; }) + "}]}", "pixel steps"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto sp = RasterizeVectorSprite(c.text, "Props/Hostile");
        EXPECT_EQ(sp, nullptr) << c.name;
        EXPECT_TRUE(log.Contains("Props/Hostile")) << c.name;
        // On a mismatch the first captured line is printed, to show which check refused the file
        // instead.
        EXPECT_TRUE(log.Contains(c.says)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].second);
    }
}

// The counterpart of the refusals above: values exactly at a limit have to pass, which pins down
// that the comparisons are "greater than" and not "greater or equal".
TEST(VectorSprite, FilesAtTheLimitsStillLoad) {
    namespace L = VectorSpriteLimits;
    const std::string dot = R"({"type":"circle","cx":0,"cy":0,"r":0.05,"fill":"#ffffff"})";
    struct Case {
        const char* name;
        std::string text;
        // Where a file gives no bounds, the fitted canvas is 2 pixels larger than the shape: the
        // circle of radius 0.05 is 10 pixels across and gets 12, the one of radius 0.1 is 20 and
        // gets 22.
        int width, height;
    } cases[] = {
        {"widest canvas", R"({"bounds":[0,0,40.96,0.1],"shapes":[)" + dot + "]}", 4096, 10},
        {"largest canvas", R"({"bounds":[0,0,40.96,40.96],"shapes":[{"type":"rect","x":1,"y":1,"w":2,"h":2,"fill":"#ffffff"}]})", 4096, 4096},
        {"most shapes", "{\"shapes\":[" + Repeat(L::kMaxShapes, [&](int) { return dot; }) + "]}", 12, 12},
        {"most points", R"({"shapes":[{"type":"polygon","fill":"#ffffff","points":)" +
                            Points(L::kMaxPoints, [](int i) {
                                // The points go once round a circle of radius 0.1, so the polygon
                                // is practically a disc, 20 pixels across.
                                float a = float(i) * 6.2831853f / L::kMaxPoints;
                                return "[" + std::to_string(0.1f * std::cos(a)) + "," + std::to_string(0.1f * std::sin(a)) + "]";
                            }) + "}]}", 22, 22},
        {"far-off coordinates inside the limit", R"({"bounds":[9999,-10000,9999.2,-9999.8],"shapes":[{"type":"rect","x":9999.05,"y":-9999.95,"w":0.1,"h":0.1,"fill":"#ffffff"}]})", 20, 20},
        // Out-of-range values of one shape skip that shape only.
        {"one bad shape of two", R"({"shapes":[{"type":"rect","x":0,"y":0,"w":1e30,"h":1,"fill":"#ffffff"},)" + dot + "]}", 12, 12},
        // Within the range but beyond the shape: clamped as always.
        {"radius beyond half the side", R"({"shapes":[{"type":"roundRect","x":0,"y":0,"w":0.1,"h":0.1,"radius":50,"fill":"#ffffff"}]})", 12, 12},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto sp = RasterizeVectorSprite(c.text, "Props/Edge");
        // The first log line is part of the failure text, so a file refused by mistake tells why.
        // A log that isn't empty is no failure here, since the file with one bad shape reports it
        // and loads.
        ASSERT_TRUE(sp) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].second);
        EXPECT_EQ(sp->texture()->width(), c.width) << c.name;
        EXPECT_EQ(sp->texture()->height(), c.height) << c.name;
        // The threshold has to stay low: on the widest canvas the circle sits on the corner and
        // just a quarter of it shows, about 78.5 / 4 = 20 pixels.
        EXPECT_GT(AlphaSum(*sp->texture()), 10.0f) << c.name;
    }
}

// The mask is usable on its own; points no sprite file can produce still give coverage in
// [0, 1] and no undefined casts.
TEST(VectorSprite, CoverageMaskTakesAnyPoints) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    // Written as two comparisons that must hold, so a NaN coverage fails as well: it compares
    // false with everything.
    auto expectSane = [](const CoverageMask& m, const char* what) {
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                ASSERT_TRUE(m.At(x, y) >= 0.0f && m.At(x, y) <= 1.0f) << what << " at " << x << "," << y;
    };
    CoverageMask huge(20, 20);
    // The lower side runs from -big to big, and that difference overflows a float to infinity, so
    // the edge arithmetic has to cope with more than large coordinates.
    huge.FillPath({{{-big, -big}, {big, -big}, {0, big}}});
    expectSane(huge, "huge triangle");
    EXPECT_EQ(huge.At(10, 10), 1.0f);  // the canvas lies deep inside it
    CoverageMask odd(20, 20);
    // NaN and infinite points are mixed with ordinary ones. Such an outline has no meaningful
    // shape, so the check is limited to the range of the coverage.
    odd.FillPath({{{nan, 0}, {inf, 5}, {-inf, -inf}, {3, 3}, {15, 3}, {15, 15}, {big, big}},
                  {{1e20f, 1e20f}, {-1e20f, 1e20f}, {0, -1e20f}}});
    expectSane(odd, "non-finite and far points");
    CoverageMask strokes(20, 20);
    // All four strokes go into the same mask, so a bad value left behind by an earlier one would
    // still be found by the check after the last.
    strokes.StrokePath({{-big, 5}, {big, 5}, {nan, 1}, {10, 10}, {inf, 3}}, true, 2);
    strokes.StrokePath({{10, 10}, {11, 10}}, false, inf);
    strokes.StrokePath({{10, 10}, {11, 10}}, false, big);
    strokes.StrokePath({{10, 10}, {11, 10}}, false, nan);
    expectSane(strokes, "strokes");
    // The short segment is ten pixels away on both axes, so covering this corner takes an enormous
    // width. The NaN width drawn last must not take that coverage away again.
    EXPECT_EQ(strokes.At(0, 0), 1.0f);  // the endless width covers everything
}
