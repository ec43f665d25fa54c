// MakeOutline: a white silhouette grown by the thickness, same scale, pivot on the same point.
#include "RenderTestUtil.h"

using namespace engine;

TEST(Outline, GrowsTheSilhouetteByTheThickness) {
    // A 10 x 6 opaque block in the middle of a 14 x 10 transparent texture.
    auto tex = Texture::Create(14, 10);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 12; ++x) tex->SetPixel(x, y, Rgba8{200, 30, 30, 255});
    Sprite sp(tex, Rect{0, 0, 14, 10}, Vec2{0.25f, 0.5f}, 50.0f);
    for (int thickness : {0, 1, 2, 4}) {
        SCOPED_TRACE(thickness);
        auto out = MakeOutline(sp, thickness);
        ASSERT_TRUE(out);
        const Texture& o = *out->texture();
        EXPECT_EQ(o.width(), 14 + 2 * thickness);
        EXPECT_EQ(o.height(), 10 + 2 * thickness);
        EXPECT_EQ(out->pixelsPerUnit(), 50.0f);
        // The pivot's world point is unchanged: the local rectangles share their offset.
        Rect a = sp.localRect(), b = out->localRect();
        EXPECT_NEAR(b.x, a.x - thickness / 50.0f, 1e-5f);
        EXPECT_NEAR(b.y, a.y - thickness / 50.0f, 1e-5f);
        // White everywhere it is visible; opaque inside and within the thickness, clear beyond.
        const int t = thickness;
        for (const auto& p : o.GetPixels()) {
            if (p.a == 0) continue;
            EXPECT_EQ((Rgba8{p.r, p.g, p.b, 255}), (Rgba8{255, 255, 255, 255}));
        }
        EXPECT_EQ(o.GetPixel(t + 6, t + 5).a, 255);  // inside the block
        for (int k = 1; k <= t; ++k) {
            EXPECT_EQ(o.GetPixel(2 + t - k, t + 5).a, 255) << "left " << k;
            EXPECT_EQ(o.GetPixel(t + 6, 7 + t + k).a, 255) << "above " << k;
        }
        EXPECT_EQ(o.GetPixel(2 + t - (t + 1), t + 5).a, 0);
        EXPECT_EQ(o.GetPixel(t + 6, 7 + t + t + 1).a, 0);
    }
}

TEST(Outline, KeepsTheTextureOfTheSheetRectOnly) {
    auto tex = Texture::Create(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Rgba8{0, 0, 0, 0} : Rgba8{9, 9, 9, 255});
    Sprite left(tex, Rect{0, 0, 4, 4}, Vec2{0.5f, 0.5f});
    auto out = MakeOutline(left, 2);
    for (const auto& p : out->texture()->GetPixels()) EXPECT_EQ(p.a, 0);  // nothing of the right half leaks in
}
