/*
 * Turns pointer positions into a value within two limits and shows that value by moving the
 * anchors of the fill and the handle. A press may record grabOffset_, and the drags that follow
 * subtract it before the position becomes a fraction and then a value. Value and limit changes
 * meet in Set, which clamps, redraws and only then notifies.
 */
#include "engine/ui/Slider.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::DescribeFields(FieldBuilder<Slider>& f) {
    f.TypeName("Slider");
    f.Inherit<Selectable>();
    f.Add("fillRect", &Slider::fillRect_);
    f.Add("handleRect", &Slider::handleRect_);
    f.Add("direction", &Slider::direction_);
    f.Add("minValue", &Slider::minValue_);
    f.Add("maxValue", &Slider::maxValue_);
    f.Add("wholeNumbers", &Slider::wholeNumbers_);
    f.Add("value", &Slider::value_);
}
TW_REGISTER_COMPONENT(Slider)

float Slider::Clamp(float v) const {
    // The limits may come in either order: with minValue 10 and maxValue 0 the value is still
    // clamped to 0-10, while the fraction runs from 10 down to 0.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    // NaN or infinity is dropped here, so the last good value stays and no listener hears of it.
    if (!std::isfinite(v)) return;
    v = Clamp(v);
    bool changed = v != value_;
    value_ = v;
    // This runs even when the value is unchanged, because a moved limit changes the fraction:
    // value 5 is 0.5 of 0-10 but 0.25 of 0-20. It comes before the notification so that listeners
    // find the anchors up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueSilently(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so the slider shows as empty.
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t)));
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::OnCreated() {
    Selectable::OnCreated();
    onValueChanged.SetOwner(gameObject());
    // The template fields are written straight into the members, past Clamp, so a value outside
    // the limits is brought in here, without notifying.
    value_ = Clamp(value_);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // The fill grows from the end where the value is lowest. At t = 0.25, LeftToRight spans
        // anchors 0 to 0.25 and RightToLeft spans 0.75 to 1.
        if (reversed) (axis == 0 ? lo.x : lo.y) = 1 - t;
        else (axis == 0 ? hi.x : hi.y) = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        // Both anchors get the same number along the sliding axis, so the handle keeps its own
        // size there; across it they stay at 0 and 1.
        Vec2 lo{0, 0}, hi{1, 1};
        float at = reversed ? 1 - t : t;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::SlideArea() const {
    // The handle's parent comes first because the handle's anchors are fractions of that
    // rectangle, which makes pointer and handle agree.
    if (RectTransform* h = handleRect_.Get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fillRect_.Get())
        if (RectTransform* p = f->parentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    RectTransform* area = SlideArea();
    if (!area) return;
    Vec2 local;
    if (!ScreenToRectLocal(*area, e.position, local)) return;
    Rect r = area->rect();
    bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    float length = vertical ? r.height : r.width;
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0)) return;
    // Subtracting the rectangle's low edge makes the distance start at 0 wherever the pivot is.
    // With r.x = -100, width 200, local.x = -50 and no grab offset, along is 50 and t is 0.25, or
    // 0.75 when reversed.
    float along = (vertical ? local.y - r.y : local.x - r.x) - grabOffset_;
    float t = Mathf::Clamp01(along / length);
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // An offset left from an earlier grab would shift a press on the bare track.
    grabOffset_ = 0;
    // Grabbing the handle itself keeps it under the finger instead of jumping to it.
    if (RectTransform* h = handleRect_.Get(); h && h->ContainsScreenPoint(e.position))
        if (RectTransform* area = SlideArea()) {
            Vec2 p, c;
            Vec3 hp = h->position();
            if (ScreenToRectLocal(*area, e.position, p) && ScreenToRectLocal(*area, Vec2{hp.x, hp.y}, c)) {
                bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
                // The handle's pivot sits on the value point when centred.
                Rect hr = h->rect();
                Vec2 centreOffset{hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f};
                // The distance from the handle's centre to the pointer, in the slide area's units.
                // A press 8 units right of the centre stores 8, so the value does not change until
                // the pointer moves.
                grabOffset_ = vertical ? p.y - (c.y + centreOffset.y) : p.x - (c.x + centreOffset.x);
                return;
            }
        }
    UpdateFromPointer(e);
}

// Without the threshold the handle follows from the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateFromPointer(e);
}

}  // namespace engine
