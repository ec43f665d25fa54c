/*
 * Passes pointer clicks to the onClick listeners, but only while the control is interactable at
 * that moment.
 */
#include "engine/ui/Button.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

TW_REGISTER_COMPONENT(Button)

void Button::OnCreated() {
    Selectable::OnCreated();
    onClick.SetOwner(gameObject());
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
