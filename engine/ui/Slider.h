#pragma once
// A value between minValue and maxValue (whole numbers when wholeNumbers is on), set by
// pressing or dragging along the slider. The fill rectangle's anchors grow with the value
// and the handle's anchors follow it. SetValue notifies onValueChanged when the value
// changes; SetValueSilently does not.
#include "engine/serial/Enum.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"

namespace engine {


TW_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    const char* TypeName() const override { return "Slider"; }
    // Template fields: the control's, plus fillRect, handleRect, direction, minValue,
    // maxValue, wholeNumbers, value.
    static void DescribeFields(FieldBuilder<Slider>& f);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Changing a limit clamps the value again (and notifies when that changes it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueSilently(float v);
    // The value as a fraction 0-1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return fillRect_.Get(); }
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    ListenerList<float> onValueChanged;

    void OnCreated() override;
    void OnEnabled() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetValueField(float v) { Set(v, false); }
    void UpdateVisuals();
    // The rectangle the handle travels in.
    RectTransform* SlideArea() const;
    void UpdateFromPointer(const PointerEventData& e);
    float minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    float grabOffset_ = 0;
};

}  // namespace engine
