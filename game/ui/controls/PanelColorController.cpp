/*
 * Turns a pointer position into an offset about the field's centre, moves the knob there and
 * reports it through one static callback. Presses and drags share Pick, which divides by the world
 * half-sizes that Measure stores. Those are checked against the screen size every frame and again
 * before each pick, so a pick never uses sizes from before a resize.
 */
#include "game/ui/controls/PanelColorController.h"
#include <algorithm>
#include <cmath>
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Tumblewick {

std::function<void(UIModEditor&, engine::Vec2)> PanelColorController::onSelectColorChange;

void PanelColorController::OnStarted() { Measure(); }

void PanelColorController::OnFrame() { MeasureIfResized(); }

void PanelColorController::MeasureIfResized() {
    if (engine::Screen::width() != measuredWidth_ || engine::Screen::height() != measuredHeight_) Measure();
}

void PanelColorController::Measure() {
    measuredWidth_ = engine::Screen::width();
    measuredHeight_ = engine::Screen::height();
    engine::RectTransform* field = Background.Get();
    engine::RectTransform* knob = Knob.Get();
    if (!field || !knob) {
        engine::Log::Error("Colour pad: the field or its knob is missing; the pad takes no input", gameObject());
        // Zero sizes make Pick return early. The screen size is already stored, so the next
        // automatic attempt waits for a resize instead of logging every frame.
        sizeBgX = sizeBgY = 0;
        return;
    }
    const float halfW = field->width() * 0.5f, halfH = field->height() * 0.5f;
    // 1-2
    knob->SetAnchoredPosition(engine::Vec2{0, 0});
    // Anchored units become world units by moving the knob and reading the shift: if 100 anchored
    // units move it 50 in world space, sizeBgX is 50.
    const float x0 = knob->position().x;
    knob->SetAnchoredPosition(engine::Vec2{halfW, 0});
    sizeBgX = std::fabs(knob->position().x - x0);
    // 3-4
    knob->SetAnchoredPosition(engine::Vec2{0, 0});
    const float y0 = knob->position().y;
    knob->SetAnchoredPosition(engine::Vec2{0, halfH});
    sizeBgY = std::fabs(knob->position().y - y0);
    // 5: the knob goes back where the last pick left it (the centre before any).
    knob->SetAnchoredPosition(engine::Vec2{halfW * offsetInside.x, halfH * offsetInside.y});
    knob->gameObject()->SetActive(true);
}

void PanelColorController::Pick(engine::Vec2 screenPoint) {
    MeasureIfResized();
    engine::RectTransform* field = Background.Get();
    engine::RectTransform* knob = Knob.Get();
    // Not measured yet (or a field of no size): the press is ignored rather than divided by 0.
    if (!field || !knob || !(sizeBgX > 0) || !(sizeBgY > 0)) return;
    const engine::Vec2 centre = field->WorldRect().center();
    // 1-3
    const float ox = std::clamp((screenPoint.x - centre.x) / sizeBgX, -1.0f, 1.0f);
    // With the centre at 300 and a half-size of 50, a pointer at 325 gives 0.5, and one at 400
    // gives 2, held to 1.
    const float oy = std::clamp((screenPoint.y - centre.y) / sizeBgY, -1.0f, 1.0f);
    // A NaN can pass the clamp; stored in offsetInside, it would return to the knob at the next
    // Measure.
    if (!std::isfinite(ox) || !std::isfinite(oy)) return;
    offsetInside = engine::Vec2{ox, oy};
    // 4
    knob->SetAnchoredPosition(engine::Vec2{field->width() * 0.5f * ox, field->height() * 0.5f * oy});
    // 5
    GameMgr* game = GameMgr::instance;
    UIModEditor* editor = game && game->uiMgr ? game->uiMgr->uiModEditor.Get() : nullptr;
    if (editor && onSelectColorChange) onSelectColorChange(*editor, offsetInside);
}

void PanelColorController::OnPointerDown(engine::PointerEventData& e) { Pick(e.position); }

void PanelColorController::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void PanelColorController::OnDrag(engine::PointerEventData& e) { Pick(e.position); }

TW_REGISTER_COMPONENT(PanelColorController)

}  // namespace Tumblewick
