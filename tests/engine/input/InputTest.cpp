/*
 * Feeds touches, mouse, keys, text and raw SDL events into Input and checks what the game can read
 * in each frame. The Inject functions and PushSdl supply events, Frame runs one harness frame that
 * takes them in, and the static getters then describe that frame. Transitions such as Began,
 * Ended, key down and key up last for a single frame, so the number of Frame calls between an
 * event and a check matters. Input is static, so state left from one frame shapes the next, and
 * the steps inside a test depend on their order.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Each test gets a fresh harness. Injected events show up in the getters after the next Frame, so
// tests inject first, step once and then check.
class InputTest : public ::testing::Test {
protected:
    test::Harness h;
    void Frame() { h.RunFrames(1); }
};

// Lists finger ids in the order Input reports the touches, so a comparison checks order and count
// as well as the ids.
std::vector<int> Ids() {
    std::vector<int> out;
    for (auto& t : Input::touches()) out.push_back(t.fingerId);
    return out;
}

std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (auto& t : Input::touches()) out.push_back(t.phase);
    return out;
}

// SDL copies the event into its queue, so passing the address of the local parameter is fine. The
// call returns 1 when the event was queued. ASSERT_EQ needs a void function and leaves only this
// helper on failure, not the test that called it.
void PushSdl(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

}  // namespace

TEST_F(InputTest, TouchGoesThroughEveryPhaseAndEndsForExactlyOneFrame) {
    Input::InjectTouchDown(5, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    // The device's id 5 is not what the game sees. Input hands out its own small ids, starting
    // from 0.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vec2{100, 200}));
    EXPECT_EQ(t.deltaPosition, (Vec2{}));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectTouchMove(5, {110, 190});
    Input::InjectTouchMove(5, {130, 180});  // two moves in one frame add up
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{130, 180}));
    // The delta runs from the position in the last frame, not from the last event: (130, 180) -
    // (100, 200) = (30, -20). The press position stays where the touch began.
    EXPECT_EQ(t.deltaPosition, (Vec2{30, -20}));
    EXPECT_EQ(t.pressPosition, (Vec2{100, 200}));

    Input::InjectTouchMove(5, {130, 180});  // no change of position
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // A release may carry a new position, which the Ended touch then reports.
    Input::InjectTouchUp(5, {131, 181});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{131, 181}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CancelledTouchIsReportedOnceLikeAnEnd) {
    Input::InjectTouchDown(1, {10, 10});
    Frame();
    // A cancel carries no position. The touch is still listed for one frame, so the game can react
    // before it disappears.
    Input::InjectTouchCancel(1);
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Cancelled}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameStillBeginsAndThenEnds) {
    // Press and release between two frames: neither transition may be lost.
    Input::InjectTouchDown(3, {50, 60});
    Input::InjectTouchUp(3, {50, 60});
    Input::InjectTouchDown(3, {70, 80});  // and a second tap right after
    Input::InjectTouchUp(3);
    std::vector<TouchPhase> seen;
    // Four transitions are expected, and the spare frames show that nothing follows them. The
    // phases are gathered into one list, so the check is on their order, not on the exact frame of
    // each.
    for (int i = 0; i < 6; ++i) {
        Frame();
        for (auto& t : Input::touches()) seen.push_back(t.phase);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputTest, NewTouchTakesTheLowestFreeIdAndTouchesStayInBeginOrder) {
    Input::InjectTouchDown(100, {1, 1});
    Input::InjectTouchDown(200, {2, 2});
    Input::InjectTouchDown(300, {3, 3});
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));

    // Released in the opposite order to the presses, which must not disturb the order of the list.
    Input::InjectTouchUp(200);
    Input::InjectTouchUp(100);
    Frame();
    // Ended touches still hold their ids for their last frame.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    Input::InjectTouchDown(400, {4, 4});
    Frame();
    // Ids 0 and 1 are free by now, and the new finger takes the lower. It is listed after finger
    // 2, which began earlier, so the order follows age and not id.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 0}));
    Input::InjectTouchDown(500, {5, 5});
    Input::InjectTouchDown(600, {6, 6});
    Frame();
    // The next two fingers take 1, the gap, and then 3, the first number not in use.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(Input::FindTouch(3)->position, (Vec2{6, 6}));
    // FindTouch looks up by finger id and returns null when there is none. GetTouch takes a list
    // index and returns an empty touch when it is out of range; with four touches, 4 is just past
    // the end.
    EXPECT_EQ(Input::FindTouch(9), nullptr);
    EXPECT_EQ(Input::GetTouch(-1).position, (Vec2{}));
    EXPECT_EQ(Input::GetTouch(4).position, (Vec2{}));
}

TEST_F(InputTest, LeftMouseButtonIsTouchZeroAndMouseButtonZero) {
    // A mouse that moves with no button held changes the pointer position but is not a finger.
    Input::InjectMouseMove({300, 200});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 200}));

    // One row is one frame of a single left-button drag. Each row builds on the state left by the
    // row before, so their order matters. Only the move action reads pos.
    struct Step {
        const char* what;
        int action;  // 0 none, 1 press, 2 move, 3 release
        Vec2 pos;
        TouchPhase phase;
        bool down, held, up;
    };
    const Step steps[] = {
        {"press", 1, {300, 200}, TouchPhase::Began, true, true, false},
        {"hold still", 0, {}, TouchPhase::Stationary, false, true, false},
        {"drag", 2, {320, 210}, TouchPhase::Moved, false, true, false},
        {"hold again", 0, {}, TouchPhase::Stationary, false, true, false},
        {"release", 3, {320, 210}, TouchPhase::Ended, false, false, true},
    };
    for (const Step& s : steps) {
        if (s.action == 1) Input::InjectMouseButton(0, true);
        if (s.action == 2) Input::InjectMouseMove(s.pos);
        if (s.action == 3) Input::InjectMouseButton(0, false);
        Frame();
        SCOPED_TRACE(s.what);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
        EXPECT_EQ(Input::GetTouch(0).phase, s.phase);
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
        // In the release frame the button no longer counts as held, although the touch is still
        // listed as Ended.
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
    }
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 210}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
}

// The link works both ways: finger 0 also drives mouse button 0 and the mouse position, so code
// written for a mouse works with a touch.
TEST_F(InputTest, ATouchZeroReadsAsMouseButtonZero) {
    Input::InjectTouchDown(42, {640, 100});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{640, 100}));
    Input::InjectTouchMove(42, {600, 90});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{600, 90}));
    Input::InjectTouchUp(42);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, OtherMouseButtonsHaveTheirOwnState) {
    Input::InjectMouseButton(1, true, {10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0) << "only the left button is a finger";
    // The button is held here, so the release is handled first and the new press waits. Taking
    // both in one frame would hide the release or the click from the game.
    Input::InjectMouseButton(1, false);
    Input::InjectMouseButton(1, true);  // a quick second click waits a frame
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Asking about a button that was not pressed simply gives false.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, CtrlClickAddsAMirroredSecondFingerForPinching) {
    // Ctrl goes in ahead of the button, so it is already down when the press is handled.
    Input::InjectKey(Keys::LeftCtrl, true);
    Input::InjectMouseButton(0, true, {500, 300});
    Frame();
    ASSERT_EQ(Ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    // Both fingers start on the press point, and the second then mirrors the first around it.
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{500, 300}));

    Input::InjectMouseMove({560, 320});
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Moved}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{560, 320}));
    // Mirrored around the press point (500, 300): 2 * 500 - 560 = 440 and 2 * 300 - 320 = 280. The
    // fingers are therefore twice the drag distance apart.
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{440, 280}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{-60, -20}));
    float spread = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_NEAR(spread, 2 * (Vec2{60, 20}).Length(), 1e-3f);

    Input::InjectKey(Keys::LeftCtrl, false);  // letting go of Ctrl keeps the pinch until release
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::InjectMouseButton(0, false);
    Frame();
    // One mouse release ends both fingers in the same frame, so no lone second finger is left
    // behind.
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Ended}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::InjectMouseButton(0, true);  // without Ctrl: one finger
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, KeysByCodeAndByName) {
    // Names are matched without regard to case: the key goes in as "H" and is read back as "h",
    // "H" and by code.
    Input::InjectKey("H", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Keys::H));
    EXPECT_TRUE(Input::GetKeyDown("h"));
    EXPECT_TRUE(Input::GetKey("H"));
    EXPECT_FALSE(Input::GetKeyUp(Keys::H));
    Input::InjectKey(Keys::H, true, true);  // key repeat is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Keys::H));
    EXPECT_TRUE(Input::GetKey(Keys::H));
    Input::InjectKey(Keys::H, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("h"));
    EXPECT_FALSE(Input::GetKey(Keys::H));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Keys::H));

    EXPECT_EQ(Input::KeyFromName("Escape"), Keys::Escape);
    EXPECT_EQ(Input::KeyFromName("Left Ctrl"), Keys::LeftCtrl);
    EXPECT_EQ(Input::KeyFromName("Space"), Keys::Space);
    // The capture has to exist before the failing lookups, so that it can catch the message they
    // log.
    LogCapture log;
    // An unknown name gives key code 0 and logs the name, and a query with such a name reads as
    // not pressed.
    EXPECT_EQ(Input::KeyFromName("NoSuchKey"), 0);
    EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
    EXPECT_TRUE(log.Contains("NoSuchKey"));
}

TEST_F(InputTest, EscapeIsTheBackKeyAndAQuickPressIsNotLost) {
    Input::InjectKey(Keys::Escape, true);
    Input::InjectKey(Keys::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    // Press and release arrived together, so the release is held over to the next frame. Otherwise
    // the key would go down and up before the game could see it.
    EXPECT_FALSE(Input::GetKeyUp(Keys::Escape));
    Frame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(Keys::Escape));
}

TEST_F(InputTest, TextFocusTakesKeysAwayFromTheGame) {
    Input::InjectKey(Keys::H, true);  // held before the field takes focus
    Input::InjectText("ignored");      // typed text without a focused field goes nowhere
    Frame();
    EXPECT_TRUE(Input::GetKey(Keys::H));
    EXPECT_EQ(Input::inputString(), "");

    // From here key presses go to editKeys and typed text to inputString, while the game's own key
    // state does not see them.
    Input::SetTextFocus(true);
    Input::InjectKey(Keys::Escape, true);
    Input::InjectKey(Keys::Backspace, true);
    Input::InjectKey(Keys::Backspace, true, true);  // repeats count while editing
    Input::InjectText("ab");
    // A character of two bytes in UTF-8 must come through whole and after the text typed before
    // it.
    Input::InjectText("\xC3\xA9");
    Input::InjectKey(Keys::H, false);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Keys::Escape));
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::GetKey(Keys::Backspace));
    EXPECT_EQ(Input::editKeys(), (std::vector<KeyCode>{Keys::Escape, Keys::Backspace, Keys::Backspace}));
    EXPECT_EQ(Input::inputString(), "ab\xC3\xA9");
    // H went down as a game key, so its release must reach the game even during editing, or the
    // key would seem stuck.
    EXPECT_TRUE(Input::GetKeyUp(Keys::H)) << "a game key held before focus is still released";

    // Edit keys and typed text last one frame, so a text field has to read them every frame.
    Frame();
    EXPECT_TRUE(Input::editKeys().empty());
    EXPECT_EQ(Input::inputString(), "");

    Input::SetTextFocus(false);
    // The game never saw Escape go down while the field had focus, so this release has nothing to
    // end, and the press after it counts in the same frame.
    Input::InjectKey(Keys::Escape, false);
    Input::InjectKey(Keys::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::editKeys().empty());
}

TEST_F(InputTest, WheelIsADeltaPerFrame) {
    // Wheel steps within a frame are added up, 1 + 2 = 3, and the total returns to zero in the
    // next frame.
    Input::InjectMouseWheel({0, 1});
    Input::InjectMouseWheel({0, 2});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
}

TEST_F(InputTest, PointerListHasTouchesAndTheHoveringMouse) {
    Frame();
    EXPECT_TRUE(Input::Pointers().empty()) << "no pointer before the mouse has been seen";
    Input::InjectMouseMove({20, 30});
    Frame();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    // With no button held the mouse is listed under a special hover id, so it cannot be mixed up
    // with a finger.
    EXPECT_EQ(Input::Pointers()[0].id, PointerState::kHoverId);
    EXPECT_FALSE(Input::Pointers()[0].pressed);
    EXPECT_EQ(Input::Pointers()[0].phase, TouchPhase::Moved);

    Input::InjectMouseButton(0, true);
    Input::InjectTouchDown(9, {400, 400});
    Frame();
    // Two entries and not three: the pressed mouse has become finger 0 and its hover entry is
    // gone. The real touch came second and gets id 1.
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::Pointers()[0].id, 0);
    EXPECT_TRUE(Input::Pointers()[0].pressed);
    EXPECT_EQ(Input::Pointers()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::Pointers()[1].id, 1);
    EXPECT_EQ(Input::Pointers()[1].pressPosition, (Vec2{400, 400}));
}

TEST_F(InputTest, SdlEventsUseTheSameStateMachineWithYFlipped) {
    Screen::SetResolution(800, 600);  // render size = window size: only y flips
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;
    PushSdl(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_h;
    PushSdl(k);
    // Mouse events SDL makes up from touches are not counted twice.
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONDOWN;
    synth.button.which = SDL_TOUCH_MOUSEID;
    synth.button.button = SDL_BUTTON_RIGHT;
    PushSdl(synth);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL counts y down from the top, the engine up from the bottom: 600 - 50 = 550.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 550})) << "600-pixel window: origin bottom-left";
    EXPECT_TRUE(Input::GetKeyDown(Keys::H));
    // The made-up event was a right click, which would have shown as button 1 if it had been
    // counted.
    EXPECT_FALSE(Input::GetMouseButton(1));

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 120;
    m.motion.y = 40;
    PushSdl(m);
    SDL_Event up = e;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    up.button.x = 120;
    up.button.y = 40;
    PushSdl(up);
    Frame();
    // Motion and release fall in the same frame. The phase is Ended, not Moved, but the movement
    // still shows in the delta: x 120 - 100 = 20 and y 560 - 550 = 10.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{120, 560}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 10}));
}

TEST_F(InputTest, WindowPointsScaleToTheCappedRenderSize) {
    // A 2160 x 1200 window renders at 1080 x 600: window pixels count half.
    Screen::SetResolution(2160, 1200);
    ASSERT_EQ(Screen::width(), 1080);
    ASSERT_EQ(Screen::height(), 600);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 2000;
    e.button.y = 200;
    PushSdl(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    PushSdl(f);
    Frame();
    // Flip and scale work together: x is 2000 / 2 = 1000 and y is (1200 - 200) / 2 = 500.
    EXPECT_EQ(Input::mousePosition(), (Vec2{1000, 500}));
    const Touch* finger = nullptr;
    // Picks out the real finger as the touch that is not at the mouse position. The pointer is
    // used before another frame can change the list.
    for (auto& t : Input::touches())
        if (t.position != Input::mousePosition()) finger = &t;
    ASSERT_NE(finger, nullptr);
    // SDL gives finger positions as fractions of the window, not pixels: 0.25 * 1080 = 270, and (1
    // - 0.75) * 600 = 150 once y is flipped.
    EXPECT_EQ(finger->position, (Vec2{270, 150}));

    // A window narrower than the cap maps one to one.
    Screen::SetResolution(900, 500);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 900;
    m.motion.y = 0;
    PushSdl(m);
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{900, 500}));
}

TEST_F(InputTest, RenderModuleCanInstallItsOwnScreenMapping) {
    // The function replaces the built-in conversion entirely, flip included: (200, 100) becomes
    // (100, 300 - 50) = (100, 250).
    Input::SetScreenMapping([](Vec2 p) { return Vec2{p.x * 0.5f, 300 - p.y * 0.5f}; });
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 200;
    e.motion.y = 100;
    PushSdl(e);
    Frame();
    // The mapping is static, so it is reset before the check to keep it out of later tests. The
    // mouse position was stored already converted and does not change with the reset.
    Input::SetScreenMapping(nullptr);
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 250}));
}

TEST_F(InputTest, NonFiniteInjectedPositionsAreIgnored) {
    Input::InjectTouchDown(1, {NAN, 5});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The rejected press left nothing behind, so the same finger can begin normally.
    Input::InjectTouchDown(1, {5, 5});
    Frame();
    Input::InjectTouchMove(1, {INFINITY, 1});
    Frame();
    // The whole move is dropped, not just the bad coordinate: y stays 5 although the event's y was
    // a valid 1.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{5, 5}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, StateStartsCleanOnEveryBoot) {
    Input::InjectTouchDown(1, {5, 5});
    Input::InjectKey(Keys::H, true);
    Frame();
    Input::SetTextFocus(true);
    // The restart comes while a finger and a key are held and a text field has focus, so each of
    // them would show up afterwards if it were carried over.
    ASSERT_TRUE(h.Restart());
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(Keys::H));
    EXPECT_FALSE(Input::textFocus());
}
