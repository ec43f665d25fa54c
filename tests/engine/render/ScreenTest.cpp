// Screen size with the 1080-pixel cap, DPI, safe area and resolution changes (headless).
#include "RenderTestUtil.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"

using namespace engine;

// Only the width is capped, so 1080 x 1920 passes unchanged. For 1100 x 600 the height becomes 600
// * 1080 / 1100 = 589.09, kept as 589; 3000 x 1 would give 0.36, and both sides are held to at
// least 1.
TEST(Screen, RenderSizeIsCappedAt1080WideKeepingTheRatio) {
    struct Case { int ww, wh, rw, rh; } cases[] = {
        {1100, 600, 1080, 589}, {800, 600, 800, 600}, {1080, 1920, 1080, 1920},
        {2160, 1200, 1080, 600}, {3000, 1, 1080, 1}, {0, 0, 1, 1},
    };
    for (auto c : cases) {
        int rw, rh;
        Screen::RenderSizeFor(c.ww, c.wh, rw, rh);
        EXPECT_EQ(rw, c.rw) << c.ww << "x" << c.wh;
        EXPECT_EQ(rh, c.rh) << c.ww << "x" << c.wh;
    }
}

TEST(Screen, HeadlessScreenReportsSizeDpiAndSafeArea) {
    test::Harness h;
    EXPECT_EQ(Render::backendName(), "software");
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 589);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 589}));
    Screen::SetSafeAreaInsets(44, 10, 0, 20);
    // The insets go left, bottom, right, top: the width is 1080 - 44 - 0 = 1036 and the height 589
    // - 10 - 20 = 559.
    EXPECT_EQ(Screen::safeArea(), (Rect{44, 10, 1036, 559}));
    Screen::SetSafeAreaInsets(-5, NAN, 2000, 0);  // nonsense insets are clamped
    Rect s = Screen::safeArea();
    EXPECT_GE(s.width, 0);
    EXPECT_EQ(s.x, 0);
    // Insets are set through static calls, so the test puts them back to zero before it ends.
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
}

TEST(Screen, SetResolutionResizesTheFrame) {
    test::Harness h;
    Screen::SetResolution(640, 360);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    h.RunFrames(1);
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->height(), 360);
    Screen::SetResolution(2200, 1200);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 589);
    // Window pixels (top-left origin) map to screen pixels (bottom-left origin).
    Vec2 p = Screen::WindowToScreen(0, 0);
    EXPECT_NEAR(p.y, 589, 1e-3f);
    p = Screen::WindowToScreen(1100, 600);
    // Window point (1100, 600) is the middle of the 2200 x 1200 window, so it maps to the middle
    // of the 1080 x 589 screen.
    EXPECT_NEAR(p.x, 540, 0.5f);
    EXPECT_NEAR(p.y, 294.5f, 0.5f);
    LogCapture log;
    // A zero side is refused and the former size stays.
    Screen::SetResolution(0, 10);
    EXPECT_EQ(Screen::width(), 1080);
}
