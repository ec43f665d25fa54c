/*
 * Feeds window, quit and touch events to the engine and checks what a component, Platform and
 * Input report after whole frames. Events only wait in a queue until RunFrames lets the engine
 * take them, so each test pushes first, runs a frame and then looks. The watcher's list grows by
 * one entry per callback, which shows both the order of the changes and that repeats were dropped.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class AppWatcher : public Component {
public:
    std::vector<bool> background;
    int quits = 0;
    void OnAppBackground(bool b) override { background.push_back(b); }
    void OnAppQuit() override { ++quits; }
};

// The ASSERT needs a void function, and its failure leaves only this helper: the calling test runs
// on. SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it.
void PushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class PlatformTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the harness must stay above the
    // watcher, whose object is created in the running engine.
    test::Harness h;
    AppWatcher* watcher = CreateObject("watcher")->AddComponent<AppWatcher>();
};

}  // namespace

TEST_F(PlatformTest, MinimiseAndRestoreSendBackgroundAndForeground) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    h.RunFrames(1);
    EXPECT_TRUE(watcher->background.empty()) << "focus changes send nothing";

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    h.RunFrames(1);
    EXPECT_EQ(watcher->background, (std::vector<bool>{true}));
    EXPECT_TRUE(Platform::inBackground());

    // Three events share one frame here. Only the restore adds an entry, taking the list from
    // {true} to {true, false}.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // a repeat changes nothing
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    h.RunFrames(1);
    EXPECT_EQ(watcher->background, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Platform::inBackground());

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // e.g. after un-maximising: already in front
    h.RunFrames(1);
    EXPECT_EQ(watcher->background.size(), 2u);
}

TEST_F(PlatformTest, TestApiSendsBackgroundAndForegroundLikeTheWindow) {
    Platform::SimulateBackground(true);
    EXPECT_TRUE(watcher->background.empty()) << "delivered in the frame's input phase";
    h.RunFrames(1);
    // The app is already in the background, so this second call adds no entry: three calls leave
    // two entries.
    Platform::SimulateBackground(true);
    h.RunFrames(1);
    Platform::SimulateBackground(false);
    h.RunFrames(1);
    EXPECT_EQ(watcher->background, (std::vector<bool>{true, false}));

    // A disabled component gets nothing.
    watcher->SetEnabled(false);
    Platform::SimulateBackground(true);
    h.RunFrames(1);
    EXPECT_EQ(watcher->background.size(), 2u);
}

TEST_F(PlatformTest, GoingToTheBackgroundCancelsTouches) {
    Input::InjectTouchDown(1, {10, 10});
    h.RunFrames(1);
    Input::InjectTouchDown(2, {20, 20});  // begins in the same frame the app leaves
    Platform::SimulateBackground(true);
    h.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    // A new touch shows Began for a frame before it is cancelled, while finger 1, already down, is
    // cancelled at once. The count therefore runs 2, 1, 0 over the three frames.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    h.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The id reported is not the number injected: the touch put down as 2 reports fingerId 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    h.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PlatformTest, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    h.RunFrames(1);
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_EQ(watcher->quits, 1);
}

TEST_F(PlatformTest, ResizeIsAnnouncedAndMovesTheYFlip) {
    std::vector<std::pair<int, int>> sizes;
    EventToken token = Platform::windowResized().Add([&](int w, int hgt) { sizes.emplace_back(w, hgt); });
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 400);
    h.RunFrames(1);
    // The handler holds a reference to the local list, so it must be removed before the test
    // returns.
    Platform::windowResized().Remove(token);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{800, 400}}));
    // Input's own flip (used until a render module maps window points) follows the new height.
    Input::SetScreenMapping(nullptr);
    // With the height now 400, y becomes 400 - 100 = 300 and x stays 10.
    EXPECT_EQ(Input::WindowToScreen({10, 100}), (Vec2{10, 300}));
}
