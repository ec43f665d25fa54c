#pragma once
// The on-screen joystick of the human control screen. The finger's offset from the pad's
// centre, in half pad widths and capped at length 1, is the stick value: the knob shows it and
// the controlled human (GameplayMgr::humanSelected) turns toward its side and walks when it is
// deflected more than a fifth of the way. Lifting the finger or sliding it off the pad
// releases the stick, which stops the walk; a further move of the same finger takes it again.
//
// The joystick measures its pad in screen pixels shortly after it is switched on and again
// whenever the screen size changes; until it has a measure it ignores the finger. Switched
// off while held, it releases the stick, so the human does not walk on by itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Tumblewick {

class VirtualJoystick : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler {
public:
    TW_COMPONENT(VirtualJoystick, Background, Knob, offset, isCheckDirection)

    // Unscaled seconds from switching on to the first measure (the layout settles first).
    static constexpr float kMeasureDelay = 0.1f;

    // The pad; its centre is the stick's rest.
    engine::Ref<engine::RectTransform> Background;
    // The knob, a child of the pad placed by anchored position (0, 0 = the pad's centre).
    engine::Ref<engine::RectTransform> Knob;
    // How far the knob travels at full deflection, in half pad widths.
    float offset = 1;
    // The stick value; its length is at most 1.
    engine::Vec2 PointPosition{0, 0};
    // Kept with the template; the stick does not read it.
    bool isCheckDirection = false;
    // Half the pad's width in screen pixels; 0 until measured.
    float worldsizeJoyStick = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    // Measures again when the screen size has changed since the last measure.
    void OnFrame() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // Sets worldsizeJoyStick from the knob's travel over half the pad's width.
    void MeasureWorldSize();
    // Moves the stick to a screen point (ignored until measured).
    void MoveStick(engine::Vec2 screenPoint);
    // Centres the stick and stops the human's walk.
    void ReleaseStick();

    bool isMeasured() const { return worldsizeJoyStick > 0; }
    // Whether a finger holds the stick.
    bool isHeld() const { return held_; }

private:
    bool ScreenChanged() const;
    engine::Tween tweenMeasure_;
    int measuredWidth_ = 0;
    int measuredHeight_ = 0;
    bool held_ = false;
    // The finger that pressed the pad last; only its moves, release and exit count.
    int heldPointer_ = 0;
};

}  // namespace Tumblewick
