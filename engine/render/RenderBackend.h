#pragma once
// The drawing backend behind the render module: the SDL window renderer, the software
// renderer into an SDL surface (headless, screenshots) or the null renderer (benchmarks).
// Backends draw triangles already placed in target pixels, origin bottom-left and y up.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;
class RenderTexture;
struct EngineConfig;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // renderWidth x renderHeight is the size of the screen image.
    virtual bool Init(const EngineConfig& config, int renderWidth, int renderHeight) = 0;
    virtual void Shutdown() {}

    // Changes the size of the screen image (window resize, SetResolution).
    virtual void ResizeScreen(int renderWidth, int renderHeight) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    virtual void BeginFrame() {}
    // Where the following clears and draws go: the screen (null) or a render texture.
    virtual void SetTarget(RenderTexture* target) = 0;
    virtual void Clear(Color color) = 0;
    // Triangles (every three indices, or every three vertices without indices) with positions
    // in target pixels. texture null = untextured. clip null = the whole target.
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount, BlendMode blend, const Rect* clip) = 0;
    // Shows the screen image (window backends).
    virtual void EndFrame() {}
    // Pixels of the screen (null) or a render texture, rows from the bottom. False when the
    // backend keeps no pixels (null renderer).
    virtual bool ReadPixels(const RenderTexture* source, std::vector<Rgba8>& out, int& width, int& height) = 0;
    virtual void ReleaseRenderTexture(RenderTexture& target) = 0;

    // Window control (no-ops for headless backends).
    virtual void SetFullScreen(bool) {}
    virtual bool fullScreen() const { return false; }
    virtual void SetWindowSize(int, int) {}
    // The window's size in window pixels (the render size for headless backends).
    virtual void GetWindowSize(int& w, int& h) const { w = screenWidth(); h = screenHeight(); }
    virtual float displayDpi() const { return 96.0f; }
};

// A token no other backend instance ever gets, for Texture::backendOwner (a backend's address
// can be reused after it is destroyed, so it cannot serve).
const void* NewBackendOwnerToken();

std::unique_ptr<RenderBackend> CreateSdlWindowBackend();
std::unique_ptr<RenderBackend> CreateSoftwareBackend();
std::unique_ptr<RenderBackend> CreateNullBackend();

}  // namespace engine
