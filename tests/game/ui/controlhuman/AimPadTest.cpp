// The aim pad on a real human holding a gun: aiming at the finger every frame, on the pad and
// off it, the release, a second finger, the joystick held at the same time, and the pad
// switched off under the finger.
#include <cmath>
#include "ControlFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"

using namespace controltest;

namespace {

class AimPadTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        human = PlaceHuman(0);
        ASSERT_NE(human, nullptr);
        gun = MakeGun(human->trLowerBody->position().xy());
        human->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
        ASSERT_TRUE(human->IsHoldingWeapon());
        ASSERT_NE(TakeControl(human), nullptr);
        // The camera stays put, so a screen point names the same map point all frame long.
        World().DisableCamFollow();
        h.RunFrames(2);
    }
    engine::Vec2 PadPoint() { return CentreOf(Named(UIControllHuman::kAimPadName)); }
    engine::TargetJoint2D* Aim() { return human->targetJointAim.Get(); }
    bool Aiming() { return Aim() != nullptr; }
    // The human aims at the map point under that screen point.
    void ExpectAimAt(engine::Vec2 screen) {
        ASSERT_TRUE(Aiming());
        const engine::Vec2 world = WorldOf(screen);
        EXPECT_NEAR(Aim()->target().x, world.x, 1e-3f);
        EXPECT_NEAR(Aim()->target().y, world.y, 1e-3f);
    }
    bool GunActive() { return gun->GetStateAction(ObjectAction::Active); }

    HumanController* human = nullptr;
    ControlTestGun* gun = nullptr;
};

TEST_F(AimPadTest, WhileHeldTheHumanAimsAtTheFingerEveryFrameOnAndOffThePad) {
    const engine::Vec2 pad = PadPoint();
    h.TouchDown(0, pad);
    h.RunFrames(1);
    EXPECT_TRUE(AimPad()->isHeld());
    EXPECT_TRUE(GunActive());
    EXPECT_EQ(gun->holdActive, 1);
    ExpectAimAt(pad);
    // Still: the same point every frame.
    for (int i = 0; i < 5; ++i) {
        h.RunFrames(1);
        ExpectAimAt(pad);
    }
    // Sliding off the pad over the map, up and to the left: the aim follows every frame.
    const engine::Vec2 far{pad.x - 600, pad.y + 250};
    for (int i = 1; i <= 15; ++i) {
        const engine::Vec2 p = pad + (far - pad) * (static_cast<float>(i) / 15);
        h.TouchMove(0, p);
        h.RunFrames(1);
        SCOPED_TRACE(i);
        ExpectAimAt(p);
    }
    ASSERT_FALSE(engine::RectOf(Named(UIControllHuman::kAimPadName))->ContainsScreenPoint(far));
    h.RunFrames(3);
    ExpectAimAt(far);
    // The release ends the aim and what it holds stops.
    h.TouchUp(0, far);
    h.RunFrames(1);
    EXPECT_FALSE(AimPad()->isHeld());
    EXPECT_FALSE(AimPad()->tweenAim.IsActive());
    EXPECT_FALSE(Aiming());
    EXPECT_FALSE(GunActive());
    EXPECT_EQ(gun->stopHoldActive, 1);
    h.RunFrames(5);
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(gun->stopHoldActive, 1);
}

TEST_F(AimPadTest, ASecondFingerTakesThePadOverAndOneReleaseEndsTheAim) {
    const engine::Vec2 pad = PadPoint();
    h.TouchDown(0, pad + engine::Vec2{-30, 0});
    h.RunFrames(1);
    const engine::Tween firstTimer = AimPad()->tweenAim;
    h.TouchDown(1, pad + engine::Vec2{30, 20});
    h.RunFrames(1);
    EXPECT_FALSE(firstTimer.IsActive()) << "the first timer was killed";
    EXPECT_TRUE(AimPad()->tweenAim.IsActive());
    ExpectAimAt(pad + engine::Vec2{30, 20});
    h.TouchUp(1, pad + engine::Vec2{30, 20});
    h.RunFrames(1);
    EXPECT_FALSE(Aiming());
    EXPECT_FALSE(AimPad()->isHeld());
    EXPECT_EQ(gun->stopHoldActive, 1);
    // The other finger's release finds the pad idle and changes nothing.
    h.TouchUp(0, pad + engine::Vec2{-30, 0});
    h.RunFrames(1);
    EXPECT_EQ(gun->stopHoldActive, 1);
}

TEST_F(AimPadTest, ThePadAndTheJoystickAreHeldAtOnceWithTwoFingers) {
    WaitMeasured();
    // Left thumb: the stick nearly full right. Right thumb: the aim pad, then off over the map.
    h.TouchDown(0, StickPoint({0.9f, 0}));
    h.RunFrames(1);
    EXPECT_TRUE(human->isWalking);
    const engine::Vec2 pad = PadPoint();
    h.TouchDown(1, pad);
    h.RunFrames(1);
    ExpectAimAt(pad);
    const engine::Vec2 far{pad.x - 300, pad.y + 200};
    for (int i = 1; i <= 10; ++i) {
        const engine::Vec2 p = pad + (far - pad) * (static_cast<float>(i) / 10);
        h.TouchMove(1, p);
        // The left thumb rocks on the stick at the same time.
        h.TouchMove(0, StickPoint({0.95f, (i % 2) ? 0.1f : -0.1f}));
        h.RunFrames(1);
        SCOPED_TRACE(i);
        ExpectAimAt(p);
        EXPECT_GT(Joystick()->PointPosition.x, 0.9f) << "the stick keeps its own finger";
        EXPECT_TRUE(human->isWalking);
    }
    // Either finger lets go on its own.
    h.TouchUp(1, far);
    h.RunFrames(1);
    EXPECT_FALSE(Aiming());
    EXPECT_TRUE(human->isWalking);
    EXPECT_TRUE(Joystick()->isHeld());
    h.TouchUp(0, StickPoint({0.95f, 0.1f}));
    h.RunFrames(1);
    EXPECT_FALSE(human->isWalking);
}

TEST_F(AimPadTest, APressWithNoHumanSelectedLeavesNoTimerAndTouchesNoHuman) {
    World().humanSelected.Reset();
    const engine::Vec2 pad = PadPoint();
    h.TouchDown(0, pad);
    h.RunFrames(3);
    EXPECT_TRUE(AimPad()->isHeld());
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(gun->holdActive, 0);
    h.TouchUp(0, pad);
    h.RunFrames(1);
    EXPECT_FALSE(AimPad()->tweenAim.IsActive());
    EXPECT_EQ(gun->stopHoldActive, 0);
}

// Closing the control screen while the pad is pressed: the pad goes off with it and ends the
// aim as a release does, so the human does not keep aiming and firing.
TEST_F(AimPadTest, ClosingTheScreenUnderAHeldPadEndsTheAim) {
    WaitMeasured();
    const engine::Vec2 pad = PadPoint();
    h.TouchDown(0, pad);
    h.TouchDown(2, StickPoint({0.9f, 0}));
    h.RunFrames(2);
    ASSERT_TRUE(Aiming());
    ASSERT_TRUE(human->isWalking);
    h.Tap(CentreOf(Named(UIControllHuman::kCloseButtonName)), 1);  // a third finger
    h.RunFrames(1);
    ASSERT_FALSE(Controls()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(AimPad()->isHeld());
    EXPECT_FALSE(Aiming());
    EXPECT_FALSE(GunActive());
    EXPECT_EQ(gun->stopHoldActive, 1);
    EXPECT_FALSE(human->isWalking) << "the joystick let go too";
    h.TouchMove(0, pad + engine::Vec2{-200, 100});
    h.RunFrames(10);
    EXPECT_FALSE(Aiming());
    h.TouchUp(0, pad + engine::Vec2{-200, 100});
    h.TouchUp(2, StickPoint({0.9f, 0}));
    h.RunFrames(2);
    EXPECT_EQ(gun->stopHoldActive, 1);
    EXPECT_FALSE(human->isWalking);
}

// The drag handler a screen may bind aims at where the pointer hits now.
TEST_F(AimPadTest, TheDragHandlerAimsAtTheHitPoint) {
    human->StartAimTarget();
    engine::PointerEventData e;
    e.hitPosition = {300, 200};
    AimPad()->AimAtDrag(e);
    ExpectAimAt({300, 200});
    human->StopAimTarget();
}

}  // namespace
