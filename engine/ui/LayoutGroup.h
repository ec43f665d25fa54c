#pragma once
// Base of the layout groups: they place the active children of their object (those with a
// RectTransform) inside its rectangle minus the padding, aligned by childAlignment. Layouts
// run once a frame before drawing, after any child was added, removed, switched on or off or
// resized, deepest objects first; a switched-off layout leaves its children where they are.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextTexture.h"
#include "engine/serial/Fields.h"

namespace engine {

class RectTransform;

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    TW_FIELDS(LayoutPadding, left, right, top, bottom)
    bool operator==(const LayoutPadding&) const = default;
};

class LayoutGroup : public Component {
public:
    // Template fields of every layout group: padding, childAlignment.
    static void DescribeFields(FieldBuilder<LayoutGroup>& f);

    LayoutPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void Arrange() = 0;
    // The size the children need with the padding, in the object's units.
    virtual Vec2 PreferredSize() const = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // The children a layout places: active, with a RectTransform, in child order.
    std::vector<RectTransform*> LayoutChildren() const;

    // --- engine side ---
    static const std::vector<LayoutGroup*>& All();

protected:
    // Puts a child's rectangle at (x, yTop) from the parent's upper-left inner corner
    // measured in the parent's local units, with the given size.
    static void Place(RectTransform& child, const RectTransform& parent, float x, float yTop, float width,
                      float height);
};

// Vertical and horizontal layouts share one implementation.
class LinearLayoutGroup : public LayoutGroup {
public:
    // Template fields: the layout group's, plus spacing, childControlWidth,
    // childControlHeight (stretch children across the cross axis).
    static void DescribeFields(FieldBuilder<LinearLayoutGroup>& f);

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void Arrange() override;
    Vec2 PreferredSize() const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
