#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include "UiTestUtil.h"
#include "engine/io/Files.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace uitest;

namespace {

std::string GoldenPath(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / "golden" / name).string();
}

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

    std::string golden = GoldenPath("SampleScreen.png");
    if (std::getenv("TW_UPDATE_GOLDEN") || !Files::IsFile(golden)) {
        ASSERT_TRUE(Files::WriteBytes(golden, shot->EncodePNG()));
        if (!std::getenv("TW_UPDATE_GOLDEN")) FAIL() << "no reference image yet: wrote " << golden;
        return;
    }
    auto expected = Texture::Create(1, 1);
    ASSERT_TRUE(expected->LoadImage(Files::ReadBytes(golden)));
    ASSERT_EQ(expected->width(), w);
    ASSERT_EQ(expected->height(), hgt);
    // Tolerant comparison: font hinting or rounding may move a few pixels, a changed screen
    // may not.
    const auto& a = shot->GetPixels();
    const auto& b = expected->GetPixels();
    double sum = 0;
    size_t off = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = Diff(a[i], b[i]);
        sum += d;
        if (d > 48) ++off;
    }
    double mean = sum / static_cast<double>(a.size());
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(a.size()), 0.02);
    if (HasFailure()) {
        std::string out = (std::filesystem::temp_directory_path() / "SampleScreen-actual.png").string();
        Files::WriteBytes(out, shot->EncodePNG());
        ADD_FAILURE() << "the screen differs from " << golden << " (mean " << mean << "); got " << out;
    }
}
