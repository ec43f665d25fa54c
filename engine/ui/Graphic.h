#pragma once
// Base of the UI components that draw: Image and Text. A graphic draws its object's
// rectangle in its canvas's pass, after the graphics of earlier siblings and before its
// children, so later siblings and children cover it. A graphic with raycastTarget on is what
// pointers hit (marks and labels turn it off so they do not block input).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/serial/Fields.h"

namespace engine {

class RectTransform;
class Canvas;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
    DrawList* list = nullptr;
    DrawState state;         // clip rectangle (screen pixels) included
    float alpha = 1;         // product of the canvas groups above
    float scaleFactor = 1;   // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    // Template fields of every graphic: color, raycastTarget.
    static void DescribeFields(FieldBuilder<Graphic>& f);

    Color color() const { return color_; }
    // Non-finite components keep their current value.
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    // Whether a screen point hits this graphic (inside its rectangle).
    virtual bool HitTest(Vec2 screenPoint) const;
    // Adds this frame's drawing.
    virtual void Submit(UiDrawContext& ctx) = 0;

    // A tint the owning selectable applies for its state (pressed, disabled); it multiplies
    // the colour without changing it.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    // Colour as drawn: colour x state tint, alpha x the canvas groups'.
    Color DrawColor(const UiDrawContext& ctx) const;

    void OnCreated() override;

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color stateTint_ = Color::White();
};

}  // namespace engine
