#pragma once
// The render module and the drawing services other modules use.
// Each frame (the Render phase): renderers update and submit into the world list; every
// enabled camera draws it in depth order (to the screen or its render texture), sorted by
// sorting layer, sorting order and creation order; then the overlay passes (UI canvases)
// draw in their order on top; then the frame is shown.
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend;
class RenderTexture;
class Texture;

std::unique_ptr<EngineModule> CreateRenderModule();

class Render {
public:
    // Fills a screen list (pixels, origin bottom-left, drawn in submission order).
    using OverlayPass = std::function<void(DrawList& screen)>;
    // Passes draw after the world by ascending order (ties: registration order). Returns an
    // id for RemoveOverlayPass.
    static int AddOverlayPass(int order, OverlayPass pass);
    static void RemoveOverlayPass(int id);

    // Writes the last drawn frame as PNG (atomically, through Files). False, with a log line
    // that names the path and the reason, when the name does not end in ".png", no frame was
    // drawn, the backend keeps no pixels, or the file cannot be written.
    static bool SaveScreenshot(const std::string& path);
    // True for a name a screenshot can take: something, then ".png" in any case.
    static bool IsScreenshotName(const std::string& path);
    // The last drawn frame as a texture (null when there is none).
    static std::shared_ptr<Texture> CaptureScreenshot();

    // Draws a world list with a camera-less view straight into a target (null = screen):
    // worldToPixel maps list positions to target pixels. For tools such as RenderModelTo2D.
    static bool DrawListTo(RenderTexture* target, const DrawList& list, const Affine2& worldToPixel,
                           bool clear, Color clearColor = Color::Clear());

    // The active backend (null before boot).
    static RenderBackend* backend();
    // "sdl", "software" or "null" ("" before boot).
    static std::string backendName();
    // Frames drawn since boot.
    static long framesDrawn();
};

}  // namespace engine
