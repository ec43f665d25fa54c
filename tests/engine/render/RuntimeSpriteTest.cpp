// Sprites made at run time from textures and bytes, and the camera's culling mask.
#include "RenderTestUtil.h"

using namespace engine;
using namespace rtest;

namespace {
// Every test gets its own harness, built before the test body runs and torn down after it.
class RuntimeSprite : public ::testing::Test {
protected:
    test::Harness h;
};

// A 4 x 2 texture whose pixels all differ: red = x * 60, green = y * 100.
std::shared_ptr<Texture> Gradient() {
    // The largest values, 3 * 60 = 180 and 1 * 100 = 100, fit in a byte, so no two pixels wrap
    // round to the same colour and a shifted or flipped copy shows up.
    auto t = Texture::Create(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Rgba8{uint8_t(x * 60), uint8_t(y * 100), 7, 255});
    return t;
}
}  // namespace

TEST_F(RuntimeSprite, RectanglePivotAndPixelsPerUnitReadBack) {
    auto tex = Gradient();
    auto s = SpriteFromTexture(tex, Rect{1, 0, 2, 2}, {0.25f, 1}, 50);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture(), tex);
    EXPECT_EQ(s->rect(), (Rect{1, 0, 2, 2}));
    // The pivot is given as a fraction of the rectangle and read back in pixels: 0.25 * 2 = 0.5
    // and 1 * 2 = 2. The size is in units, 2 / 50 = 0.04.
    EXPECT_EQ(s->pivot(), (Vec2{0.5f, 2}));
    EXPECT_EQ(s->pixelsPerUnit(), 50);
    EXPECT_EQ(s->size(), (Vec2{0.04f, 0.04f}));

    // The copy holds the rectangle only.
    auto copy = TextureFromSprite(*s);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->width(), 2);
    ASSERT_EQ(copy->height(), 2);
    // The rectangle starts at x 1, so column 0 of the copy is column 1 of the source.
    EXPECT_EQ(copy->GetPixel(0, 0), tex->GetPixel(1, 0));
    EXPECT_EQ(copy->GetPixel(1, 1), tex->GetPixel(2, 1));

    // The editor's scaled sprites: 100 / scaleTexture pixels per unit over the whole texture.
    auto scaled = SpriteFromTextureWithPpu(tex, 100 / 0.5f);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->rect(), (Rect{0, 0, 4, 2}));
    // 100 / 0.5 gives 200 pixels per unit, and 4 pixels / 200 = 0.02 units.
    EXPECT_NEAR(scaled->size().x, 0.02f, 1e-6f);
    EXPECT_EQ(scaled->pivotNormalized(), (Vec2{0.5f, 0.5f}));
    LogCapture log;
    // A pixels-per-unit value of zero or NaN, or a missing texture, gives a null sprite.
    EXPECT_FALSE(SpriteFromTextureWithPpu(tex, 0));
    EXPECT_FALSE(SpriteFromTextureWithPpu(tex, NAN));
    EXPECT_FALSE(SpriteFromTexture(nullptr));
}

TEST_F(RuntimeSprite, BytesDecodeIntoANewSpriteOrGiveNull) {
    auto tex = Gradient();
    // PNG is lossless, so the decoded pixels can be compared exactly; comparing both rows also
    // catches an upside-down result.
    std::vector<uint8_t> png = tex->EncodePNG();
    auto s = SpriteFromBytes(png, 100, {0, 0});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(s->pivot(), (Vec2{0, 0}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s->texture()->GetPixel(x, y), tex->GetPixel(x, y)) << x << "," << y;

    LogCapture log;
    EXPECT_FALSE(SpriteFromBytes({}));
    EXPECT_FALSE(SpriteFromBytes({1, 2, 3, 4}));
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(RuntimeSprite, CullingMaskLeavesOutRenderersOnOtherLayers) {
    View v = MakeView(200, 100);
    SpriteRenderer* left = AddSprite("left", SolidSprite(50, 50, Hex("#FF0000")), {-0.5f, 0});
    SpriteRenderer* right = AddSprite("right", SolidSprite(50, 50, Hex("#00FF00")), {0.5f, 0});
    // The left sprite stays on the layer it was created with, so bit 28 of the mask decides about
    // the right one alone.
    right->gameObject()->SetLayer(28);
    (void)left;

    h.RunFrames(1);
    auto shot = v.Read();
    // The view is 200 x 100 pixels at 100 per unit, so x -0.5 falls on pixel 50 and x 0.5 on pixel
    // 150, both at y 50.
    EXPECT_RGBA_NEAR(shot->GetPixel(50, 50), Hex("#FF0000"), 4);
    EXPECT_RGBA_NEAR(shot->GetPixel(150, 50), Hex("#00FF00"), 4);

    v.camera->SetCullingMask(~(1u << 28));
    h.RunFrames(1);
    // Read makes a new copy each time, so the earlier shot would still show the previous frame.
    shot = v.Read();
    EXPECT_RGBA_NEAR(shot->GetPixel(50, 50), Hex("#FF0000"), 4);
    EXPECT_RGBA_NEAR(shot->GetPixel(150, 50), Hex("#000000"), 4);

    v.camera->SetCullingMask(1u << 28);
    h.RunFrames(1);
    shot = v.Read();
    EXPECT_RGBA_NEAR(shot->GetPixel(50, 50), Hex("#000000"), 4);
    EXPECT_RGBA_NEAR(shot->GetPixel(150, 50), Hex("#00FF00"), 4);
}
