#pragma once
// The human control screen on the flat test map: real TomatoMan2 humans placed the way a tap
// places them, the real gameplay screen and its touch loop, the control screen from its
// shipped template, and a holdable test gun that counts what the human asks of it. Touches
// go through the harness like device input.
#include <gtest/gtest.h>
#include <string>
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/TutorialType.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/materials/MaterialsFixture.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/RangeAimWeaponController.h"
#include "game/ui/controls/UIControllHuman.h"
#include "game/ui/controls/VirtualJoystick.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace controltest {

using namespace Tumblewick;

// A gun a human can hold; it keeps its Active state and counts the hold calls.
class ControlTestGun : public BaseObjectController {
public:
    TW_COMPONENT_NAME(ControlTestGun)
    static void DescribeFields(engine::FieldBuilder<ControlTestGun>& f) {
        f.TypeName("ControlTestGun");
        f.Inherit<BaseObjectController>();
    }
    int holdActive = 0;
    int stopHoldActive = 0;
    bool IsHumanCanHold() override { return true; }
    void Active() override { SetStateAction(ObjectAction::Active, true); }
    void Deactive() override { SetStateAction(ObjectAction::Active, false); }
    void HoldActive() override { ++holdActive; }
    void StopHoldActive() override { ++stopHoldActive; }
};

class ControlTest : public materialstest::MaterialsTest {
protected:
    explicit ControlTest(engine::test::HarnessOptions options = gameboot::Quick()) : MaterialsTest(std::move(options)) {}
    void SetUp() override {
        MaterialsTest::SetUp();
        // A player who has seen every tutorial page: no page covers the controls.
        for (TutorialType page : engine::EnumValues<TutorialType>()) PrefsStore::SetTutorialPartShown(page);
        EnterMap(0);
        h.RunFrames(2);
        ASSERT_NE(Gameplay(), nullptr) << "entering a map shows the gameplay screen";
    }

    static UIGameplay* Gameplay() { return GameMgr::instance->uiMgr->uiGameplay.Get(); }
    static UIControllHuman* Controls() { return GameMgr::instance->uiMgr->uiControllHuman.Get(); }

    // A TomatoMan2 over the flat ground at x, settled on its feet.
    HumanController* PlaceHuman(float x);
    // A loose gun on the weapon layer at p, floating (no gravity), registered with the world.
    ControlTestGun* MakeGun(engine::Vec2 p);
    // The player selects the human and presses Controll in its action menu; the control
    // screen, or null when it did not open.
    UIControllHuman* TakeControl(HumanController* human);
    // Runs until the joystick has measured itself.
    void WaitMeasured();

    engine::GameObject* Named(const std::string& name);
    VirtualJoystick* Joystick();
    RangeAimWeaponController* AimPad();
    // Screen pixels of a widget's centre.
    static engine::Vec2 CentreOf(engine::GameObject* g) { return engine::RectOf(g)->WorldRect().center(); }
    engine::Vec2 PadCentre() { return CentreOf(Joystick()->Background->gameObject()); }
    // The screen point at that stick value (in half pad widths from the centre).
    engine::Vec2 StickPoint(engine::Vec2 v) { return PadCentre() + v * Joystick()->worldsizeJoyStick; }
    // A tap on a widget, then a few frames.
    void TapWidget(engine::GameObject* g);
    // The screen pixel of a map point, and back, through the main camera.
    engine::Vec2 ScreenOf(engine::Vec2 world);
    engine::Vec2 WorldOf(engine::Vec2 screen);
    // The engine's id of the touch of a harness finger that is down, or -1.
    static int TouchIdAt(engine::Vec2 position);
};

}  // namespace controltest
