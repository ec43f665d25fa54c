#pragma once
// Base of the controls a pointer works: button, toggle, slider, input field, dropdown. It
// tints its target graphic by state (normal, highlighted under the mouse, pressed, disabled)
// without changing the graphic's own colour. A control is interactable when its own flag is
// on and no canvas group above it turns interaction off; a control that is not still takes
// the pointer (nothing behind it reacts) but does nothing.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

TW_ENUM(SelectableTransition, None, ColorTint)

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    // Template fields of every control: interactable, targetGraphic, transition,
    // normalColor, highlightedColor, pressedColor, disabledColor.
    static void DescribeFields(FieldBuilder<Selectable>& f);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The own flag and every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }

    SelectableTransition transition = SelectableTransition::ColorTint;
    Color normalColor = Color::White();
    Color highlightedColor{0.94f, 0.94f, 0.94f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.72f, 0.72f, 0.72f, 0.5f};

    bool isPressed() const { return pressCount_ > 0; }
    bool isHovered() const { return hoverCount_ > 0; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // --- engine side ---
    // Applies every control's state tint (once a frame, before drawing).
    static void UpdateAll();
    static const std::vector<Selectable*>& All();

protected:
    // Called once a frame before drawing, while live.
    virtual void UiUpdate() {}
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    int pressCount_ = 0;
    int hoverCount_ = 0;

private:
    void ApplyTint();
};

}  // namespace engine
