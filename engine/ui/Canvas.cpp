/*
 * Keeps each enabled canvas in a shared list and fits root canvases to the screen. Refresh works
 * out the scale factor first, because size, transform and rectangle all follow from it. Nested
 * canvases take their factor from the root instead, and the parent walks that tell the two apart
 * ignore disabled canvases.
 */
#include "engine/ui/Canvas.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::DescribeFields(FieldBuilder<Canvas>& f) {
    f.TypeName("Canvas");
    f.Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
}
TW_REGISTER_COMPONENT(Canvas)

const std::vector<Canvas*>& Canvas::All() { return EnabledList<Canvas>::All(); }

// RectOf is called here for the object's RectTransform, which Refresh relies on as soon as the
// canvas is enabled.
void Canvas::OnCreated() { RectOf(gameObject()); }

void Canvas::OnEnabled() {
    EnabledList<Canvas>::Add(this);
    Refresh();
}

void Canvas::OnDisabled() { EnabledList<Canvas>::Remove(this); }

// Disabling an outer canvas turns the canvases below it into roots, since a switched-off ancestor
// is not counted.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// Keeps overwriting the result while climbing, so the outermost enabled canvas wins. Starts from
// this canvas even if it is disabled, unlike Of, which can return null.
Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

Canvas* Canvas::Of(const GameObject* g) {
    Canvas* found = nullptr;
    for (const GameObject* p = g; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledList<Canvas>::All())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Lower orders come first, so later entries draw over earlier ones.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationSerial() < b->creationSerial();
    });
    return out;
}

CanvasInsets Canvas::SafeAreaInsets() const {
    Rect safe = Screen::safeArea();
    float w = float(Screen::width()), h = float(Screen::height());
    float s = scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Pixels divided by the scale factor give canvas units: a 60 px notch at factor 2 is an inset
    // of 30.
    return {safe.x / s, safe.y / s, (w - safe.xMax()) / s, (h - safe.yMax()) / s};
}

void Canvas::Refresh() {
    GameObject* g = gameObject();
    if (!g) return;
    RectTransform* rt = RectOf(g);
    // Copies the root's stored factor, so the value is only as fresh as the root's own last
    // Refresh.
    if (!isRootCanvas()) {
        // A nested canvas is an ordinary rectangle of its parent canvas.
        if (Canvas* root = rootCanvas()) scaleFactor_ = root->scaleFactor();
        size_ = rt->size();
        return;
    }
    float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
    float s = 1;
    if (auto* scaler = g->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) s = scaler->ScaleFor(w, h);
    // The negated comparison also catches NaN; the divisions below need a positive, finite factor.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    scaleFactor_ = s;
    // A 2200 x 1000 screen at factor 2 gives a canvas of 1100 x 500 units, centred at pixel (1100,
    // 500).
    size_ = {w / s, h / s};
    Transform* t = g->transform();
    Vec3 scale = t->lossyScale();
    // The transform is written only when it differs, so an unchanged screen causes no transform
    // writes each frame.
    if (scale.x != s || scale.y != s) t->SetLossyScale(Vec3{s, s, scale.z == 0 ? 1.0f : scale.z});
    if (t->WorldRotationRaw() != 0) t->SetRotation(0);
    Vec3 pos = t->position();
    if (pos.x != w * 0.5f || pos.y != h * 0.5f) t->SetPosition(Vec3{w * 0.5f, h * 0.5f, pos.z});
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size_);
}

}  // namespace engine
