// The vector sprite rasteriser: coverage and anti-aliasing, strokes, clipping, gradients,
// placement of the pivot and the handling of bad shape lists.
#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/VectorSprite.h"

using namespace engine;
using rtest::Hex;

namespace {
float AlphaSum(const Texture& t) {
    double s = 0;
    for (auto p : t.GetPixels()) s += p.a / 255.0;
    return float(s);
}
std::shared_ptr<Sprite> Raster(const std::string& shapes, const std::string& extra = "") {
    return RasterizeVectorSprite("{" + extra + "\"shapes\": [" + shapes + "]}", "test");
}
}  // namespace

TEST(VectorSprite, FilledAreasMatchTheShapes) {
    const float pi = 3.14159265f;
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
        EXPECT_NEAR(AlphaSum(*sp->texture()), c.areaPx, c.areaPx * 0.01f) << c.name;
        EXPECT_EQ(sp->pixelsPerUnit(), 100.0f);
    }
}

TEST(VectorSprite, EdgesAreAntiAliasedAndInteriorsSolid) {
    // Left edge half-way through a pixel column.
    auto sp = Raster(R"({"type":"rect","x":-0.195,"y":-0.1,"w":0.39,"h":0.2,"fill":"#ff0000"})", R"("bounds":[-0.25,-0.15,0.25,0.15],)");
    ASSERT_TRUE(sp);
    const Texture& t = *sp->texture();
    ASSERT_EQ(t.width(), 50);
    ASSERT_EQ(t.height(), 30);
    EXPECT_EQ(t.GetPixel(25, 15), Hex("#ff0000"));
    EXPECT_NEAR(t.GetPixel(5, 15).a, 128, 3);  // x 5 is half covered
    EXPECT_EQ(t.GetPixel(5, 15).r, 255);       // straight alpha: the colour stays pure
    EXPECT_EQ(t.GetPixel(4, 15).a, 0);
    EXPECT_EQ(t.GetPixel(25, 4).a, 0);
    EXPECT_EQ(t.GetPixel(25, 5).a, 255);
    // The pivot is the shape origin: bounds start at -0.25, -0.15.
    EXPECT_NEAR(sp->pivot().x, 25, 1e-4f);
    EXPECT_NEAR(sp->pivot().y, 15, 1e-4f);
}

TEST(VectorSprite, StrokeIsCentredOnTheOutlineAndDrawnOverClippedShapes) {
    auto sp = Raster(R"({"type":"rect","x":-0.2,"y":-0.2,"w":0.4,"h":0.4,"fill":"#a0673a","stroke":"#2b2d42","strokeWidth":0.04},
                        {"type":"rect","x":-1,"y":0,"w":2,"h":1,"fill":"#ffffff","clip":true})",
                     R"("bounds":[-0.3,-0.3,0.3,0.3],)");
    ASSERT_TRUE(sp);
    const Texture& t = *sp->texture();
    // Box edges at pixels 10 and 50; the stroke covers 8..11 and 48..51.
    EXPECT_EQ(t.GetPixel(30, 20), Hex("#a0673a"));  // lower half: body colour
    EXPECT_EQ(t.GetPixel(30, 40), Hex("#ffffff"));  // upper half: the clipped band
    EXPECT_EQ(t.GetPixel(9, 40), Hex("#2b2d42"));   // stroke over the band
    EXPECT_EQ(t.GetPixel(30, 49), Hex("#2b2d42"));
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
    EXPECT_EQ(t.GetPixel(9, 30).a, 255);  // round cap reaches past the end point
    EXPECT_NEAR(t.GetPixel(30, 45).a, 128, 2);
    Rgba8 left = t.GetPixel(11, 15), mid = t.GetPixel(30, 15), right = t.GetPixel(48, 15);
    EXPECT_LT(left.r, 20);
    EXPECT_NEAR(mid.r, 128, 8);
    EXPECT_GT(right.r, 235);
}

TEST(VectorSprite, BadInputIsReported) {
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
        EXPECT_GE(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains("Props/Test")) << c.name;
    }
}

TEST(VectorSprite, CoverageMaskFillsWithNonZeroWinding) {
    CoverageMask m(20, 20);
    // Two overlapping squares wound the same way: the overlap is not a hole.
    m.FillPath({{{2, 2}, {12, 2}, {12, 12}, {2, 12}}, {{8, 8}, {18, 8}, {18, 18}, {8, 18}}});
    EXPECT_EQ(m.At(10, 10), 1.0f);
    EXPECT_EQ(m.At(4, 4), 1.0f);
    EXPECT_EQ(m.At(15, 4), 0.0f);
    // A reversed inner contour cuts a hole.
    CoverageMask ring(20, 20);
    ring.FillPath({{{2, 2}, {18, 2}, {18, 18}, {2, 18}}, {{6, 6}, {6, 14}, {14, 14}, {14, 6}}});
    EXPECT_EQ(ring.At(10, 10), 0.0f);
    EXPECT_EQ(ring.At(3, 10), 1.0f);
}
