/*
 * Passes clears, draws and reads on an off-screen image to the current backend. The object itself
 * holds a size, an id and an owned slot for backend data, which a backend fills through
 * SetBackendData under its owner token. Clear and DrawTexture reset the released flag, while
 * ReadPixels refuses as long as it is set.
 */
#include "engine/render/RenderTexture.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(NextId()) {}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

bool RenderTexture::Clear(Color color) {
    RenderBackend* b = Render::backend();
    if (!b) return false;
    b->SetTarget(this);
    b->Clear(color);
    // Back to the screen, or later draws would land in this image.
    b->SetTarget(nullptr);
    released_ = false;
    return true;
}

bool RenderTexture::DrawTexture(const Texture& texture, float scale, Vec2 offset) {
    if (!std::isfinite(scale) || scale <= 0 || !offset.IsFinite()) {
        Log::Warning("RenderTexture::DrawTexture: bad scale or offset");
        return false;
    }
    DrawList list(DrawList::Space::Screen);
    QuadDraw q;
    q.texture = &texture;
    q.source = {0, 0, float(texture.width()), float(texture.height())};
    // A 16x8 texture at scale 2 and offset (3, 4) covers x 3 to 35 and y 4 to 20.
    q.local = {offset.x, offset.y, texture.width() * scale, texture.height() * scale};
    list.AddQuad(DrawState{}, q);
    released_ = false;
    return Render::DrawListTo(this, list, Affine2{}, false);
}

bool RenderTexture::ReadPixels(Texture& dst) const {
    RenderBackend* b = Render::backend();
    if (!b) {
        Log::Warning("RenderTexture::ReadPixels: no renderer");
        return false;
    }
    if (released_) {
        Log::Warning("RenderTexture::ReadPixels: the render texture was released");
        return false;
    }
    std::vector<Rgba8> px;
    int w = 0, h = 0;
    if (!b->ReadPixels(this, px, w, h) || px.size() != size_t(w) * size_t(h)) {
        Log::Warning(std::string("RenderTexture::ReadPixels: the ") + b->Name() + " renderer keeps no pixels");
        return false;
    }
    // dst is first touched here, after every check has passed, so a failed read leaves it as it
    // was.
    if (dst.width() != w || dst.height() != h) dst.Reinitialize(w, h);
    dst.SetPixels(px);
    dst.Apply();
    return true;
}

void RenderTexture::Release() {
    if (RenderBackend* b = Render::backend()) b->ReleaseRenderTexture(*this);
    // Also drops data that belongs to a different backend or outlived its own.
    backend_.reset();
    backendOwner_ = nullptr;
    // Set last, because a backend that empties the slot through SetBackendData turns the flag off.
    released_ = true;
}

}  // namespace engine
