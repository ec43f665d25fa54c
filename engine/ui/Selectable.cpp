/*
 * Tracks hovering and pressing on a control and shows the state as a tint on a target graphic.
 * Pointer events only change two counters; UpdateAll later runs each active control's UiUpdate and
 * then works out its tint from the counters and the interactable state.
 */
#include "engine/ui/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::DescribeFields(FieldBuilder<Selectable>& f) {
    f.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable);
    f.Add("targetGraphic", &Selectable::targetGraphic_);
    f.Add("transition", &Selectable::transition);
    f.Add("normalColor", &Selectable::normalColor);
    f.Add("highlightedColor", &Selectable::highlightedColor);
    f.Add("pressedColor", &Selectable::pressedColor);
    f.Add("disabledColor", &Selectable::disabledColor);
}

const std::vector<Selectable*>& Selectable::All() { return EnabledList<Selectable>::All(); }

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnCreated() {
    RectOf(gameObject());
    // Without a target the control tints its own graphic.
    if (targetGraphic_.IsEmpty()) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnabled() {
    EnabledList<Selectable>::Add(this);
    // Cleared here and in OnDisabled, so a hover or press left open when the control was switched
    // off doesn't carry over.
    pressCount_ = hoverCount_ = 0;
    ApplyTint();
}

void Selectable::OnDisabled() {
    EnabledList<Selectable>::Remove(this);
    pressCount_ = hoverCount_ = 0;
    if (Graphic* g = targetGraphic_.Get()) g->SetStateTint(Color::White());
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    // Only negative pointer ids count as hovering. OnPointerExit makes the same test, which keeps
    // the count balanced.
    if (e.pointerId < 0) ++hoverCount_;
}
void Selectable::OnPointerExit(PointerEventData& e) {
    if (e.pointerId < 0 && hoverCount_ > 0) --hoverCount_;
}
// A count and not a flag: when two pointers press and one is released, one press remains.
void Selectable::OnPointerDown(PointerEventData&) { ++pressCount_; }
void Selectable::OnPointerUp(PointerEventData&) {
    if (pressCount_ > 0) --pressCount_;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.Get();
    if (!g) return;
    if (transition != SelectableTransition::ColorTint) {
        g->SetStateTint(Color::White());
        return;
    }
    // The order sets the priority: disabled wins over pressed, and pressed over highlighted.
    Color tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : isHovered() ? highlightedColor : normalColor;
    g->SetStateTint(tint);
}

void Selectable::UpdateAll() {
    // Copy: an update may switch controls on or off.
    std::vector<Ref<Selectable>> live;
    live.reserve(EnabledList<Selectable>::All().size());
    for (Selectable* s : EnabledList<Selectable>::All()) live.emplace_back(s);
    for (auto& r : live) {
        Selectable* s = r.Get();
        // An update earlier in this pass may have destroyed or disabled the control since the copy
        // was made.
        if (!s || !s->isActiveAndEnabled()) continue;
        try {
            s->UiUpdate();
        } catch (const std::exception& ex) {
            Log::Error(std::string("A UI control threw while updating: ") + ex.what(), s->gameObject());
        } catch (...) {
            Log::Error("A UI control threw while updating", s->gameObject());
        }
        // Comes after UiUpdate so that state changed there shows in the same pass, and outside the
        // try so that a control that threw is still tinted.
        s->ApplyTint();
    }
}

}  // namespace engine
