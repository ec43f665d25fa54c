#include <gtest/gtest.h>
#include <stdexcept>
#include "UiTestUtil.h"
#include "engine/core/Lifecycle.h"

using namespace engine;
using namespace uitest;

namespace {

// A 550 x 300 screen: the canvas is 1100 x 600 units at half a pixel per unit, so the centre
// of the canvas is screen pixel (275, 150).
class UiEvents : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(550, 300);
        canvas = MakeCanvas();
        h.RunFrames(1);
    }
    Recorder* AddRecorder(GameObject* g) {
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    test::Harness h;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
    Finger finger{h, 0};
};

const Vec2 kCentre{275, 150};

}  // namespace

TEST_F(UiEvents, EventsGoToTheObjectHitAndBubbleToTheNearestHandler) {
    // Panel (handles everything) > Button (handles click only) > Label (an image, no handler).
    Image* panel = MakeImage("Panel", canvas->gameObject(), {0, 0}, {400, 300});
    Image* button = MakeImage("Button", panel->gameObject(), {0, 0}, {200, 100});
    MakeImage("Label", button->gameObject(), {0, 0}, {100, 40});
    AddRecorder(panel->gameObject());
    AddRecorder(button->gameObject())->handles = {UiEventType::PointerClick};
    h.RunFrames(1);

    finger.Tap(kCentre);
    // Down and up bubble past the button to the panel; the press target is the panel, so
    // the click (the button is the nearest click handler) is not sent to anyone.
    EXPECT_EQ(Count(log, "Down Panel"), 1);
    EXPECT_EQ(Count(log, "Up Panel"), 1);
    EXPECT_EQ(Count(log, "Click Button"), 0);
    EXPECT_EQ(Count(log, "Click Panel"), 0);

    // Without a down handler above it, the click handler itself is the press target.
    log.clear();
    panel->GetComponent<Recorder>()->handles = {UiEventType::PointerEnter, UiEventType::PointerExit};
    finger.Tap(kCentre);
    EXPECT_EQ(Count(log, "Click Button"), 1);
    // Touches enter on press and exit on release; enter goes up the chain of the hit.
    EXPECT_EQ(Count(log, "Enter Panel"), 1);
    EXPECT_EQ(Count(log, "Exit Panel"), 1);

    // Beside the button, only the panel is hit.
    log.clear();
    finger.Tap(kCentre + Vec2{80, 0});
    EXPECT_EQ(Count(log, "Click Button"), 0);
}

TEST_F(UiEvents, TheTopmostRaycastTargetTakesThePointer) {
    GameObject* root = canvas->gameObject();
    Image* back = MakeImage("Back", root, {0, 0}, {300, 300});
    Image* front = MakeImage("Front", root, {0, 0}, {300, 300});
    AddRecorder(back->gameObject());
    AddRecorder(front->gameObject());
    Canvas* top = MakeCanvas("Top", 5);
    Image* popup = MakeImage("Popup", top->gameObject(), {0, 0}, {100, 100});
    AddRecorder(popup->gameObject());
    h.RunFrames(1);

    struct Case {
        const char* what;
        std::function<void()> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"the higher canvas wins", [] {}, "Down Popup"},
        {"a graphic that is not a raycast target lets the pointer through",
         [&] { popup->SetRaycastTarget(false); }, "Down Front"},
        {"a later sibling covers an earlier one", [&] { top->SetEnabled(false); }, "Down Front"},
        {"a canvas group that does not block lets it through",
         [&] { front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Down Back"},
        {"an inactive object is never hit", [&] {
             front->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
             front->gameObject()->SetActive(false);
         }, "Down Back"},
        {"sibling order decides", [&] {
             front->gameObject()->SetActive(true);
             back->gameObject()->SetSiblingIndex(1);
         }, "Down Back"},
    };
    for (const Case& c : cases) {
        c.setup();
        h.RunFrames(1);
        log.clear();
        finger.Tap(kCentre);
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("Down", 0) == 0; }), 1)
            << c.what;
        EXPECT_EQ(Count(log, c.expected), 1) << c.what;
    }
}

TEST_F(UiEvents, ClickNeedsTheReleaseOverThePressTargetWithinTheDragThreshold) {
    Image* img = MakeImage("Button", canvas->gameObject(), {0, 0}, {400, 200});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    h.RunFrames(1);

    struct Case {
        Vec2 move;
        int clicks;
    };
    // Threshold 10 screen pixels from the press point.
    const Case cases[] = {{{0, 0}, 1}, {{6, 0}, 1}, {{7, -7}, 1}, {{9.9f, 0}, 1}, {{10, 0}, 0}, {{0, -30}, 0}};
    for (const Case& c : cases) {
        clicks = 0;
        finger.Down(kCentre);
        finger.MoveTo(kCentre + c.move, 3);
        finger.Up();
        EXPECT_EQ(clicks, c.clicks) << "moved " << c.move.x << ", " << c.move.y;
    }
    // Moving out past the threshold and back still gives no click.
    clicks = 0;
    finger.Down(kCentre);
    finger.Move(kCentre + Vec2{40, 0});
    finger.Move(kCentre);
    finger.Up();
    EXPECT_EQ(clicks, 0);
    // Pressed elsewhere, released on the button: no click.
    finger.Down(kCentre + Vec2{0, 120});
    Input::InjectTouchUp(0, kCentre);
    h.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // Listeners run from code, and can all be removed.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    button->onClick.RemoveAllListeners();
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, DragsStartAtTheThresholdAndCarryTheEventData) {
    Image* img = MakeImage("Handle", canvas->gameObject(), {0, 0}, {200, 200});
    Recorder* rec = AddRecorder(img->gameObject());
    h.RunFrames(1);
    finger.Down(kCentre);
    finger.Move(kCentre + Vec2{4, 0});
    EXPECT_EQ(Count(log, "BeginDrag Handle"), 0);
    finger.Move(kCentre + Vec2{12, 0});
    EXPECT_EQ(Count(log, "BeginDrag Handle"), 1);
    EXPECT_EQ(Count(log, "Drag Handle"), 1);
    EXPECT_EQ(rec->last.pressPosition, kCentre);
    EXPECT_EQ(rec->last.position, kCentre + Vec2(12, 0));
    EXPECT_EQ(rec->last.delta, Vec2(8, 0));
    EXPECT_EQ(rec->last.hit.Get(), img->gameObject());
    EXPECT_EQ(rec->last.pointerId, 0);
    // Dragging off the object keeps the drag; the hit follows the pointer.
    finger.Move(Vec2{10, 10});
    EXPECT_EQ(Count(log, "Drag Handle"), 2);
    EXPECT_EQ(rec->last.hit.Get(), nullptr);
    finger.Up();
    EXPECT_EQ(Count(log, "EndDrag Handle"), 1);
    EXPECT_EQ(Count(log, "Click Handle"), 0);
}

TEST_F(UiEvents, AnItemCanClaimADragOrPassItToItsScrollView) {
    // A vertical list, 300 units tall, holding 6 items of 100 units.
    Image* view = MakeImage("List", canvas->gameObject(), {0, 0}, {400, 300});
    auto* scroll = view->gameObject()->AddComponent<ScrollView>();
    scroll->inertia = false;
    GameObject* content = CreateUiObject("Content", view->gameObject());
    auto* crt = content->GetComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 600});
    crt->SetAnchoredPosition({0, 0});
    scroll->SetContent(crt);
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    std::vector<std::string> claimed;
    for (int i = 0; i < 6; ++i) {
        Image* item = MakeImage("Item" + std::to_string(i), content, {0, 0}, {0, 100});
        auto* trigger = item->gameObject()->AddComponent<EventTrigger>();
        GameObject* itemObject = item->gameObject();
        // Sideways drags take the item out of the list; others scroll it.
        trigger->AddListener(EventTriggerType::BeginDrag, [itemObject, &claimed](PointerEventData& e) {
            Vec2 d = e.position - e.pressPosition;
            if (std::fabs(d.x) > std::fabs(d.y)) claimed.push_back(itemObject->name());
            else ScrollView::PassDragToParent(e, itemObject);
        });
        trigger->AddListener(EventTriggerType::Drag, [itemObject, &claimed](PointerEventData&) {
            claimed.push_back(itemObject->name() + " drag");
        });
    }
    h.RunFrames(2);
    float top = crt->anchoredPosition().y;

    // Up by 60 pixels = 120 units: the list scrolls, the item does not move.
    finger.Down(kCentre);
    finger.MoveTo(kCentre + Vec2{0, 60}, 6);
    finger.Up();
    h.RunFrames(1);
    EXPECT_TRUE(claimed.empty());
    EXPECT_NEAR(crt->anchoredPosition().y - top, 120 - 2 * EventSystem::kDragThreshold, 1.0f)
        << "the scroll follows the finger from where the drag began";

    // Sideways: the item keeps the drag and the list stays.
    float before = crt->anchoredPosition().y;
    finger.Down(kCentre);
    finger.MoveTo(kCentre + Vec2{40, 3}, 4);
    finger.Up();
    ASSERT_FALSE(claimed.empty());
    // The list had scrolled by one item, so the middle of the view shows the third one.
    EXPECT_EQ(claimed.front(), "Item2");
    EXPECT_GT(std::count_if(claimed.begin(), claimed.end(), [](const std::string& s) { return s.find("drag") != std::string::npos; }), 0);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, before);

    // The list never scrolls past its ends.
    finger.Down(kCentre);
    finger.MoveTo(kCentre + Vec2{0, -140}, 7);
    finger.Up();
    EXPECT_NEAR(crt->anchoredPosition().y, top, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    finger.Down(kCentre + Vec2{0, -60});
    finger.MoveTo(kCentre + Vec2{0, 140}, 10);
    finger.Up();
    EXPECT_NEAR(crt->anchoredPosition().y, top + 300, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(UiEvents, TwoFingersWorkTwoControlsAtOnce) {
    Image* left = MakeImage("Pad", canvas->gameObject(), {-300, 0}, {300, 300});
    Image* right = MakeImage("Stick", canvas->gameObject(), {300, 0}, {300, 300});
    Recorder* pad = AddRecorder(left->gameObject());
    Recorder* stick = AddRecorder(right->gameObject());
    h.RunFrames(1);
    Vec2 a = ScreenOf(left->gameObject()), b = ScreenOf(right->gameObject());
    Finger one{h, 10}, two{h, 11};
    one.Down(a);
    two.Down(b);
    EXPECT_EQ(Count(log, "Down Pad"), 1);
    EXPECT_EQ(Count(log, "Down Stick"), 1);
    EXPECT_NE(pad->last.pointerId, stick->last.pointerId);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(pad->last.pointerId));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(stick->last.pointerId));
    // Both drag at once, each with its own data.
    Input::InjectTouchMove(10, a + Vec2{0, 30});
    Input::InjectTouchMove(11, b + Vec2{-30, 0});
    h.RunFrames(1);
    EXPECT_EQ(Count(log, "BeginDrag Pad"), 1);
    EXPECT_EQ(Count(log, "BeginDrag Stick"), 1);
    EXPECT_EQ(pad->last.delta, Vec2(0, 30));
    EXPECT_EQ(stick->last.delta, Vec2(-30, 0));
    // Lifting one leaves the other held.
    one.Up();
    EXPECT_EQ(Count(log, "EndDrag Pad"), 1);
    EXPECT_EQ(Count(log, "EndDrag Stick"), 0);
    two.Move(b + Vec2{-40, 0});
    EXPECT_EQ(stick->last.delta, Vec2(-10, 0));
    two.Up();
    EXPECT_EQ(Count(log, "EndDrag Stick"), 1);
}

TEST_F(UiEvents, IsPointerOverUITellsEachFingerApart) {
    Image* img = MakeImage("Button", canvas->gameObject(), {-300, 0}, {200, 200});
    MakeImage("Label", canvas->gameObject(), {300, 0}, {200, 200})->SetRaycastTarget(false);
    h.RunFrames(1);
    Vec2 onButton = ScreenOf(img->gameObject());
    Finger first{h, 1}, second{h, 2};
    first.Down(onButton);
    second.Down(kCentre + Vec2{150, 0});  // over the label only
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7)) << "no such finger";
    // Off when the canvas is switched off.
    canvas->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
    canvas->gameObject()->SetActive(true);
    first.Up();
    second.Up();
    // The hovering mouse is pointer -1.
    Input::InjectMouseMove(onButton);
    h.RunFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(-1));
    Input::InjectMouseMove({500, 20});
    h.RunFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(-1));
}

TEST_F(UiEvents, TheHoveringMouseEntersAndExits) {
    Image* panel = MakeImage("Panel", canvas->gameObject(), {0, 0}, {400, 300});
    Image* inner = MakeImage("Inner", panel->gameObject(), {0, 0}, {100, 100});
    AddRecorder(panel->gameObject());
    AddRecorder(inner->gameObject());
    h.RunFrames(1);
    Input::InjectMouseMove(kCentre + Vec2{80, 0});
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter Panel"}));
    Input::InjectMouseMove(kCentre);
    h.RunFrames(1);
    // Into the child: the panel is still under the pointer and gets no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"Enter Panel", "Enter Inner"}));
    Input::InjectMouseMove({2, 2});
    h.RunFrames(1);
    EXPECT_EQ(Count(log, "Exit Inner"), 1);
    EXPECT_EQ(Count(log, "Exit Panel"), 1);
}

TEST_F(UiEvents, AHandlerThatThrowsIsLoggedWithItsObject) {
    Image* img = MakeImage("Grumpy", canvas->gameObject(), {0, 0}, {200, 200});
    auto* button = img->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([] { throw std::runtime_error("no thanks"); });
    int later = 0;
    button->onClick.AddListener([&] { ++later; });
    h.RunFrames(1);
    LogCapture capture;
    finger.Tap(kCentre);
    EXPECT_TRUE(capture.Contains("no thanks"));
    EXPECT_TRUE(capture.Contains("Grumpy"));
    EXPECT_EQ(later, 1);
}

TEST_F(UiEvents, ADisabledCanvasGroupOrButtonDoesNothing) {
    Image* img = MakeImage("Button", canvas->gameObject(), {0, 0}, {200, 200});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Recorder* behind = AddRecorder(canvas->gameObject());
    (void)behind;
    h.RunFrames(1);
    button->SetInteractable(false);
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Count(log, "Down Canvas"), 0) << "a disabled button still takes the pointer";
    button->SetInteractable(true);
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    group->interactable = true;
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}
