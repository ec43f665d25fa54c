#pragma once
// A scrolling list: the content rectangle moves inside the viewport (which clips drawing and
// pointer tests below it) when dragged, horizontally and/or vertically, and always stays
// clamped so it covers the viewport (content smaller than the viewport sits at its top-left).
// After a drag the content glides on (inertia) and slows down by decelerationRate per second.
// The normalised position is 0-1 on each axis: x 0 = left edge shown, y 1 = top edge shown.
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {


class ScrollView final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    const char* TypeName() const override { return "ScrollView"; }
    // Template fields: content, viewport, horizontal, vertical, inertia, decelerationRate.
    static void DescribeFields(FieldBuilder<ScrollView>& f);

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
    // The clipping rectangle; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }
    GameObject* ViewportObject() const;

    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // Raised when the content moves, with the normalised position.
    ListenerList<Vec2> onValueChanged;

    // Gives a drag on `from` to the nearest scroll view above it: the scroll view gets the
    // begin-drag at once (when the drag has begun) and every drag event after it. Returns
    // false when there is no scroll view above.
    static bool PassDragToParent(PointerEventData& e, GameObject* from);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // --- engine side ---
    // Inertia and clamping, once a frame after the layouts.
    void LateUpdateScroll(float dt);
    static const std::vector<ScrollView*>& All();

private:
    // Content and viewport rectangles in the viewport's local space.
    bool Bounds(Rect& view, Rect& content) const;
    // Moves the content by a vector in the viewport's local space.
    void MoveContent(Vec2 viewportDelta);
    // How far the content must move (viewport space) to be clamped again.
    Vec2 ClampOffset(Vec2 extraMove) const;
    void NotifyIfMoved();
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};  // the content's world position at the start of the drag
    Vec2 lastContentWorld_{0, 0};
    Vec2 lastNotified_{-1, -1};
};

}  // namespace engine
