#pragma once
// The colour pad of the mod editor: a field showing a colour picture, with a knob on it.
// Pressing or dragging on the field moves the knob under the finger and tells the editor where
// it is, as a position from -1 to 1 on each axis about the field's centre (corners included);
// the editor then reads the colour of its picture there. A pointer beyond the field is held
// to its nearest edge or corner. Releasing changes nothing: the knob stays where it was.
//
// The pad measures the field's half-sizes in world units through the knob when it starts, and
// again whenever the screen's size changes; the canvas is drawn in screen space, so the
// pointer's screen position and the field's world position agree.
#include <functional>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Tumblewick {

class UIModEditor;

class PanelColorController : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IInitializePotentialDragHandler,
                             public engine::IDragHandler {
public:
    TW_COMPONENT(PanelColorController, Background, Knob)

    // The colour field, and the knob (a child of the field, placed by anchored position with
    // (0, 0) at the field's centre).
    engine::Ref<engine::RectTransform> Background;
    engine::Ref<engine::RectTransform> Knob;
    // The last picked position, each axis in [-1, 1] (half the field's width and height).
    engine::Vec2 offsetInside{0, 0};
    // Half the field's width and height in world units (0 until measured).
    float sizeBgX = 0;
    float sizeBgY = 0;

    // How a pick reaches the mod editor (its OnSelectColorChange); the editor sets it. Nothing
    // is called while no editor is registered in UIMgr::uiModEditor.
    static std::function<void(UIModEditor& editor, engine::Vec2 position)> onSelectColorChange;

    // Measures the field through the knob and puts the knob back on the centre.
    void Measure();
    // The pick for a pointer at a screen point.
    void Pick(engine::Vec2 screenPoint);

    void OnStarted() override;
    void OnFrame() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    // The knob follows from the first movement, with no drag threshold.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

private:
    // Measures again when the screen's size is not the one last measured for.
    void MeasureIfResized();
    int measuredWidth_ = -1, measuredHeight_ = -1;
};

}  // namespace Tumblewick
