/*
 * Holds the colour, hit area and raycast flag shared by drawn UI components; the drawing itself is
 * left to subclasses through Submit.
 */
#include "engine/ui/Graphic.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::DescribeFields(FieldBuilder<Graphic>& f) {
    f.Property("color", &Graphic::color, &Graphic::SetColor);
    f.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

void Graphic::SetColor(Color c) {
    auto keep = [](float cur, float v) { return std::isfinite(v) ? v : cur; };
    color_ = {keep(color_.r, c.r), keep(color_.g, c.g), keep(color_.b, c.b), keep(color_.a, c.a)};
}

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr; }

void Graphic::OnCreated() { RectOf(gameObject()); }

// Without a RectTransform nothing is hit.
bool Graphic::HitTest(Vec2 p) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

// With a colour alpha of 0.5, a tint alpha of 1 and a context alpha of 0.5, the drawn alpha is
// 0.25.
Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    Color c = color_ * stateTint_;
    c.a *= ctx.alpha;
    return c;
}

}  // namespace engine
