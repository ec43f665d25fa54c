// The software triangle rasteriser takes any float: far-off, endless or NaN positions, texture
// coordinates and clip rectangles stay inside the target and the texture.
#include <limits>
#include <set>
#include "RenderTestUtil.h"
#include "engine/render/SoftwareRasterizer.h"

using namespace engine;

TEST(SoftwareRasterizer, ClipRectanglesOfAnySizeStayInsideTheTarget) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    std::vector<Rgba8> px(16 * 8);
    RasterTarget t{px.data(), 16, 8};
    // Converting a NaN or a float beyond the int range to int is undefined in C++, so ClipFor has
    // to limit the edges first. The list includes negative sizes and sums that turn into NaN, such
    // as -inf + inf for a right edge.
    const Rect rects[] = {{-big, -big, big, big}, {-inf, -inf, inf, inf}, {nan, nan, nan, nan}, {1e30f, 1e30f, 5, 5},
                          {-1e30f, 2, 1e30f, 3},   {2, -inf, 3, inf},     {5, 5, -big, nan}};
    for (const Rect& r : rects) {
        RasterClip c = SoftwareRasterizer::ClipFor(t, &r);
        EXPECT_TRUE(c.x0 >= 0 && c.x0 <= 16 && c.x1 >= 0 && c.x1 <= 16) << r.x << " " << r.width;
        EXPECT_TRUE(c.y0 >= 0 && c.y0 <= 8 && c.y1 >= 0 && c.y1 <= 8) << r.y << " " << r.height;
    }
    Rect band{-1e30f, 2, 2e30f, 3};  // rows 2..4 from the bottom, every column
    RasterClip c = SoftwareRasterizer::ClipFor(t, &band);
    EXPECT_EQ(c.x0, 0);
    EXPECT_EQ(c.x1, 16);
    // The clip counts rows from the top and its end is exclusive: the band's top edge is 8 - (2 +
    // 3) = 3 and its bottom edge 8 - 2 = 6.
    EXPECT_EQ(c.y0, 3);  // rows from the top
    EXPECT_EQ(c.y1, 6);
}

TEST(SoftwareRasterizer, WildTextureCoordinatesSampleTheEdges) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Rgba8 texels[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    RasterTexture tex{texels, 2, 2};
    std::vector<Rgba8> px(16 * 16);
    RasterTarget t{px.data(), 16, 16};
    // A null rectangle gives a clip of the whole target.
    const RasterClip all = SoftwareRasterizer::ClipFor(t, nullptr);
    const Vec2 uvs[][3] = {
        {{1e30f, -1e30f}, {-1e30f, 1e30f}, {1e30f, 1e30f}},
        {{nan, 0}, {0, nan}, {nan, nan}},
        {{inf, -inf}, {-inf, inf}, {0, 0}},
        {{3e38f, 3e38f}, {-3e38f, -3e38f}, {3e38f, -3e38f}},
    };
    // Packed as alpha, blue, green, red from the high byte down: the clear colour, which remains
    // outside the triangle, then the four texels. A blend of texels or a read outside the texture
    // would most likely give a value that is not in the set.
    const std::set<uint32_t> allowed = {0xff000000u, 0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xff00ffffu};
    for (const auto& uv : uvs) {
        SoftwareRasterizer::Clear(t, Rgba8{0, 0, 0, 255});
        // White corners leave the texel colours unchanged, so each covered pixel must be exactly
        // one of the four.
        Vertex a{{0, 0}, Color::White(), uv[0]}, b{{16, 0}, Color::White(), uv[1]}, c{{0, 16}, Color::White(), uv[2]};
        SoftwareRasterizer::DrawTriangle(t, &tex, a, b, c, BlendMode::Alpha, all);
        for (Rgba8 p : px) EXPECT_TRUE(allowed.count(uint32_t(p.a) << 24 | uint32_t(p.b) << 16 | uint32_t(p.g) << 8 | p.r));
    }
}

TEST(SoftwareRasterizer, FarOffAndNonFinitePositionsDrawNothingWrong) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    std::vector<Rgba8> px(16 * 16);
    RasterTarget t{px.data(), 16, 16};
    const RasterClip all = SoftwareRasterizer::ClipFor(t, nullptr);
    // In the last row 1e30f + 1 rounds back to 1e30f, so the three corners coincide and the
    // triangle has no area.
    const Vec2 tris[][3] = {
        {{-big, -big}, {big, -big}, {0, big}},
        {{nan, 0}, {16, 0}, {0, 16}},
        {{-inf, 0}, {inf, 0}, {0, inf}},
        {{1e30f, 1e30f}, {1e30f + 1, 1e30f}, {1e30f, 1e30f + 1}},
    };
    for (const auto& p : tris) {
        SoftwareRasterizer::Clear(t, Rgba8{0, 0, 0, 255});
        Vertex a{p[0], Color(1, 1, 1, 1), {}}, b{p[1], Color(1, 0, 0, 1), {}}, c{p[2], Color(0, 0, 1, 1), {}};
        SoftwareRasterizer::DrawTriangle(t, nullptr, a, b, c, BlendMode::Alpha, all);
        // The clear colour and the corners are all opaque, so alpha must stay 255 whichever pixels
        // get covered. Which ones do is left open for such input.
        for (Rgba8 q : px) EXPECT_EQ(q.a, 255);
    }
    // A triangle far larger than the target covers all of it.
    SoftwareRasterizer::Clear(t, Rgba8{0, 0, 0, 255});
    // At the target's height the triangle reaches about 5e8 pixels to either side, so each of the
    // 256 pixels must be filled with plain white.
    Vertex a{{-1e9f, -1e9f}, Color::White(), {}}, b{{1e9f, -1e9f}, Color::White(), {}}, c{{0, 1e9f}, Color::White(), {}};
    SoftwareRasterizer::DrawTriangle(t, nullptr, a, b, c, BlendMode::Alpha, all);
    for (Rgba8 q : px) EXPECT_EQ(q, (Rgba8{255, 255, 255, 255}));
}
