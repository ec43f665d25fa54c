#pragma once
// A screen overlay holding UI. Canvases draw after the world, by ascending sort order (ties:
// creation order), each over the ones before it; switching the component or its object off
// hides it and takes it out of pointer tests. The canvas places its object over the whole
// screen: its rectangle is the screen in canvas units, and its Transform maps canvas units to
// screen pixels (scale factor from a CanvasScaler on the same object, else 1), so every
// element's world position is its screen pixel position.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Fields.h"

namespace engine {

class RectTransform;

// Safe-area insets (notches) in canvas units.
struct CanvasInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const CanvasInsets&) const = default;
};

class Canvas final : public Component {
public:
    const char* TypeName() const override { return "Canvas"; }
    // Template fields: sortingOrder.
    static void DescribeFields(FieldBuilder<Canvas>& f);

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas rectangle's size in canvas units.
    Vec2 size() const { return size_; }
    // The screen's safe area as insets from each canvas edge, in canvas units.
    CanvasInsets SafeAreaInsets() const;
    // A canvas below another canvas is part of that one (drawn with it, in its order).
    bool isRootCanvas() const;
    // The outermost canvas above (or at) this object.
    Canvas* rootCanvas() const;

    // Fits the object to the current screen size now (the UI does this every frame).
    void Refresh();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // --- engine side ---
    // Enabled root canvases by ascending sort order, ties by creation order.
    static std::vector<Canvas*> RootCanvasesInOrder();
    static const std::vector<Canvas*>& All();
    // The canvas an object is drawn on (its nearest root canvas), or null.
    static Canvas* Of(const class GameObject* g);

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    Vec2 size_{0, 0};
};

}  // namespace engine
