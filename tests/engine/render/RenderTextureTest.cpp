// Render textures: camera targets, drawing a texture at a scale, read-back and release.
#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"

using namespace engine;
using rtest::Hex;

TEST(RenderTexture, CameraTargetReadsBackIntoATexture) {
    test::Harness h;
    auto view = rtest::MakeView(64, 32, 100, Color(0, 0, 0, 0));
    rtest::AddSprite("Dot", rtest::SolidSprite(8, 8, Hex("#00ff00")), {0.1f, 0});
    h.RunFrames(1);
    // Created at the wrong size on purpose: the checks below show that ReadPixels resizes it to
    // the 64 x 32 target.
    auto dst = Texture::Create(3, 3);
    ASSERT_TRUE(view.target->ReadPixels(*dst));
    EXPECT_EQ(dst->width(), 64);
    EXPECT_EQ(dst->height(), 32);
    EXPECT_TRUE(dst->applyPending());
    // The target's centre is (32, 16) and 0.1 units are 10 pixels, so the 8-pixel dot is centred
    // on x 42 and covers x 38 to 45.
    EXPECT_RGBA_NEAR(dst->GetPixel(42, 16), Hex("#00ff00"), 0);
    EXPECT_EQ(dst->GetPixel(5, 5).a, 0);  // cleared to transparent
    // The screen did not get the camera's picture.
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_RGBA_NEAR(shot->GetPixel(shot->width() / 2 + 10, shot->height() / 2), Hex("#000000"), 0);
}

TEST(RenderTexture, DrawsATextureAtAScale) {
    test::Harness h;
    auto rt = RenderTexture::Create(16, 16);
    ASSERT_TRUE(rt->Clear(Color(0, 0, 1, 1)));
    Texture tex(2, 2);
    tex.SetPixel(0, 0, Hex("#ff0000"));
    tex.SetPixel(1, 0, Hex("#00ff00"));
    tex.SetPixel(0, 1, Hex("#ffffff"));
    tex.SetPixel(1, 1, Rgba8{0, 0, 0, 0});
    // Drawing starts at the lower left corner and each texel becomes a 3 x 3 block: texel (1, 0)
    // covers x 3 to 5 and y 0 to 2, and texel (0, 1) covers x 0 to 2 and y 3 to 5.
    ASSERT_TRUE(rt->DrawTexture(tex, 3.0f));
    Texture out(1, 1);
    ASSERT_TRUE(rt->ReadPixels(out));
    EXPECT_RGBA_NEAR(out.GetPixel(0, 0), Hex("#ff0000"), 0);
    EXPECT_RGBA_NEAR(out.GetPixel(2, 2), Hex("#ff0000"), 0);
    EXPECT_RGBA_NEAR(out.GetPixel(3, 0), Hex("#00ff00"), 0);
    EXPECT_RGBA_NEAR(out.GetPixel(1, 4), Hex("#ffffff"), 0);
    EXPECT_RGBA_NEAR(out.GetPixel(4, 4), Hex("#0000ff"), 0);  // transparent texel keeps the blue
    EXPECT_RGBA_NEAR(out.GetPixel(6, 6), Hex("#0000ff"), 0);  // beyond 2 x 3 pixels
    LogCapture log;
    // A scale of zero or NaN is refused with false.
    EXPECT_FALSE(rt->DrawTexture(tex, 0));
    EXPECT_FALSE(rt->DrawTexture(tex, NAN));
}

TEST(RenderTexture, ReleasedTextureReadsNothingUntilDrawnAgain) {
    test::Harness h;
    auto view = rtest::MakeView(8, 8, 100, Color(1, 0, 0, 1));
    h.RunFrames(1);
    view.target->Release();
    EXPECT_TRUE(view.target->released());
    Texture out(2, 2);
    // The odd size and fill make the texture recognisable, so the width check after the failed
    // read can tell that it was not resized.
    out.Fill(Rgba8{1, 1, 1, 1});
    {
        LogCapture log;
        EXPECT_FALSE(view.target->ReadPixels(out));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
    EXPECT_EQ(out.width(), 2);
    // No call is needed to bring a released target back: the next frame's camera draw does it, and
    // the read then gives the 8 x 8 red background.
    h.RunFrames(1);  // the camera draws into it again
    ASSERT_TRUE(view.target->ReadPixels(out));
    EXPECT_RGBA_NEAR(out.GetPixel(3, 3), Hex("#ff0000"), 0);
}

TEST(RenderTexture, NullRendererKeepsNoPixels) {
    test::HarnessOptions opt;
    opt.renderer = "null";
    test::Harness h(opt);
    EXPECT_EQ(Render::backendName(), "null");
    auto view = rtest::MakeView(8, 8);
    // Frames still run with this renderer, but nothing is drawn that could be read, so the
    // read-back, the saved file and the capture each report failure.
    h.RunFrames(2);
    Texture out(1, 1);
    LogCapture log;
    EXPECT_FALSE(view.target->ReadPixels(out));
    EXPECT_FALSE(Render::SaveScreenshot(h.dataDir() + "/shot.png"));
    EXPECT_EQ(Render::CaptureScreenshot(), nullptr);
}
