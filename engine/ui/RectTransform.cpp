/*
 * Computes a UI rectangle from its anchors, pivot and size, and keeps it in step with the
 * Transform in both directions. Reading the anchored position first takes in outside Transform
 * writes through SyncFromTransform. Placing ends in ApplyToTransform, which records the position
 * and parent it left, so that the next sync can tell an outside write from its own. Changes of
 * shape go through ChangeRect, which syncs the subtree before the change and places it again
 * afterwards, because the children's anchor points depend on this rectangle.
 */
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RectTransform::DescribeFields(FieldBuilder<RectTransform>& f) {
    f.TypeName("RectTransform");
    // The setters are bound instead of the fields, so a write through them gets the finite check
    // and places the Transform again.
    f.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    f.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    f.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    f.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    f.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}
TW_REGISTER_COMPONENT(RectTransform)

RectTransform* RectTransform::parentRect() const {
    GameObject* g = gameObject();
    GameObject* p = g ? g->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// An object with no parent rectangle resolves its anchors against a default Rect, so rect() and
// AnchorReference() need no special case for a root.
Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// Nothing is cached: each call walks up the chain of parent rectangles. In a parent 200 wide,
// anchors 0 to 1 with a sizeDelta.x of -20 give w = 180, and a pivot of 0.5 puts x at -90.
Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// For a parent with x = -100 and width 200, anchors 0.25 and 0.75 give lo.x = -50 and hi.x = 50. A
// pivot of 0.5 then picks 0, and a pivot of 1 picks 50.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

// Const because the getters call it; the fields it updates are mutable. The first sync adopts the
// position the Transform already has instead of moving the object.
void RectTransform::SyncFromTransform() const {
    if (!gameObject()) return;
    Vec2 local = transform()->localPosition().xy();
    WeakRef parent(gameObject()->parent());
    bool reparented = applied_ && !(parent == appliedParent_);
    // appliedLocal_ was read from the Transform itself, so an equal value means that nobody has
    // moved the object since.
    if (applied_ && local == appliedLocal_) {
        // Moved under another parent with its local values kept (a copy placed under a
        // canvas): the anchored position stays and the position follows the new anchors.
        if (reparented) const_cast<RectTransform*>(this)->ApplySubtree();
        return;
    }
    // The reverse of ApplyToTransform: with the Transform at 30 and the reference point at -50,
    // the anchored position becomes 80 and the object stays where it was put.
    anchoredPosition_ = local - AnchorReference();
    appliedLocal_ = local;
    appliedParent_ = parent;
    applied_ = true;
    // The new parent may give this rectangle another size: the children follow it.
    if (reparented)
        for (GameObject* c : gameObject()->children())
            if (auto* r = c->GetComponent<RectTransform>()) r->ApplySubtree();
}

void RectTransform::ApplyToTransform() {
    if (!gameObject()) return;
    Vec2 local = AnchorReference() + anchoredPosition_;
    Vec3 cur = transform()->localPosition();
    if (cur.xy() != local) transform()->SetLocalPosition(Vec3{local.x, local.y, cur.z});
    // Read back what the Transform kept (a non-finite result leaves it unchanged).
    appliedLocal_ = transform()->localPosition().xy();
    // Recorded even when the position needed no write; otherwise the next sync would still see a
    // change of parent and place the subtree again.
    appliedParent_ = WeakRef(gameObject()->parent());
    applied_ = true;
}

void RectTransform::OnEnabled() { SyncFromTransform(); }

// Descends only through children that have a RectTransform. This matches parentRect(), which looks
// no further than the direct parent, so rectangles below a plain object don't depend on this one.
void RectTransform::SyncSubtree() const {
    SyncFromTransform();
    if (!gameObject()) return;
    for (GameObject* c : gameObject()->children())
        if (auto* r = c->GetComponent<RectTransform>()) r->SyncSubtree();
}

// The children are placed even if this object didn't move, since a change of size alone shifts
// their anchor points.
void RectTransform::ApplySubtree() {
    ApplyToTransform();
    if (!gameObject()) return;
    for (GameObject* c : gameObject()->children())
        if (auto* r = c->GetComponent<RectTransform>()) r->ApplySubtree();
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

Vec3 RectTransform::anchoredPosition3D() const {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, gameObject() ? transform()->localPosition().z : 0.0f};
}

void RectTransform::SetAnchorMin(Vec2 v) {
    v = KeepFinite(anchorMin_, v);
    // Leaving early saves two walks over the whole subtree.
    if (v == anchorMin_) return;
    ChangeRect([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    v = KeepFinite(anchorMax_, v);
    if (v == anchorMax_) return;
    ChangeRect([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    min = KeepFinite(anchorMin_, min);
    max = KeepFinite(anchorMax_, max);
    if (min == anchorMin_ && max == anchorMax_) return;
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    v = KeepFinite(pivot_, v);
    if (v == pivot_) return;
    ChangeRect([&] { pivot_ = v; });
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Syncing first makes the finite check and the comparison below use the current position, not
    // one from before an outside write. The children need no new placement, because their local
    // positions depend on this rectangle's size and pivot, not on where it is.
    SyncFromTransform();
    v = KeepFinite(anchoredPosition_, v);
    if (applied_ && v == anchoredPosition_) return;
    anchoredPosition_ = v;
    ApplyToTransform();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    SetAnchoredPosition(Vec2{v.x, v.y});
    if (gameObject() && std::isfinite(v.z)) {
        Vec3 cur = transform()->localPosition();
        if (cur.z != v.z) transform()->SetLocalPosition(Vec3{cur.x, cur.y, v.z});
    }
}

void RectTransform::SetSizeDelta(Vec2 v) {
    v = KeepFinite(sizeDelta_, v);
    if (v == sizeDelta_) return;
    ChangeRect([&] { sizeDelta_ = v; });
}

// With an anchored x of 10, a width delta of 100 and a pivot of 0.5, offsetMin.x is -40 and
// offsetMax.x is 60.
Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 cur = offsetMin();
    v = KeepFinite(cur, v);
    Vec2 d = v - cur;
    if (d == Vec2{}) return;
    // The opposite corner stays put. In the example at offsetMin(), moving the minimum from -40 to
    // -20 gives d.x = 20: the size delta drops to 80 and the anchored x rises by 10 to 20, so the
    // maximum is still 20 + 40 = 60.
    ChangeRect([&] {
        sizeDelta_ -= d;
        anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    });
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 cur = offsetMax();
    v = KeepFinite(cur, v);
    Vec2 d = v - cur;
    if (d == Vec2{}) return;
    ChangeRect([&] {
        sizeDelta_ += d;
        anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    });
}

// Axis 0 is x and 1 is y; other values are ignored. In a parent 200 wide with anchors 0 to 1,
// asking for 150 stores a sizeDelta.x of -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (!std::isfinite(size) || axis < 0 || axis > 1) return;
    Rect pr = ParentRect();
    Vec2 d = sizeDelta_;
    if (axis == 0) d.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
    else d.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    const Affine2& m = transform()->localToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

// Takes the minimum and maximum over all four corners, because a rotation or a negative scale can
// put any of them at an extreme.
Rect RectTransform::WorldRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tests in local space, so a rotated rectangle is matched exactly and not by its larger
// WorldRect(). A transform that can't be inverted contains no point.
bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    Vec2 local;
    if (!ScreenToRectLocal(*this, p, local)) return false;
    return rect().Contains(local);
}

RectTransform* RectOf(GameObject* g) {
    if (!g) return nullptr;
    if (auto* r = g->GetComponent<RectTransform>()) return r;
    return g->AddComponent<RectTransform>();
}

GameObject* CreateUiObject(const std::string& name, GameObject* parent) {
    GameObject* g = CreateObject(name, parent);
    if (g) g->AddComponent<RectTransform>();
    return g;
}

bool ScreenToRectLocal(const RectTransform& rect, Vec2 screenPoint, Vec2& out) {
    if (!rect.gameObject() || !screenPoint.IsFinite()) return false;
    Affine2 inv;
    if (!rect.transform()->localToWorld().Inverse(inv)) return false;
    out = inv.Apply(screenPoint);
    return true;
}

// A failed conversion returns the default point, which looks like a hit on the pivot; use the bool
// overload where the difference matters.
Vec2 ScreenToRectLocal(const RectTransform& rect, Vec2 screenPoint) {
    Vec2 out{};
    ScreenToRectLocal(rect, screenPoint, out);
    return out;
}

}  // namespace engine
