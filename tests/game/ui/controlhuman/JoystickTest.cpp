// The joystick of the control screen on a real human: the stick value from the finger, the
// knob, turning and walking, the measure before the first touch and after a window resize.
#include <cmath>
#include "ControlFixture.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "engine/render/Screen.h"

using namespace controltest;

namespace {

class JoystickTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        human = PlaceHuman(0);
        ASSERT_NE(human, nullptr);
        ASSERT_NE(TakeControl(human), nullptr);
        World().DisableCamFollow();
    }
    void TearDown() override { engine::Screen::SetResolution(1100, 600); }
    engine::Vec2 Knob() { return Joystick()->Knob->anchoredPosition(); }
    float KnobTravel() { return Joystick()->offset * Joystick()->Background->width() * 0.5f; }
    HumanController* human = nullptr;
};

struct StickCase {
    const char* name;
    engine::Vec2 finger;   // from the pad's centre, in half pad widths
    engine::Vec2 stick;    // the stick value it gives
    float facing;          // the side the human faces afterwards
    bool walks;
};

TEST_F(JoystickTest, TheFingerSetsTheStickTheKnobTheFacingAndTheWalk) {
    WaitMeasured();
    const float d = std::sqrt(0.5f);
    const StickCase cases[] = {
        {"three half widths right", {3, 0}, {1, 0}, 1, true},
        {"a tenth to the right turns only", {0.1f, 0}, {0.1f, 0}, 1, false},
        {"a tenth to the left turns only", {-0.1f, 0}, {-0.1f, 0}, -1, false},
        {"straight up keeps the facing and walks", {0, 0.5f}, {0, 0.5f}, 0, true},
        {"far down-left is capped at length 1", {-2, -2}, {-d, -d}, -1, true},
        {"just over the walk threshold", {0.25f, 0}, {0.25f, 0}, 1, true},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Face the other way first, so the turn shows.
        const float before = c.facing != 0 ? -c.facing : human->FacingSign();
        human->OnJoystickHold({before, 0}, 0);
        ASSERT_EQ(human->FacingSign(), before);
        // Down at the centre (no deflection turns nothing), then over to the point.
        h.TouchDown(0, StickPoint({0, 0}));
        h.RunFrames(1);
        ASSERT_EQ(human->FacingSign(), before);
        h.TouchMove(0, StickPoint(c.finger));
        h.RunFrames(1);
        VirtualJoystick* stick = Joystick();
        EXPECT_NEAR(stick->PointPosition.x, c.stick.x, 1e-3f);
        EXPECT_NEAR(stick->PointPosition.y, c.stick.y, 1e-3f);
        EXPECT_NEAR(Knob().x, c.stick.x * KnobTravel(), 0.05f);
        EXPECT_NEAR(Knob().y, c.stick.y * KnobTravel(), 0.05f);
        EXPECT_EQ(human->FacingSign(), c.facing != 0 ? c.facing : before);
        EXPECT_EQ(human->isWalking, c.walks);
        h.TouchUp(0, StickPoint(c.finger));
        h.RunFrames(1);
        EXPECT_EQ(stick->PointPosition, (engine::Vec2{0, 0}));
        EXPECT_EQ(Knob(), (engine::Vec2{0, 0}));
        EXPECT_FALSE(human->isWalking) << "the release stops the walk";
        h.RunFrames(2);
    }
}

TEST_F(JoystickTest, AHeldStickWalksTheHumanAndADragTurnsItBack) {
    WaitMeasured();
    h.RunGameSeconds(0.5);
    const float x0 = human->transform()->position().x;
    // Full right for three seconds: it walks to the right.
    h.TouchDown(0, StickPoint({0.15f, 0}));
    h.RunFrames(1);
    EXPECT_FALSE(human->isWalking);
    h.TouchMove(0, StickPoint({1.5f, 0}));
    h.RunFrames(1);
    EXPECT_TRUE(human->isWalking);
    EXPECT_EQ(human->FacingSign(), 1);
    h.RunGameSeconds(3);
    const float x1 = human->transform()->position().x;
    EXPECT_GT(x1 - x0, 0.15f) << "walked " << x1 - x0;
    // Dragged over to the left: it turns and walks back (once its sway to the right is spent).
    h.TouchMove(0, StickPoint({-1.5f, 0.1f}));
    h.RunFrames(1);
    EXPECT_EQ(human->FacingSign(), -1);
    EXPECT_TRUE(human->isWalking);
    float peak = human->transform()->position().x, back = 0;
    for (int i = 0; i < 150; ++i) {
        h.RunFrames(1);
        const float x = human->transform()->position().x;
        peak = std::max(peak, x);
        back = std::max(back, peak - x);
    }
    EXPECT_GT(back, 0.15f) << "walked back " << back;
    h.TouchUp(0, StickPoint({-1.5f, 0.1f}));
    h.RunFrames(1);
    EXPECT_FALSE(human->isWalking);
}

// Until the joystick has measured its pad, half its width reads 0: a finger then is ignored
// instead of handing the human a stick value of NaN.
TEST_F(JoystickTest, AFingerBeforeTheMeasureIsIgnored) {
    VirtualJoystick* stick = Joystick();
    ASSERT_NE(stick, nullptr);
    ASSERT_FALSE(stick->isMeasured()) << "the screen has only just opened";
    const engine::Vec2 centre = PadCentre();
    const float halfWidth = engine::RectOf(stick->Background->gameObject())->WorldRect().width * 0.5f;
    h.TouchDown(0, centre + engine::Vec2{halfWidth * 0.8f, 0});
    h.RunFrames(1);
    EXPECT_FALSE(stick->isMeasured());
    h.TouchMove(0, centre + engine::Vec2{halfWidth * 0.9f, 5});
    h.RunFrames(1);
    ASSERT_FALSE(stick->isMeasured());
    EXPECT_EQ(stick->PointPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(Knob(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(human->isWalking);
    // Once measured, the same finger moving on takes the stick.
    WaitMeasured();
    EXPECT_NEAR(stick->worldsizeJoyStick, halfWidth, 0.5f);
    h.TouchMove(0, centre + engine::Vec2{halfWidth * 0.6f, 0});
    h.RunFrames(1);
    EXPECT_NEAR(stick->PointPosition.x, 0.6f, 0.01f);
    EXPECT_TRUE(std::isfinite(stick->PointPosition.y));
    EXPECT_TRUE(human->isWalking);
    h.TouchUp(0, centre);
    h.RunFrames(1);
    for (auto& part : human->bodyParts) {
        const engine::Vec3 p = part->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(JoystickTest, AfterAResizeTheStickStillMapsTheFinger) {
    WaitMeasured();
    VirtualJoystick* stick = Joystick();
    const float before = stick->worldsizeJoyStick;
    const int widthBefore = engine::Screen::width();
    struct Size {
        int w, hgt;
    };
    for (Size s : {Size{800, 600}, Size{700, 900}, Size{1100, 600}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.hgt));
        engine::Screen::SetResolution(s.w, s.hgt);
        h.RunFrames(1);
        // The canvases scale with the screen's width.
        const float expected = before * static_cast<float>(engine::Screen::width()) / static_cast<float>(widthBefore);
        EXPECT_NEAR(stick->worldsizeJoyStick, expected, 0.5f);
        EXPECT_NEAR(stick->worldsizeJoyStick,
                    engine::RectOf(stick->Background->gameObject())->WorldRect().width * 0.5f, 0.5f);
        for (engine::Vec2 v : {engine::Vec2{0.5f, 0}, engine::Vec2{-0.3f, 0.4f}}) {
            h.TouchDown(0, StickPoint(v));
            h.RunFrames(1);
            EXPECT_NEAR(stick->PointPosition.x, v.x, 0.01f);
            EXPECT_NEAR(stick->PointPosition.y, v.y, 0.01f);
            EXPECT_EQ(human->isWalking, v.Length() > 0.2f);
            h.TouchUp(0, StickPoint(v));
            h.RunFrames(1);
        }
    }
}

// The screen resized while the finger holds the stick: the move of that very frame maps at
// the new size.
TEST_F(JoystickTest, AResizeUnderAHeldFingerIsMeasuredBeforeTheNextMove) {
    WaitMeasured();
    VirtualJoystick* stick = Joystick();
    h.TouchDown(0, StickPoint({0.2f, 0}));
    h.RunFrames(1);
    const float before = stick->worldsizeJoyStick;
    const engine::Vec2 finger = StickPoint({0.4f, 0.2f});
    engine::Screen::SetResolution(800, 600);
    h.TouchMove(0, finger);
    h.RunFrames(1);
    ASSERT_LT(stick->worldsizeJoyStick, before * 0.9f) << "measured again";
    engine::Vec2 expected = (finger - PadCentre()) / stick->worldsizeJoyStick;
    if (expected.Length() > 1) expected = expected.Normalized();
    EXPECT_NEAR(stick->PointPosition.x, expected.x, 0.01f);
    EXPECT_NEAR(stick->PointPosition.y, expected.y, 0.01f);
    EXPECT_NEAR(Knob().x, expected.x * KnobTravel(), 0.05f);
    h.TouchUp(0, finger);
    h.RunFrames(1);
}

}  // namespace
