// The hand-over between the gameplay screen and the human control screen, and the control
// screen's buttons, on real humans in real physics.
#include <cmath>
#include "ControlFixture.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/PopupMgr.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

using namespace controltest;
using engine::GameObject;

namespace {

bool Shown(GameObject* g) { return g && g->activeInHierarchy(); }

TEST_F(ControlTest, EveryControlIsUnderAThumbAndLargeEnoughToTouch) {
    HumanController* human = PlaceHuman(0);
    ASSERT_NE(human, nullptr);
    UIControllHuman* controls = TakeControl(human);
    ASSERT_NE(controls, nullptr);
    h.RunFrames(2);
    const char* targets[] = {UIControllHuman::kCloseButtonName, UIControllHuman::kJumpButtonName,
                             UIControllHuman::kActionButtonName, "Pad", UIControllHuman::kAimPadName};
    std::vector<engine::Rect> rects;
    for (const char* name : targets) {
        SCOPED_TRACE(name);
        GameObject* g = Named(name);
        ASSERT_NE(g, nullptr);
        const engine::Vec2 size = engine::RectOf(g)->size();  // canvas units
        EXPECT_GE(size.x, 64);
        EXPECT_GE(size.y, 64);
        const engine::Rect r = engine::RectOf(g)->WorldRect();
        for (const engine::Rect& other : rects)
            EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width && r.y < other.y + other.height &&
                         other.y < r.y + r.height)
                << "targets overlap";
        rects.push_back(r);
    }
    // The joystick under the left thumb, the aim pad under the right, both low on the screen.
    const float w = static_cast<float>(engine::Screen::width());
    const float hgt = static_cast<float>(engine::Screen::height());
    EXPECT_LT(PadCentre().x, w * 0.3f);
    EXPECT_GT(CentreOf(Named(UIControllHuman::kAimPadName)).x, w * 0.7f);
    EXPECT_LT(PadCentre().y, hgt * 0.5f);
    EXPECT_LT(CentreOf(Named(UIControllHuman::kAimPadName)).y, hgt * 0.5f);
    // The knob rides on the pad; the indicator sits under the action button, off at first.
    VirtualJoystick* stick = Joystick();
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->Background && stick->Knob);
    EXPECT_EQ(stick->Knob->gameObject()->parent(), stick->Background->gameObject());
    EXPECT_GT(stick->offset, 0);
    ASSERT_TRUE(controls->goActive);
    EXPECT_EQ(controls->goActive->parent(), Named(UIControllHuman::kActionButtonName));
    EXPECT_FALSE(controls->goActive->activeSelf());
}

TEST_F(ControlTest, ControllHandsTheHumanOverAndCloseHandsBackWithTheInputRunning) {
    HumanController* first = PlaceHuman(-4);
    HumanController* second = PlaceHuman(4);
    ASSERT_TRUE(first && second);
    engine::GameObject* box = Place(ObjectId::Wood, {-3.3f, materialstest::kGroundTop + 0.3f});
    ASSERT_NE(box, nullptr);
    h.RunGameSeconds(0.5);
    UIGameplay* gameplay = Gameplay();
    EXPECT_TRUE(World().corouInputAction.IsRunning());

    // Controll: the gameplay screen goes back to its pool, the control screen takes the
    // gameplay canvas and the camera follows the human.
    UIControllHuman* controls = TakeControl(first);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(World().humanSelected.Get(), first);
    EXPECT_FALSE(Shown(gameplay->gameObject()));
    EXPECT_EQ(controls->gameObject()->parent(), GameMgr::instance->popupMgr->trCanvasGameplay->gameObject());
    EXPECT_FALSE(World().corouInputAction.IsRunning()) << "the map takes no touches while a human is steered";
    EXPECT_TRUE(World().isCamFollowingObject);
    h.RunGameSeconds(1.5);
    const engine::Vec2 cam = GameMgr::instance->mainCamera->transform()->position().xy();
    EXPECT_NEAR(cam.x, first->transform()->position().x, 0.3f) << "the camera is on the human";

    // Close: back to the gameplay screen, its touch loop running, the human still selected.
    TapWidget(Named(UIControllHuman::kCloseButtonName));
    EXPECT_FALSE(Shown(controls->gameObject()));
    EXPECT_EQ(Gameplay(), gameplay) << "the pooled gameplay screen";
    EXPECT_TRUE(Shown(gameplay->gameObject()));
    EXPECT_FALSE(World().isCamFollowingObject);
    EXPECT_EQ(World().humanSelected.Get(), first);
    EXPECT_TRUE(World().corouInputAction.IsRunning());
    // The finger takes hold of the box again, as on any map.
    h.RunFrames(10);
    const engine::Vec2 boxOnScreen = ScreenOf(box->transform()->position().xy());
    ASSERT_FALSE(engine::EventSystem::Raycast(boxOnScreen)) << "the box is in view, clear of the screen's widgets";
    h.TouchDown(0, boxOnScreen);
    h.RunFrames(3);
    EXPECT_EQ(World().holdingObject.Get(), box) << boxOnScreen.x << ", " << boxOnScreen.y;
    h.TouchUp(0, ScreenOf(box->transform()->position().xy()));
    h.RunFrames(10);

    // The next Controll takes the same pooled screen for the other human; its buttons act on it.
    UIControllHuman* again = TakeControl(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, controls);
    EXPECT_EQ(World().humanSelected.Get(), second);
    h.RunGameSeconds(0.3);
    const float firstY = first->transform()->position().y;
    const float secondY = second->transform()->position().y;
    TapWidget(Named(UIControllHuman::kJumpButtonName));
    float secondTop = secondY, firstTop = firstY;
    for (int i = 0; i < 20; ++i) {
        h.RunFrames(1);
        secondTop = std::max(secondTop, second->transform()->position().y);
        firstTop = std::max(firstTop, first->transform()->position().y);
    }
    EXPECT_GT(secondTop - secondY, 0.15f) << "the controlled human jumps";
    EXPECT_LT(firstTop - firstY, 0.05f) << "the other one stays";
}

TEST_F(ControlTest, ActionTakesAndDropsTheGunWithTheIndicatorAndJumpLeavesTheGround) {
    HumanController* human = PlaceHuman(0);
    ASSERT_NE(human, nullptr);
    ASSERT_TRUE(human->IsOnGround());
    ControlTestGun* gun = MakeGun(human->trLowerBody->position().xy() + engine::Vec2{0.3f, 0});
    UIControllHuman* controls = TakeControl(human);
    ASSERT_NE(controls, nullptr);
    World().DisableCamFollow();
    h.RunFrames(2);

    // Action: the gun in reach is taken and the indicator lights; again: dropped, unlit.
    TapWidget(Named(UIControllHuman::kActionButtonName));
    EXPECT_TRUE(human->IsHoldingWeapon());
    EXPECT_EQ(human->holdingWeapon.Get(), gun->gameObject());
    EXPECT_TRUE(controls->isActive);
    EXPECT_TRUE(Shown(controls->goActive.Get()));
    TapWidget(Named(UIControllHuman::kActionButtonName));
    EXPECT_FALSE(human->IsHoldingWeapon());
    EXPECT_FALSE(controls->isActive);
    EXPECT_FALSE(Shown(controls->goActive.Get()));
    h.RunGameSeconds(0.5);

    // Jump: off the ground and up.
    ASSERT_TRUE(human->IsOnGround());
    const float y0 = human->transform()->position().y;
    TapWidget(Named(UIControllHuman::kJumpButtonName));
    float top = y0;
    for (int i = 0; i < 20; ++i) {
        h.RunFrames(1);
        top = std::max(top, human->transform()->position().y);
    }
    EXPECT_GT(top - y0, 0.15f);
}

TEST_F(ControlTest, ADeadHumanNeitherJumpsNorTurnsActiveAndTheIndicatorGoesOff) {
    HumanController* human = PlaceHuman(0);
    ASSERT_NE(human, nullptr);
    MakeGun(human->trLowerBody->position().xy() + engine::Vec2{0.3f, 0});
    UIControllHuman* controls = TakeControl(human);
    ASSERT_NE(controls, nullptr);
    World().DisableCamFollow();
    h.RunFrames(2);
    TapWidget(Named(UIControllHuman::kActionButtonName));
    ASSERT_TRUE(Shown(controls->goActive.Get()));
    human->Dead();
    h.RunFrames(2);
    TapWidget(Named(UIControllHuman::kActionButtonName));
    EXPECT_FALSE(Shown(controls->goActive.Get()));
    auto* body = human->GetComponent<engine::Rigidbody2D>();
    TapWidget(Named(UIControllHuman::kJumpButtonName));
    EXPECT_LT(body->velocity().y, HumanController::kJumpSpeed * 0.5f);
}

TEST_F(ControlTest, WithNoHumanTheButtonsAndSticksCallNothing) {
    HumanController* human = PlaceHuman(0);
    ASSERT_NE(human, nullptr);
    UIControllHuman* controls = TakeControl(human);
    ASSERT_NE(controls, nullptr);
    WaitMeasured();
    engine::Destroy(human->gameObject());
    h.RunFrames(2);
    ASSERT_FALSE(World().humanSelected);
    TapWidget(Named(UIControllHuman::kJumpButtonName));
    TapWidget(Named(UIControllHuman::kActionButtonName));
    EXPECT_FALSE(Shown(controls->goActive.Get()));
    // The knob still follows the finger; the aim pad's timer runs and ends with the release.
    h.TouchDown(0, StickPoint({0.9f, 0}));
    h.RunFrames(2);
    EXPECT_NEAR(Joystick()->PointPosition.x, 0.9f, 1e-3f);
    h.TouchUp(0, StickPoint({0.9f, 0}));
    h.Tap(CentreOf(Named(UIControllHuman::kAimPadName)));
    h.RunFrames(2);
    EXPECT_FALSE(AimPad()->isHeld());
    EXPECT_FALSE(AimPad()->tweenAim.IsActive());
}

}  // namespace
