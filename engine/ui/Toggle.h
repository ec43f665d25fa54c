#pragma once
// An on/off control: clicking flips it and notifies onValueChanged; its check-mark object is
// active exactly while it is on. SetOnSilently changes the state without notifying.
#include "engine/core/GameObject.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Toggle"; }
    // Template fields: the control's, plus isOn and graphic (the check mark object).
    static void DescribeFields(FieldBuilder<Toggle>& f);

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetOnSilently(bool on);
    GameObject* graphic() const { return graphic_.Get(); }
    void SetGraphic(GameObject* g);

    ListenerList<bool> onValueChanged;

    void OnCreated() override;
    void OnEnabled() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void SetIsOnField(bool on);
    void ShowState();
    bool isOn_ = true;
    Ref<GameObject> graphic_;
};

}  // namespace engine
