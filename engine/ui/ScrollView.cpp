/*
 * Moves a content rectangle inside a viewport by dragging, inertia or a normalized position, and
 * clamps it there. Bounds measures both rectangles in the viewport's local space, ClampOffset
 * turns that into a correction, and MoveContent carries the resulting vector back to the content's
 * anchored position. Drag events move the content at once, while LateUpdateScroll measures the
 * drag speed each frame and, after the drag, lets the content glide or settle. Listeners are
 * called through NotifyIfMoved, which compares against the last position reported.
 */
#include "engine/ui/ScrollView.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Tolerance in viewport units. It also keeps the divisions in normalizedPosition() away from zero.
constexpr float kEpsilon = 1e-3f;
}  // namespace

void ScrollView::DescribeFields(FieldBuilder<ScrollView>& f) {
    f.TypeName("ScrollView");
    f.Add("content", &ScrollView::content_);
    f.Add("viewport", &ScrollView::viewport_);
    f.Add("horizontal", &ScrollView::horizontal);
    f.Add("vertical", &ScrollView::vertical);
    f.Add("inertia", &ScrollView::inertia);
    f.Add("decelerationRate", &ScrollView::decelerationRate);
}
TW_REGISTER_COMPONENT(ScrollView)

const std::vector<ScrollView*>& ScrollView::All() { return EnabledList<ScrollView>::All(); }

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

GameObject* ScrollView::ViewportObject() const {
    RectTransform* v = viewport();
    return v ? v->gameObject() : gameObject();
}

void ScrollView::OnCreated() {
    RectOf(gameObject());
    onValueChanged.SetOwner(gameObject());
}

void ScrollView::OnEnabled() {
    EnabledList<ScrollView>::Add(this);
    velocity_ = {};
    dragging_ = false;
    // The current position counts as already reported, so enabling alone doesn't raise
    // onValueChanged.
    lastNotified_ = normalizedPosition();
}

void ScrollView::OnDisabled() {
    EnabledList<ScrollView>::Remove(this);
    dragging_ = false;
    velocity_ = {};
}

bool ScrollView::Bounds(Rect& view, Rect& contentRect) const {
    RectTransform* vp = viewport();
    RectTransform* ct = content_.Get();
    if (!vp || !ct) return false;
    Affine2 inv;
    if (!vp->transform()->localToWorld().Inverse(inv)) return false;
    view = vp->rect();
    Vec2 corners[4];
    ct->GetWorldCorners(corners);
    // The corners are boxed after conversion, so content scaled or rotated against the viewport
    // still yields an axis-aligned rectangle.
    Vec2 lo = inv.Apply(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 p = inv.Apply(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    contentRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

void ScrollView::MoveContent(Vec2 d) {
    RectTransform* vp = viewport();
    RectTransform* ct = content_.Get();
    if (!vp || !ct || !d.IsFinite() || d == Vec2{}) return;
    Vec2 world = vp->transform()->TransformVector(d);
    Vec2 local = world;
    // The anchored position is measured in the space of the content's parent, which needn't be the
    // viewport, so the vector goes through world space.
    if (Transform* p = ct->transform()->parent()) local = p->InverseTransformVector(world);
    ct->SetAnchoredPosition(ct->anchoredPosition() + local);
}

// Gives the correction needed after a move by extra, so callers can add both and move once. With a
// viewport from 0 to 100 and content from -190 to 110, an extra of -20 would leave the right edge
// at 90; the result is 10, and the net move of -10 ends at 100.
Vec2 ScrollView::ClampOffset(Vec2 extra) const {
    Rect view, c;
    if (!Bounds(view, c)) return {};
    c.x += extra.x;
    c.y += extra.y;
    Vec2 off{0, 0};
    if (horizontal) {
        if (c.width <= view.width + kEpsilon) off.x = view.x - c.x;
        else if (c.x > view.x) off.x = view.x - c.x;
        else if (c.xMax() < view.xMax()) off.x = view.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.height <= view.height + kEpsilon) off.y = view.yMax() - c.yMax();
        else if (c.y > view.y) off.y = view.y - c.y;
        else if (c.yMax() < view.yMax()) off.y = view.yMax() - c.yMax();
    }
    // Rounding leftovers are dropped so that resting content isn't nudged every frame.
    if (std::fabs(off.x) < kEpsilon) off.x = 0;
    if (std::fabs(off.y) < kEpsilon) off.y = 0;
    return off;
}

// An axis with nothing to scroll reports 0 for x and 1 for y. For a view at y 0 with height 100
// and content of height 300, hy is 200: content at y -200 gives 1, and at y -50 gives 0.25.
Vec2 ScrollView::normalizedPosition() const {
    Rect view, c;
    if (!Bounds(view, c)) return {0, 1};
    Vec2 n{0, 1};
    float hx = c.width - view.width, hy = c.height - view.height;
    if (hx > kEpsilon) n.x = Mathf::Clamp01((view.x - c.x) / hx);
    if (hy > kEpsilon) n.y = Mathf::Clamp01((view.y - c.y) / hy);
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    p = KeepFinite(normalizedPosition(), p);
    Vec2 d{0, 0};
    float hx = c.width - view.width, hy = c.height - view.height;
    if (hx > kEpsilon) d.x = (view.x - Mathf::Clamp01(p.x) * hx) - c.x;
    if (hy > kEpsilon) d.y = (view.y - Mathf::Clamp01(p.y) * hy) - c.y;
    // Without this a glide in progress would carry the content away from the requested position.
    velocity_ = {};
    MoveContent(d);
    NotifyIfMoved();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

bool ScrollView::PassDragToParent(PointerEventData& e, GameObject* from) {
    if (!from) return false;
    // The search starts above the given object, so a scroll view on that object itself is never
    // chosen.
    for (GameObject* g = from->parent(); g; g = g->parent())
        for (auto* s : g->GetComponents<ScrollView>())
            if (s->isActiveAndEnabled()) {
                e.pointerDrag = Ref<GameObject>(g);
                if (e.dragging) s->OnBeginDrag(e);
                return true;
            }
    return false;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
    RectTransform* vp = viewport();
    RectTransform* ct = content_.Get();
    if (!vp || !ct) return;
    Vec2 p;
    if (!ScreenToRectLocal(*vp, e.position, p)) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    pointerStart_ = p;
    Vec2 cw = ct->position();
    // Stored in the viewport's local space like pointerStart_, so OnDrag can add the pointer's
    // travel to it directly.
    contentStart_ = ScreenToRectLocal(*vp, cw);
    lastContentWorld_ = cw;
    velocity_ = {};
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    RectTransform* vp = viewport();
    RectTransform* ct = content_.Get();
    if (!vp || !ct) return;
    Vec2 p;
    if (!ScreenToRectLocal(*vp, e.position, p)) return;
    // Measured from the start of the drag, not from the last event, so travel past an edge doesn't
    // add up: when the pointer comes back, the content is under it at the same spot again.
    Vec2 target = contentStart_ + (p - pointerStart_);
    Vec2 now = ScreenToRectLocal(*vp, Vec2(ct->position()));
    Vec2 d = target - now;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    d += ClampOffset(d);
    MoveContent(d);
    NotifyIfMoved();
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    // The end of another pointer's drag must not stop this one. With inertia on, the velocity is
    // kept for the glide.
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollView::NotifyIfMoved() {
    Vec2 n = normalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the call, because a listener that sets the position comes back here and must
    // compare with the value being reported.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

void ScrollView::LateUpdateScroll(float dt) {
    RectTransform* vp = viewport();
    RectTransform* ct = content_.Get();
    if (!vp || !ct) return;
    Vec2 worldNow = ct->position();
    if (dragging_) {
        if (dt > 0) {
            Vec2 moved = ScreenToRectLocal(*vp, worldNow) - ScreenToRectLocal(*vp, lastContentWorld_);
            Vec2 v = moved / dt;
            // Smooths the measured speed: a frame of 0.02 s moves the velocity 20% towards it, and
            // one of 0.1 s or longer takes it over whole.
            velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
        }
    } else if (inertia && velocity_ != Vec2{} && dt > 0) {
        // The rate is the fraction of speed left after one second, so the power makes the slowdown
        // independent of the frame rate: 0.135 leaves about 37% after half a second.
        float k = std::pow(Mathf::Clamp01(decelerationRate), dt);
        velocity_ *= k;
        // The decay alone only approaches zero, so speeds under one unit per second are cut off.
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        Vec2 d = velocity_ * dt;
        if (!horizontal) d.x = 0, velocity_.x = 0;
        if (!vertical) d.y = 0, velocity_.y = 0;
        Vec2 off = ClampOffset(d);
        // A correction means that the content reached an edge, which ends the glide on that axis
        // only.
        if (off.x != 0) velocity_.x = 0;
        if (off.y != 0) velocity_.y = 0;
        MoveContent(d + off);
    } else {
        if (!inertia) velocity_ = {};
        // Clamps even at rest, since a layout may have resized the content or the viewport.
        MoveContent(ClampOffset({0, 0}));
    }
    lastContentWorld_ = ct->position();
    NotifyIfMoved();
}

}  // namespace engine
