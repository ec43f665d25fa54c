#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "UiTestUtil.h"
#include "support/Golden.h"
#include "engine/io/Files.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace uitest;

namespace {

Rgba8 Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c.ToRgba8();
}

int Diff(Rgba8 a, Rgba8 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

}  // namespace

TEST(SampleScreen, EveryWidgetLoadsFromTheTemplate) {
    test::Harness h;
    LogCapture log;
    auto proto = Resources::Load<GameObject>("UI/SampleScreen");
    ASSERT_TRUE(proto);
    Canvas* canvas = MakeCanvas();
    GameObject* screen = Instantiate(proto.get(), canvas->gameObject());
    ASSERT_TRUE(screen);
    h.RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(screen->GetComponentInChildren<Button>());
    EXPECT_TRUE(screen->GetComponentInChildren<Toggle>());
    EXPECT_TRUE(screen->GetComponentInChildren<Slider>());
    EXPECT_TRUE(screen->GetComponentInChildren<ScrollView>());
    EXPECT_TRUE(screen->GetComponentInChildren<InputField>());
    EXPECT_TRUE(screen->GetComponentInChildren<Dropdown>());
    EXPECT_TRUE(screen->GetComponentInChildren<VerticalLayoutGroup>());
    EXPECT_TRUE(screen->GetComponentInChildren<HorizontalLayoutGroup>());
    EXPECT_TRUE(screen->GetComponentInChildren<GridLayoutGroup>());
    EXPECT_TRUE(screen->GetComponentInChildren<ContentSizeFitter>());
    EXPECT_TRUE(screen->GetComponentInChildren<CanvasGroup>());
    EXPECT_TRUE(screen->GetComponentInChildren<Text>());
    EXPECT_TRUE(screen->GetComponentInChildren<Image>());
    // The template's values reach the widgets.
    auto* slider = screen->GetComponentInChildren<Slider>();
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(screen->GetComponentInChildren<Dropdown>()->captionText()->text(), "Vehicles");
    EXPECT_EQ(screen->GetComponentInChildren<InputField>()->text(), "12");
}

TEST(SampleScreen, LooksLikeTheReference) {
    test::Harness h;
    ASSERT_EQ(Render::backendName(), "software");
    Screen::SetResolution(1100, 600);
    auto proto = Resources::Load<GameObject>("UI/SampleScreen");
    ASSERT_TRUE(proto);
    Canvas* canvas = MakeCanvas();
    ASSERT_TRUE(Instantiate(proto.get(), canvas->gameObject()));
    h.RunFrames(3);
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    const int w = shot->width(), hgt = shot->height();
    EXPECT_EQ(w, Screen::width());

    // What the screen must look like, whatever the reference says: sky at the top corners,
    // grass and soil at the bottom edge, the navy window in the middle. The window's soft
    // shadow reaches over the ground almost to the screen edges, so the ground is read in
    // the outermost columns.
    for (int x : {0, w - 1}) {
        EXPECT_LE(Diff(shot->GetPixel(x, hgt - 4), Hex("#8ecae6")), 4) << "sky at x " << x;
        EXPECT_LE(Diff(shot->GetPixel(x, 40), Hex("#6a994e")), 4) << "grass at x " << x;
        EXPECT_LE(Diff(shot->GetPixel(x, 6), Hex("#7f5539")), 4) << "soil at x " << x;
    }
    Rgba8 window = shot->GetPixel(w / 2, hgt / 2 + 40);
    EXPECT_LT(window.r, 80);
    EXPECT_GT(window.b, window.r + 30);

    // Tolerant comparison: font hinting or rounding may move a few pixels, a changed screen
    // may not.
    test::ExpectMatchesGolden(*shot, test::GoldenPath(__FILE__, "SampleScreen.png"), 48, "the screen",
                              "SampleScreen-actual.png");
}
