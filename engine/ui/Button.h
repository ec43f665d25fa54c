#pragma once
// A control that runs its listeners when clicked: released over the same button that got the
// press, before the pointer moved 10 px from the press point. Listeners can also be run from
// code with onClick.Invoke() (that works whether or not the button is interactable).
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }
    static void DescribeFields(FieldBuilder<Button>& f) {
        f.TypeName("Button");
        f.Inherit<Selectable>();
    }

    ListenerList<> onClick;

    void OnCreated() override;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
