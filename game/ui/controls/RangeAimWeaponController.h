#pragma once
// The aim pad of the human control screen. While a finger rests on it, the controlled human
// (GameplayMgr::humanSelected) points what it holds at that finger's place on the map and
// uses it, every frame, whether the finger moves or not and also once it has slid off the
// pad; lifting the finger ends the aim. The pad follows the finger that pressed it, so the
// joystick can be held by another finger at the same time.
//
// Switching the pad off while it is pressed (the control screen closing under the finger)
// ends the aim as a release does: the human never keeps aiming and firing on its own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace Tumblewick {

class HumanController;

class RangeAimWeaponController : public engine::Component,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler {
public:
    TW_COMPONENT(RangeAimWeaponController)

    // Period of the hold timer; it loops until the release, ticking every frame.
    static constexpr float kHoldPeriod = 5.0f;

    // The running hold timer, or none.
    engine::Tween tweenAim;

    // Starts aiming: the human readies what it holds and follows the finger every frame.
    void OnPointerDown(engine::PointerEventData& e) override;
    // Ends the aim.
    void OnPointerUp(engine::PointerEventData& e) override;
    // A drag handler a screen may bind: aims at the point the pointer hits now.
    void AimAtDrag(engine::PointerEventData& e);
    // A pad switched off while pressed ends the aim.
    void OnDisabled() override;

    // Whether the pad is pressed (from the press to the release or the switch-off).
    bool isHeld() const { return held_; }
    // The finger whose place the held pad aims at.
    int pointerId() const { return pointerId_; }

    // The controlled human when it still exists.
    static HumanController* SelectedHuman();
    // A screen point on the map through the main camera; false without a camera.
    static bool ScreenToWorld(engine::Vec2 screen, engine::Vec2& world);

private:
    void StartHold();
    void EndHold();
    void TickAim();
    int pointerId_ = 0;
    // Kept apart from the timer: a deactivated object loses its timers before it is told.
    bool held_ = false;
};

}  // namespace Tumblewick
