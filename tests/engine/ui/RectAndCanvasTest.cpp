#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "UiTestUtil.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationProperties.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace uitest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(Vec2 a, Vec2 b, const char* what, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

}  // namespace

TEST(CanvasScaler, MatchesTheReferenceWidthAtAnyScreenSize) {
    test::Harness h;
    struct Case {
        int w, h;
        float scale, canvasHeight;
    };
    // The render width is capped at 1080, the height follows the ratio.
    const Case cases[] = {{550, 300, 0.5f, 600}, {880, 600, 0.8f, 750}, {1080, 540, 1080.0f / 1100, 550},
                          {2160, 1080, 1080.0f / 1100, 550}};
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        h.RunFrames(1);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, 1100, 1e-3f);
        EXPECT_NEAR(canvas->size().y, c.canvasHeight, 0.01f);
        // A canvas unit is scaleFactor pixels, and world positions are screen pixels.
        Vec3 centre = canvas->transform()->position();
        EXPECT_NEAR(centre.x, Screen::width() * 0.5f, 1e-3f);
        EXPECT_NEAR(centre.y, Screen::height() * 0.5f, 1e-3f);
    }
}

TEST(CanvasScaler, SafeAreaInsetsComeInCanvasUnits) {
    test::Harness h;
    Screen::SetResolution(880, 480);
    Screen::SetSafeAreaInsets(44, 0, 22, 10);
    Canvas* canvas = MakeCanvas();
    h.RunFrames(1);
    Rect safe = Screen::safeArea();
    EXPECT_FLOAT_EQ(safe.x, 44);
    EXPECT_FLOAT_EQ(safe.width, 880 - 44 - 22);
    CanvasInsets in = canvas->SafeAreaInsets();
    // The game's conversion: left inset x 1100 / screen width.
    EXPECT_NEAR(in.left, 44.0f * 1100 / 880, 1e-3f);
    EXPECT_NEAR(in.right, 22.0f * 1100 / 880, 1e-3f);
    EXPECT_NEAR(in.top, 10.0f * 1100 / 880, 1e-3f);
    EXPECT_NEAR(in.bottom, 0, 1e-3f);

    // A screen stretched over the canvas with its lower-left offset at (inset, 0) starts at
    // the safe area's left edge.
    GameObject* screen = CreateUiObject("Screen", canvas->gameObject());
    auto* rt = screen->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetOffsetMin({in.left, 0});
    Vec2 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 44, 1e-3f);
    EXPECT_NEAR(corners[2].x, 880, 1e-3f);
    EXPECT_NEAR(rt->width(), 1100 - in.left, 1e-3f);
}

TEST(RectTransform, AnchorsPivotOffsetsAndSize) {
    test::Harness h;
    Screen::SetResolution(550, 300);  // 0.5 px per unit, canvas centre at (275, 150)
    Canvas* canvas = MakeCanvas();
    h.RunFrames(1);

    // Stretched with margins.
    GameObject* panel = CreateUiObject("Panel", canvas->gameObject());
    auto* p = panel->GetComponent<RectTransform>();
    p->SetAnchors({0, 0}, {1, 1});
    p->SetSizeDelta({-100, -50});
    p->SetAnchoredPosition({10, 20});
    EXPECT_FLOAT_EQ(p->width(), 1000);
    EXPECT_FLOAT_EQ(p->height(), 550);
    ExpectNear(p->offsetMin(), {60, 45}, "offsetMin");
    ExpectNear(p->offsetMax(), {-40, -5}, "offsetMax");
    ExpectNear(ScreenOf(panel), {280, 160}, "pivot on screen");
    Rect r = p->rect();
    ExpectNear({r.x, r.y}, {-500, -275}, "rect from the pivot");

    // Offsets written back give the matching size and position.
    p->SetOffsetMin({0, 0});
    p->SetOffsetMax({0, 0});
    ExpectNear(p->sizeDelta(), {0, 0}, "sizeDelta after offsets");
    ExpectNear(p->anchoredPosition(), {0, 0}, "anchoredPosition after offsets");

    // A corner-anchored child: upper-left anchor and pivot.
    GameObject* title = CreateUiObject("Title", panel);
    auto* t = title->GetComponent<RectTransform>();
    t->SetAnchors({0, 1}, {0, 1});
    t->SetPivot({0, 1});
    t->SetSizeDelta({460, 48});
    t->SetAnchoredPosition({32, -22});
    Vec2 c[4];
    t->GetWorldCorners(c);
    ExpectNear(c[1], {16, 300 - 11}, "upper-left corner");
    ExpectNear(c[3], {16 + 230, 300 - 11 - 24}, "lower-right corner");
    EXPECT_TRUE(t->ContainsScreenPoint({20, 285}));
    EXPECT_FALSE(t->ContainsScreenPoint({10, 285}));

    // The child keeps its anchored position when the parent changes size, and follows its
    // anchor corner.
    p->SetSizeDelta({-200, -100});
    t->GetWorldCorners(c);
    // 900 x 500 units now: its upper-left corner is at screen (50, 275).
    ExpectNear(c[1], {50 + 16, 275 - 11}, "upper-left after the parent shrank");
    ExpectNear(t->anchoredPosition(), {32, -22}, "anchored position kept");

    // Moving the pivot keeps the anchored position: the rectangle moves around it.
    t->SetPivot({0.5f, 0.5f});
    ExpectNear(t->anchoredPosition(), {32, -22}, "pivot change keeps the anchored position");
    t->GetWorldCorners(c);
    ExpectNear(c[1], {66 - 115, 264 + 12}, "upper-left around the new pivot");

    // SetSizeWithCurrentAnchors on a stretched rectangle.
    p->SetSizeWithCurrentAnchors(0, 700);
    EXPECT_FLOAT_EQ(p->width(), 700);
    EXPECT_FLOAT_EQ(p->sizeDelta().x, -400);
}

TEST(RectTransform, NonFiniteValuesAreIgnoredAndTransformWritesAreReadBack) {
    test::Harness h;
    Screen::SetResolution(550, 300);
    Canvas* canvas = MakeCanvas();
    GameObject* g = MakeRect("Knob", canvas->gameObject(), {40, 60}, {100, 50});
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({kNaN, 70});
    ExpectNear(rt->anchoredPosition(), {40, 70}, "x kept on NaN");
    rt->SetSizeDelta({std::numeric_limits<float>::infinity(), 80});
    ExpectNear(rt->sizeDelta(), {100, 80}, "width kept on infinity");
    rt->SetAnchoredPosition3D({1, 2, 5});
    EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 5) << "z is kept apart";

    // A pointer-driven move through the Transform (screen pixels) reads back as anchored
    // position in canvas units.
    g->transform()->SetPosition(Vec2{275 + 50, 150 - 25});
    ExpectNear(rt->anchoredPosition(), {100, -50}, "read back from the Transform");
    EXPECT_FLOAT_EQ(g->transform()->localPosition().z, 5);

    // ScreenToRectLocal: the pivot is the origin, canvas units.
    Vec2 local;
    ASSERT_TRUE(ScreenToRectLocal(*rt, Vec2{275 + 60, 150 - 25}, local));
    ExpectNear(local, {20, 0}, "screen to local");
    EXPECT_FALSE(ScreenToRectLocal(*rt, Vec2{kNaN, 0}, local));
}

TEST(RectTransform, ScaleAndRotationReachCornersAndHitTests) {
    test::Harness h;
    Screen::SetResolution(550, 300);
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Bar", canvas->gameObject(), {0, 0}, {200, 40});
    auto* rt = img->rectTransform();
    rt->SetLocalRotation(90);
    rt->SetLocalScale({2, 1, 1});
    EXPECT_FLOAT_EQ(rt->localRotation(), 90);
    h.RunFrames(1);
    // 400 x 40 units turned upright: 20 px wide and 200 px tall on screen.
    Rect wr = rt->WorldRect();
    EXPECT_NEAR(wr.width, 20, 1e-3f);
    EXPECT_NEAR(wr.height, 200, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({275, 240}));
    EXPECT_FALSE(rt->ContainsScreenPoint({330, 150}));
    // The pointer test follows: a point above the centre hits, one beside it does not.
    EXPECT_EQ(EventSystem::Raycast({275, 240}).object, img->gameObject());
    EXPECT_EQ(EventSystem::Raycast({330, 150}).object, nullptr);
}

TEST(Canvas, SortOrderSwitchAndSiblingOrderDecideWhatShowsOnTop) {
    test::Harness h;
    ASSERT_EQ(Render::backendName(), "software");
    Screen::SetResolution(550, 300);
    Canvas* low = MakeCanvas("Low", 1);
    Canvas* high = MakeCanvas("High", 3);
    const Color red = Color(1, 0, 0, 1), green = Color(0, 1, 0, 1), blue = Color(0, 0, 1, 1);
    MakeImage("Red", low->gameObject(), {0, 0}, {400, 400}, red);
    MakeImage("Green", high->gameObject(), {0, 0}, {200, 200}, green);
    // A nested canvas draws with its parent, in its parent's place.
    GameObject* nestedHolder = CreateUiObject("Nested", low->gameObject());
    nestedHolder->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    nestedHolder->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    nestedHolder->AddComponent<Canvas>()->SetSortingOrder(99);
    Image* blueImg = MakeImage("Blue", nestedHolder, {300, 0}, {100, 100}, blue);
    h.RunFrames(1);

    auto pixel = [&](Vec2 p) {
        auto shot = Render::CaptureScreenshot();
        return shot->GetPixel(int(p.x), int(p.y));
    };
    const Vec2 centre{275, 150}, side{345, 150};  // inside Red only
    EXPECT_EQ(pixel(centre).g, 255) << "the higher canvas is on top";
    EXPECT_EQ(pixel(ScreenOf(blueImg->gameObject())).b, 255) << "the nested canvas shows";
    EXPECT_EQ(pixel(side).r, 255);

    // Swapping the orders puts red on top; switching the red canvas off shows green again.
    low->SetSortingOrder(5);
    h.RunFrames(1);
    EXPECT_EQ(pixel(centre).r, 255);
    low->SetEnabled(false);
    h.RunFrames(1);
    EXPECT_EQ(pixel(centre).g, 255);
    EXPECT_FALSE(EventSystem::Raycast(side)) << "a switched-off canvas takes no pointers";
    low->SetEnabled(true);

    // Inside one canvas, later siblings cover earlier ones.
    Image* yellow = MakeImage("Yellow", low->gameObject(), {0, 0}, {100, 100}, Color(1, 1, 0, 1));
    h.RunFrames(1);
    Rgba8 px = pixel(centre);
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 255);
    yellow->transform()->SetAsFirstSibling();
    h.RunFrames(1);
    px = pixel(centre);
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
}

TEST(UiAnimation, AClipCanAnimateTheAnchoredPosition) {
    test::Harness h;
    Screen::SetResolution(550, 300);
    Canvas* canvas = MakeCanvas();
    GameObject* toast = CreateUiObject("Toast", canvas->gameObject());
    GameObject* panel = MakeRect("Panel", toast, {0, 0}, {300, 80});
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    auto clip = AnimationClip::Parse(R"({"length": 1, "tracks": [
        {"path": "Panel", "property": "anchoredPosition",
         "keys": [{"time": 0, "value": [0, 100]}, {"time": 1, "value": [0, -60]}]},
        {"path": "Panel", "property": "anchoredPosition.x",
         "keys": [{"time": 0, "value": 10}, {"time": 1, "value": 30}]}]})",
                                     "toast");
    ASSERT_TRUE(clip);
    EXPECT_EQ(AnimationProperties::SizeOf("anchoredPosition"), 2);
    clip->SampleOn(*toast, 0.5f);
    ExpectNear(rt->anchoredPosition(), {20, 20}, "halfway");
    EXPECT_EQ(rt->anchorMin(), Vec2(0.5f, 1)) << "the anchors stay";
    clip->SampleOn(*toast, 1.0f);
    ExpectNear(rt->anchoredPosition(), {30, -60}, "at the end");

    // Colour and alpha reach UI graphics, and alpha a canvas group before its graphics.
    Image* img = panel->AddComponent<Image>();
    toast->AddComponent<CanvasGroup>();
    auto fade = AnimationClip::Parse(R"({"length": 1, "tracks": [
        {"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"path": "Panel", "property": "color", "keys": [{"time": 0, "value": "#ff0000"}, {"time": 1, "value": "#0000ff"}]}]})",
                                     "fade");
    ASSERT_TRUE(fade);
    fade->SampleOn(*toast, 0.25f);
    EXPECT_NEAR(toast->GetComponent<CanvasGroup>()->alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(img->color().r, 0.75f, 1e-3f);
    EXPECT_NEAR(img->color().b, 0.25f, 1e-3f);
}
