/*
 * Keeps a registry of all live renderers and turns a renderer's sorting settings into the
 * DrawState its entries carry. The constructor appends the object and remembers its slot; the
 * destructor uses that slot to leave without a search. The layer setters accept known layers and
 * otherwise log and keep the old one.
 */
#include "engine/render/Renderer.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static auto* all = new std::vector<Renderer*>;  // never destroyed: outlives every renderer
    return *all;
}
}  // namespace

Renderer::Renderer() : sortingLayer_(SortingLayers::DefaultIndex()) {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    if (registryIndex_ < r.size() && r[registryIndex_] == this) {
        // The last entry fills the gap and learns its new slot: removing B from [A, B, C] gives
        // [A, C] with C at 1. This changes the registry's order.
        r[registryIndex_] = r.back();
        r[registryIndex_]->registryIndex_ = registryIndex_;
        r.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

const std::string& Renderer::sortingLayerName() const { return SortingLayers::NameOf(sortingLayer_); }

void Renderer::SetSortingLayerName(const std::string& name) {
    int i = SortingLayers::IndexOf(name);
    if (i < 0) {
        Log::Warning("Unknown sorting layer \"" + name + "\"", gameObject());
        return;
    }
    sortingLayer_ = i;
}

void Renderer::SetSortingLayer(int index) {
    if (index < 0 || index >= SortingLayers::Count()) {
        Log::Warning("Sorting layer index out of range: " + std::to_string(index), gameObject());
        return;
    }
    sortingLayer_ = index;
}

DrawState Renderer::MakeDrawState() const {
    DrawState s;
    s.sortingLayer = sortingLayer_;
    s.sortingOrder = sortingOrder_;
    s.serial = creationSerial();
    // A renderer without a game object counts as layer 0.
    s.objectLayer = gameObject() ? gameObject()->layer() : 0;
    return s;
}

}  // namespace engine

