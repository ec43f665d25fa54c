#include "game/ui/controls/VirtualJoystick.h"
#include <cmath>
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/RangeAimWeaponController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Tumblewick {

void VirtualJoystick::OnEnabled() {
    // Every time it comes on (a pooled screen too): a measure that was due when it went off
    // was dropped with it.
    tweenMeasure_.Kill(false);
    tweenMeasure_ = engine::Tweens::DelayedCall(kMeasureDelay, [this] { MeasureWorldSize(); }, gameObject())
                        .SetUpdate(engine::TweenUpdate::FrameUnscaled);
}

void VirtualJoystick::OnDisabled() {
    tweenMeasure_.Kill(false);
    if (held_) ReleaseStick();
}

bool VirtualJoystick::ScreenChanged() const {
    return engine::Screen::width() != measuredWidth_ || engine::Screen::height() != measuredHeight_;
}

void VirtualJoystick::OnFrame() {
    if (isMeasured() && ScreenChanged()) MeasureWorldSize();
}

void VirtualJoystick::MeasureWorldSize() {
    engine::RectTransform* pad = Background.Get();
    engine::RectTransform* knob = Knob.Get();
    if (!pad || !knob) {
        engine::Log::Error("VirtualJoystick: the pad or the knob is missing", gameObject());
        return;
    }
    engine::GameObject* knobObject = knob->gameObject();
    const bool shown = knobObject->activeSelf();
    knobObject->SetActive(false);
    knob->SetAnchoredPosition({0, 0});
    const float x0 = knob->position().x;
    knob->SetAnchoredPosition({pad->width() * 0.5f, 0});
    const float measured = std::fabs(knob->position().x - x0);
    knob->SetAnchoredPosition({0, 0});
    knobObject->SetActive(shown);
    if (!std::isfinite(measured) || measured <= 0) {
        // A pad of no width: the stick stays unmeasured and keeps ignoring the finger.
        engine::Log::Warning("VirtualJoystick: the pad has no width on screen", gameObject());
        worldsizeJoyStick = 0;
        return;
    }
    worldsizeJoyStick = measured;
    measuredWidth_ = engine::Screen::width();
    measuredHeight_ = engine::Screen::height();
    // A held stick keeps its value but the knob shows it at the new size.
    if (held_) knob->SetAnchoredPosition(PointPosition * (offset * pad->width() * 0.5f));
}

void VirtualJoystick::OnPointerDown(engine::PointerEventData& e) {
    // The latest finger on the pad takes the stick.
    heldPointer_ = e.pointerId;
    MoveStick(e.position);
}

void VirtualJoystick::OnInitializePotentialDrag(engine::PointerEventData& e) {
    // The stick follows from the first movement, not after the drag threshold.
    e.useDragThreshold = false;
}

void VirtualJoystick::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId == heldPointer_) MoveStick(e.position);
}

// Another finger passing over the pad (on its way to the aim pad) leaves the stick alone.
void VirtualJoystick::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId == heldPointer_) ReleaseStick();
}

void VirtualJoystick::OnPointerExit(engine::PointerEventData& e) {
    if (held_ && e.pointerId == heldPointer_) ReleaseStick();
}

void VirtualJoystick::MoveStick(engine::Vec2 screenPoint) {
    // The canvases were fitted to this frame's screen before the pointer events: a resize
    // since the last measure is measured now, so the finger maps at the new size.
    if (isMeasured() && ScreenChanged()) MeasureWorldSize();
    if (!isMeasured()) return;
    engine::RectTransform* pad = Background.Get();
    engine::RectTransform* knob = Knob.Get();
    if (!pad || !knob) return;
    const engine::Vec2 centre = pad->WorldRect().center();
    engine::Vec2 v = (screenPoint - centre) / worldsizeJoyStick;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    const float length = v.Length();
    if (length > 1) v = v / length;
    held_ = true;
    PointPosition = v;
    knob->SetAnchoredPosition(v * (offset * pad->width() * 0.5f));
    if (HumanController* human = RangeAimWeaponController::SelectedHuman()) human->OnJoystickHold(v, v.Length());
}

void VirtualJoystick::ReleaseStick() {
    held_ = false;
    PointPosition = {0, 0};
    if (engine::RectTransform* knob = Knob.Get()) knob->SetAnchoredPosition({0, 0});
    if (HumanController* human = RangeAimWeaponController::SelectedHuman()) human->OnJoystickHold({0, 0}, 0);
}

TW_REGISTER_COMPONENT(VirtualJoystick)

}  // namespace Tumblewick
