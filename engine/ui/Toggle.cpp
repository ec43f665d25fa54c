/*
 * Keeps an on/off flag and mirrors it in the active state of a linked object. A click goes through
 * SetIsOn, which notifies listeners, while template loading and SetOnSilently write the flag
 * without them. ShowState follows each write.
 */
#include "engine/ui/Toggle.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void Toggle::DescribeFields(FieldBuilder<Toggle>& f) {
    f.TypeName("Toggle");
    f.Inherit<Selectable>();
    f.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnField);
    f.Add("graphic", &Toggle::graphic_);
}
TW_REGISTER_COMPONENT(Toggle)

void Toggle::SetIsOnField(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(GameObject* g) {
    graphic_ = Ref<GameObject>(g);
    ShowState();
}

void Toggle::ShowState() {
    GameObject* g = graphic_.Get();
    // Prototypes keep their flags as written; the copy shows its state once it is live.
    if (g && !g->isPrototype() && g->activeSelf() != isOn_) g->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The check mark changes before listeners run, so a listener that calls SetIsOn again leaves
    // the mark matching the final state.
    ShowState();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetOnSilently(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    onValueChanged.SetOwner(gameObject());
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    // Brings the mark in line with a flag that was loaded while the object was still a prototype.
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
