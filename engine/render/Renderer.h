#pragma once
// Base of every component that draws into the world: sprites, lines, trails, particles.
// Each frame the render module asks every live renderer for its draw entries.
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // Sorting layer by name from SortingLayers; an unknown name logs and keeps the old layer.
    const std::string& sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int index);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World-space bounds of what this renderer draws (empty bounds at the object's position
    // when it draws nothing).
    virtual Bounds GetRendererBounds() const = 0;
    // Adds this frame's entries (called only while active and enabled).
    virtual void Submit(DrawList& list) = 0;
    // Called once per frame before drawing, while active and enabled (trails sample here).
    virtual void RenderUpdate() {}

    // The draw state with this renderer's sorting, creation order and object layer.
    DrawState MakeDrawState() const;

    // --- engine side ---
    // Every constructed renderer (any order; sorting uses the creation serial).
    static const std::vector<Renderer*>& All();

private:
    int sortingLayer_;
    int sortingOrder_ = 0;
    size_t registryIndex_ = 0;
};

}  // namespace engine
