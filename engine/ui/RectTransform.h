#pragma once
// The rectangle of a UI object inside its parent's rectangle. It sits beside the object's
// Transform and drives the Transform's local x and y (z is kept):
//   local position = the anchor reference point + anchoredPosition, where the reference is
//   the point between the anchor corners (anchorMin, anchorMax as fractions of the parent's
//   rectangle) picked by the pivot;
//   size = (anchorMax - anchorMin) x the parent's size + sizeDelta.
// Writing the Transform directly (a tween, SetPosition with a pointer position) is picked up:
// anchoredPosition then reads back from the Transform. Under a canvas, world positions are
// screen pixels, so an element's position can be compared with a pointer.
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

namespace engine {

class GameObject;

class RectTransform final : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }
    // Template fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
    static void DescribeFields(FieldBuilder<RectTransform>& f);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    // Anchored position with the Transform's local z.
    Vec3 anchoredPosition3D() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Non-finite components keep their current value (for every setter here).
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    // The anchored position is kept, so the rectangle moves around its new pivot.
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPosition3D(Vec3 v);
    void SetSizeDelta(Vec2 v);
    // Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in local units, relative to the pivot (x, y = lower-left corner).
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    Vec2 size() const { const Rect r = rect(); return {r.width, r.height}; }
    // Sets the size along one axis relative to the anchors (sizeDelta follows).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Local scale and z rotation (the Transform's).
    Vec3 localScale() const { return transform()->localScale(); }
    void SetLocalScale(Vec3 s) { transform()->SetLocalScale(s); }
    float localRotation() const { return transform()->localRotation(); }
    void SetLocalRotation(float degrees) { transform()->SetLocalRotation(degrees); }
    // World (screen pixel) position of the pivot.
    Vec3 position() const { return transform()->position(); }
    void SetPosition(Vec2 p) { transform()->SetPosition(p); }

    // Corners in world (screen) space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // The axis-aligned screen rectangle around the world corners.
    Rect WorldRect() const;
    // Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;

    void OnEnabled() override;

    // --- engine side ---
    // Re-reads the anchored position when the Transform was written from outside.
    void SyncFromTransform() const;
    // Places the Transform from the stored values (this object only).
    void ApplyToTransform();
    // Runs a change of this rectangle: descendants keep their anchored positions and follow
    // the new size.
    template <typename F> void ChangeRect(F&& change) {
        SyncSubtree();
        change();
        ApplySubtree();
    }
    void SyncSubtree() const;
    void ApplySubtree();

private:
    Vec2 AnchorReference() const;
    Rect ParentRect() const;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 appliedLocal_{0, 0};
    mutable WeakRef appliedParent_;
    mutable bool applied_ = false;
};

// The RectTransform of an object, added when it has none.
RectTransform* RectOf(GameObject* g);
// An empty UI object (with a RectTransform) under a parent.
GameObject* CreateUiObject(const std::string& name, GameObject* parent);
// A screen point in the local space of a rectangle (the pivot is the origin). False (and out
// unchanged) when the rectangle's transform cannot be inverted.
bool ScreenToRectLocal(const RectTransform& rect, Vec2 screenPoint, Vec2& out);
Vec2 ScreenToRectLocal(const RectTransform& rect, Vec2 screenPoint);

}  // namespace engine
