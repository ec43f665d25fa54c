#include "engine/render/DrawList.h"
#include <algorithm>
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void DrawList::Clear() {
    entries_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::AddQuad(const DrawState& state, const QuadDraw& quad) {
    Entry e;
    e.state = state;
    e.submission = static_cast<uint32_t>(entries_.size());
    e.isQuad = true;
    e.quad = quad;
    entries_.push_back(e);
}

void DrawList::AddSprite(const DrawState& state, const Sprite& sprite, const Affine2& transform, Color color) {
    if (!sprite.texture()) return;
    QuadDraw q;
    q.texture = sprite.texture().get();
    q.source = sprite.rect();
    q.local = sprite.localRect();
    q.transform = transform;
    q.color = color;
    AddQuad(state, q);
}

void DrawList::AddGeometry(const DrawState& state, const Texture* texture, const Vertex* vertices, size_t vertexCount,
                           const int* indices, size_t indexCount) {
    if (!vertices || vertexCount == 0) return;
    Entry e;
    e.state = state;
    e.submission = static_cast<uint32_t>(entries_.size());
    e.isQuad = false;
    e.texture = texture;
    e.firstVertex = static_cast<uint32_t>(vertices_.size());
    e.vertexCount = static_cast<uint32_t>(vertexCount);
    e.firstIndex = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices && indexCount) {
        // Indices that point outside the given vertices are dropped with their triangle.
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            auto ok = [&](int v) { return v >= 0 && static_cast<size_t>(v) < vertexCount; };
            if (!ok(a) || !ok(b) || !ok(c)) continue;
            indices_.push_back(a);
            indices_.push_back(b);
            indices_.push_back(c);
        }
    } else {
        for (size_t i = 0; i + 2 < vertexCount; i += 3) {
            indices_.push_back(static_cast<int>(i));
            indices_.push_back(static_cast<int>(i + 1));
            indices_.push_back(static_cast<int>(i + 2));
        }
    }
    e.indexCount = static_cast<uint32_t>(indices_.size() - e.firstIndex);
    if (e.indexCount == 0) {
        vertices_.resize(e.firstVertex);
        return;
    }
    entries_.push_back(e);
}

void DrawList::AddRect(const DrawState& state, Rect rect, Color color, const Affine2& transform) {
    QuadDraw q;
    q.local = rect;
    q.transform = transform;
    q.color = color;
    AddQuad(state, q);
}

void DrawList::SortedOrder(std::vector<uint32_t>& out) const {
    out.resize(entries_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint32_t>(i);
    std::sort(out.begin(), out.end(), [this](uint32_t ia, uint32_t ib) {
        const Entry& a = entries_[ia];
        const Entry& b = entries_[ib];
        if (a.state.sortingLayer != b.state.sortingLayer) return a.state.sortingLayer < b.state.sortingLayer;
        if (a.state.sortingOrder != b.state.sortingOrder) return a.state.sortingOrder < b.state.sortingOrder;
        if (a.state.serial != b.state.serial) return a.state.serial < b.state.serial;
        return a.submission < b.submission;
    });
}

}  // namespace engine
