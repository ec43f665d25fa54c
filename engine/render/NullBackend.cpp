// The null backend: keeps no pixels and draws nothing (benchmarks of everything but pixels).
#include <algorithm>
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class NullBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool Init(const EngineConfig&, int w, int h) override {
        w_ = std::max(1, w);
        h_ = std::max(1, h);
        return true;
    }
    void ResizeScreen(int w, int h) override {
        w_ = std::max(1, w);
        h_ = std::max(1, h);
    }
    int screenWidth() const override { return w_; }
    int screenHeight() const override { return h_; }
    void SetTarget(RenderTexture*) override {}
    void Clear(Color) override {}
    void DrawTriangles(const Texture* texture, const Vertex*, size_t, const int*, size_t, BlendMode,
                       const Rect*) override {
        // Uploads are still counted so texture bookkeeping behaves the same.
        if (texture && texture->applyPending()) {
            auto& t = const_cast<Texture&>(*texture);
            t.ClearApplyPending();
            t.CountUpload();
        }
    }
    bool ReadPixels(const RenderTexture*, std::vector<Rgba8>&, int&, int&) override { return false; }
    void ReleaseRenderTexture(RenderTexture&) override {}

private:
    int w_ = 1, h_ = 1;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
