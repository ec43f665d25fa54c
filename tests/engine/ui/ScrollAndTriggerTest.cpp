#include <gtest/gtest.h>
#include "UiTestUtil.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace uitest;

namespace {

const Vec2 kCentre{275, 150};

// A 400 x 300 list (a viewport clipping a content of 8 rows of 100 units) on a 550 x 300
// screen (0.5 px per unit). The viewport clips because it is the scroll view's viewport.
class ScrollList : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(550, 300);
        canvas = MakeCanvas();
        Image* frame = MakeImage("List", canvas->gameObject(), {0, 0}, {400, 300}, Color(0, 0, 0, 1));
        scroll = frame->gameObject()->AddComponent<ScrollView>();
        GameObject* viewport = MakeRect("Viewport", frame->gameObject(), {0, 0}, {0, 0});
        viewport->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        scroll->SetViewport(viewport->GetComponent<RectTransform>());
        content = CreateUiObject("Content", viewport);
        crt = content->GetComponent<RectTransform>();
        crt->SetAnchors({0, 1}, {1, 1});
        crt->SetPivot({0.5f, 1});
        crt->SetSizeDelta({0, 0});
        scroll->SetContent(crt);
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->childControlWidth = true;
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 8; ++i) {
            Image* row = MakeImage("Row" + std::to_string(i), content, {0, 0}, {0, 100},
                                   i % 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
            rows.push_back(row->gameObject());
        }
        h.RunFrames(2);
    }
    test::Harness h;
    Canvas* canvas = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    RectTransform* crt = nullptr;
    std::vector<GameObject*> rows;
    Finger finger{h, 0};
};

}  // namespace

TEST_F(ScrollList, TheViewportClipsDrawingAndPointers) {
    ASSERT_EQ(Render::backendName(), "software");
    EXPECT_NEAR(crt->height(), 800, 1e-3f);
    // Row 3 lies below the viewport: drawn nowhere, hit nowhere.
    Vec2 row3 = ScreenOf(rows[3]);
    ASSERT_LT(row3.y, 150 - 75);
    EXPECT_GT(row3.y, 0) << "inside the screen, so only the clip hides it";
    auto shot = Render::CaptureScreenshot();
    Rgba8 below = shot->GetPixel(int(kCentre.x), int(row3.y - 10));
    EXPECT_EQ(below.r, 0);
    EXPECT_EQ(below.g, 0);
    EXPECT_EQ(EventSystem::Raycast(row3 - Vec2{0, 10}).object, nullptr);
    // Row 1 shows, and is hit.
    Vec2 row1 = ScreenOf(rows[1]) - Vec2{0, 10};
    EXPECT_EQ(shot->GetPixel(int(row1.x), int(row1.y)).r, 255);
    EXPECT_EQ(EventSystem::Raycast(row1).object, rows[1]);

    // Scrolled to the end, row 7 is in view and row 0 is clipped.
    scroll->SetVerticalNormalizedPosition(0);
    crt->SetAnchoredPosition({0, 500});
    h.RunFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(crt->anchoredPosition().y, 500, 1e-3f);
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(rows[7]) - Vec2{0, 10}).object, rows[7]);
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(rows[0]) - Vec2{0, 10}).object, nullptr);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(crt->anchoredPosition().y, 250, 1e-3f);

    // Any object with a RectMask2D clips the same way.
    GameObject* masked = MakeRect("Masked", canvas->gameObject(), {-450, 0}, {100, 100});
    masked->AddComponent<RectMask2D>();
    Image* big = MakeImage("Big", masked, {0, 0}, {180, 180});
    h.RunFrames(1);
    Vec2 inside = ScreenOf(masked), outside = inside + Vec2{35, 0};
    EXPECT_EQ(EventSystem::Raycast(inside).object, big->gameObject());
    EXPECT_EQ(EventSystem::Raycast(outside).object, nullptr);
    shot = Render::CaptureScreenshot();
    EXPECT_EQ(shot->GetPixel(int(inside.x), int(inside.y)).r, 255);
    EXPECT_EQ(shot->GetPixel(int(outside.x), int(outside.y)).r, 0);
}

TEST_F(ScrollList, AFlickGlidesOnSlowsDownAndStopsAtTheEnd) {
    std::vector<Vec2> told;
    scroll->onValueChanged.AddListener([&](Vec2 n) { told.push_back(n); });
    // A quick flick up: 10 px per frame for 4 frames.
    finger.Down(kCentre + Vec2{0, -60});
    for (int i = 1; i <= 4; ++i) finger.Move(kCentre + Vec2{0, -60.0f + 10 * i});
    finger.Up();
    float afterRelease = crt->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    EXPECT_FALSE(told.empty());

    // It keeps moving on its own, each frame less than the one before.
    std::vector<float> steps;
    float last = afterRelease;
    for (int i = 0; i < 10; ++i) {
        h.RunFrames(1);
        float y = crt->anchoredPosition().y;
        steps.push_back(y - last);
        last = y;
    }
    EXPECT_GT(steps.front(), 0);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1] + 1e-4f) << i;
    EXPECT_GT(last, afterRelease + 20);

    // It comes to rest.
    h.RunSeconds(4);
    float rest = crt->anchoredPosition().y;
    h.RunFrames(5);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, rest);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));

    // A hard flick past the end stops at the end, without going past it.
    for (int k = 0; k < 3; ++k) {
        finger.Down(kCentre + Vec2{0, -70});
        for (int i = 1; i <= 5; ++i) finger.Move(kCentre + Vec2{0, -70.0f + 28 * i});
        finger.Up();
    }
    float maxY = 0;
    for (int i = 0; i < 200; ++i) {
        h.RunFrames(1);
        maxY = std::max(maxY, crt->anchoredPosition().y);
    }
    EXPECT_NEAR(maxY, 500, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    // Without inertia it stops where the finger lets go.
    scroll->inertia = false;
    finger.Down(kCentre + Vec2{0, 60});
    for (int i = 1; i <= 4; ++i) finger.Move(kCentre + Vec2{0, 60.0f - 10 * i});
    finger.Up();
    float let = crt->anchoredPosition().y;
    h.RunFrames(10);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, let);
    // A horizontal-only view ignores vertical drags.
    scroll->vertical = false;
    scroll->horizontal = true;
    finger.Down(kCentre);
    finger.MoveTo(kCentre + Vec2{0, -50}, 5);
    finger.Up();
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, let);
}

TEST(EventTriggers, EntriesAddedAtRunTimeTakeOnlyTheirEvents) {
    test::Harness h;
    Screen::SetResolution(550, 300);
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->gameObject(), {0, 0}, {600, 400});
    Image* item = MakeImage("Item", panel->gameObject(), {0, 0}, {200, 200});
    std::vector<std::string> log;
    auto* below = panel->gameObject()->AddComponent<Recorder>();
    below->log = &log;
    h.RunFrames(1);
    Finger finger{h, 0};

    // No trigger entries yet: everything reaches the panel.
    auto* trigger = item->gameObject()->AddComponent<EventTrigger>();
    finger.Tap(kCentre);
    EXPECT_EQ(Count(log, "Down Panel"), 1);
    EXPECT_EQ(Count(log, "Click Panel"), 1);

    // Entries for down, up and click, added while running; two entries of one type both run.
    log.clear();
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
        log.push_back("trigger down " + std::to_string(e.pointerId));
    });
    trigger->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](PointerEventData&) {
        log.push_back("trigger down again");
    });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { log.push_back("trigger up"); });
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData& e) {
        log.push_back("trigger click on " + (e.hit.Get() ? e.hit->name() : std::string("nothing")));
    });
    trigger->AddListener(EventTriggerType::PointerEnter, [&](PointerEventData&) { log.push_back("trigger enter"); });
    trigger->AddListener(EventTriggerType::PointerExit, [&](PointerEventData&) { log.push_back("trigger exit"); });
    finger.Tap(kCentre);
    EXPECT_EQ(Count(log, "trigger down 0"), 1);
    EXPECT_EQ(Count(log, "trigger down again"), 1);
    EXPECT_EQ(Count(log, "trigger up"), 1);
    EXPECT_EQ(Count(log, "trigger click on Item"), 1);
    EXPECT_EQ(Count(log, "trigger enter"), 1);
    EXPECT_EQ(Count(log, "trigger exit"), 1);
    EXPECT_EQ(Count(log, "Down Panel"), 0);
    EXPECT_EQ(Count(log, "Click Panel"), 0);
    // Drags still go to the panel: the trigger has no drag entries.
    log.clear();
    finger.Down(kCentre);
    finger.MoveTo(kCentre + Vec2{30, 0}, 3);
    finger.Up();
    EXPECT_EQ(Count(log, "BeginDrag Panel"), 1);
    EXPECT_EQ(Count(log, "EndDrag Panel"), 1);

    // Removing the down entries hands downs back to the panel.
    EXPECT_EQ(trigger->RemoveEntries(EventTriggerType::PointerDown), 2);
    log.clear();
    finger.Tap(kCentre);
    EXPECT_EQ(Count(log, "Down Panel"), 1);
    EXPECT_EQ(Count(log, "Up Panel"), 1);
    EXPECT_EQ(Count(log, "trigger up"), 0);
    // The panel took the press, so the release is no click of the item's.
    EXPECT_EQ(Count(log, "trigger click on Item"), 0);

    // A switched-off trigger takes nothing.
    trigger->SetEnabled(false);
    log.clear();
    finger.Tap(kCentre);
    EXPECT_EQ(Count(log, "Click Panel"), 1);
}
