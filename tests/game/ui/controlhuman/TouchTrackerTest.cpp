// The touch tracker on injected touches: it follows one finger through its phases, once a
// frame, and stops when told or once the finger is gone.
#include <vector>
#include "ControlFixture.h"
#include "game/ui/controls/TouchTracker.h"
#include "engine/input/Input.h"

using namespace controltest;
using engine::TouchPhase;

namespace {

// Down gives a test a real injected touch and Track follows it, so a test only moves the finger,
// runs frames and compares the recorded phases with the expected list.
class TrackerTest : public ControlTest {
protected:
    // The touch of the finger just put down at p.
    engine::Touch Down(int finger, engine::Vec2 p) {
        h.TouchDown(finger, p);
        h.RunFrames(1);
        // The touch is found by its exact position, not by the finger's number, so two fingers
        // down at once need different points.
        for (const engine::Touch& t : engine::Input::touches())
            if (t.position == p) return t;
        ADD_FAILURE() << "no touch at the point";
        return {};
    }
    std::unique_ptr<TouchTracker> Track(const engine::Touch& t, std::vector<TouchPhase>& seen) {
        auto tracker = std::make_unique<TouchTracker>(t, World().mainCam.Get(), World().camStatic.Get());
        // The callback is set before StartTracking because the first report is made inside that
        // call. It writes into the caller's vector by reference, so the vector must outlive the
        // tracker; the tests declare it first for that reason.
        tracker->onTouchEvent = [&seen](TouchPhase phase) { seen.push_back(phase); };
        tracker->StartTracking();
        return tracker;
    }
};

TEST_F(TrackerTest, FollowsAFingerThroughBeganMovedAndEndedThenReportsNothing) {
    std::vector<TouchPhase> seen;
    const engine::Touch t = Down(0, {400, 300});
    ASSERT_EQ(t.phase, TouchPhase::Began);
    auto tracker = Track(t, seen);
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began})) << "the first report is at once";
    h.RunFrames(2);  // held still: stationary is not reported
    EXPECT_EQ(seen.size(), 1u);
    h.TouchMove(0, {430, 320});
    h.RunFrames(1);
    h.TouchMove(0, {460, 340});
    h.RunFrames(1);
    // A frame without a move adds no report, so the two moves above give exactly two Moved
    // entries.
    h.RunFrames(1);
    h.TouchUp(0, {460, 340});
    h.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(tracker->touch.position, (engine::Vec2{460, 340})) << "its copy follows the finger";
    EXPECT_NEAR(tracker->currentWorldPosTouch.x, World().mainCam->ScreenToWorld(engine::Vec2{460, 340}).x, 1e-4f);
    EXPECT_NEAR(tracker->posTouchDown.x, World().mainCam->ScreenToWorld(engine::Vec2{400, 300}).x, 1e-4f);
    // The finger is gone: nothing more, also when a new finger gets the same id.
    h.RunFrames(3);
    // This finger reuses id 0 after the first one was lifted. The count stays at 4, so the tracker
    // has not latched on to it.
    Down(0, {200, 200});
    h.RunFrames(2);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FALSE(tracker->isTracking());
    h.TouchUp(0, {200, 200});
    h.RunFrames(1);
}

TEST_F(TrackerTest, StopsWhenToldAndStartingAgainRunsOneRoutine) {
    std::vector<TouchPhase> seen;
    const engine::Touch t = Down(0, {400, 300});
    auto tracker = Track(t, seen);
    // Track has already started it once, so this second start brings the reports to 2; the single
    // move then brings them to 3, where two live routines would give 4.
    tracker->StartTracking();  // again: the first routine is replaced
    EXPECT_EQ(seen.size(), 2u) << "each start reports at once";
    h.TouchMove(0, {420, 300});
    h.RunFrames(1);
    EXPECT_EQ(seen.size(), 3u) << "one report a frame, not two";
    tracker->Stop();
    EXPECT_FALSE(tracker->isTracking());
    h.TouchMove(0, {440, 300});
    h.RunFrames(1);
    h.TouchUp(0, {440, 300});
    h.RunFrames(1);
    EXPECT_EQ(seen.size(), 3u) << "a stopped tracker reports nothing";
    tracker->Stop();  // idle: nothing happens
    EXPECT_FALSE(tracker->corouUpdate);
}

TEST_F(TrackerTest, TwoTrackersFollowTheirOwnFingers) {
    std::vector<TouchPhase> a, b;
    auto first = Track(Down(0, {300, 300}), a);
    // Putting the second finger down runs a frame in which the first one is held still, so no
    // Moved gets into the first list.
    auto second = Track(Down(1, {700, 300}), b);
    h.TouchMove(1, {720, 310});
    h.RunFrames(1);
    h.TouchUp(0, {300, 300});
    h.RunFrames(1);
    EXPECT_EQ(a, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(b, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved}));
    h.TouchUp(1, {720, 310});
    h.RunFrames(1);
    EXPECT_EQ(b.back(), TouchPhase::Ended);
}

TEST_F(TrackerTest, ATrackerGoneWithItsOwnerStopsItsRoutine) {
    std::vector<TouchPhase> seen;
    const engine::Touch t = Down(0, {400, 300});
    // Counted after the finger is down and before the tracker exists, so the difference of one is
    // the tracker's own routine. The inner scope then destroys the tracker while the finger is
    // still down.
    const size_t before = engine::Routines::Count();
    {
        auto tracker = Track(t, seen);
        EXPECT_EQ(engine::Routines::Count(), before + 1);
    }
    EXPECT_EQ(engine::Routines::Count(), before);
    h.TouchMove(0, {420, 300});
    h.RunFrames(1);
    EXPECT_EQ(seen.size(), 1u);
    h.TouchUp(0, {420, 300});
    h.RunFrames(1);
}

}  // namespace
