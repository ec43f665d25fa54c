/*
 * Keeps the render size, window size and safe-area insets in one shared state and converts between
 * window and screen pixels. SetResolution changes the window first, derives the capped render size
 * from it, resizes the backend's image and then stores all sizes through SetSizes, which also
 * informs Input. DPI and full-screen state are not stored but asked of the backend each time.
 */
#include "engine/render/Screen.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
struct ScreenState {
    int renderW = 1080, renderH = 589;
    int windowW = 1100, windowH = 600;
    float insetL = 0, insetB = 0, insetR = 0, insetT = 0;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().renderW; }
int Screen::height() { return S().renderH; }

float Screen::dpi() {
    RenderBackend* b = Render::backend();
    float d = b ? b->displayDpi() : 96.0f;
    // A backend's NaN, infinite, zero or negative value becomes 96.
    return std::isfinite(d) && d > 0 ? d : 96.0f;
}

Rect Screen::safeArea() {
    const ScreenState& s = S();
    float w = static_cast<float>(s.renderW), h = static_cast<float>(s.renderH);
    // The left inset is served first and the right one gets what remains: at width 1000, insets of
    // 700 and 500 become 700 and 300, leaving width 0, never a negative one.
    float l = std::clamp(s.insetL, 0.0f, w), r = std::clamp(s.insetR, 0.0f, w - l);
    float b = std::clamp(s.insetB, 0.0f, h), t = std::clamp(s.insetT, 0.0f, h - b);
    return {l, b, w - l - r, h - b - t};
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    // Negative, NaN and infinite insets count as none.
    auto fin = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    ScreenState& s = S();
    s.insetL = fin(left);
    s.insetB = fin(bottom);
    s.insetR = fin(right);
    s.insetT = fin(top);
}

bool Screen::fullScreen() {
    RenderBackend* b = Render::backend();
    return b && b->fullScreen();
}

void Screen::SetFullScreen(bool on) {
    if (RenderBackend* b = Render::backend()) b->SetFullScreen(on);
}

void Screen::RenderSizeFor(int ww, int wh, int& rw, int& rh) {
    ww = std::max(1, ww);
    wh = std::max(1, wh);
    if (ww <= kMaxRenderWidth) {
        rw = ww;
        rh = wh;
        return;
    }
    rw = kMaxRenderWidth;
    // A 1920x1080 window gives 1080 * 1080 / 1920 = 607.5, rounded to 608. The product is taken in
    // double so it cannot overflow an int, and a very flat window still gets one row.
    rh = std::max(1, static_cast<int>(std::lround(double(wh) * kMaxRenderWidth / ww)));
}

void Screen::SetResolution(int w, int h, bool fullScreen) {
    if (w < 1 || h < 1) {
        Log::Warning("Screen::SetResolution: size must be at least 1x1");
        return;
    }
    RenderBackend* b = Render::backend();
    if (!b) {
        // Without a backend the sizes are still stored, so width() and height() answer with the
        // new values.
        int rw, rh;
        RenderSizeFor(w, h, rw, rh);
        SetSizes(rw, rh, w, h);
        return;
    }
    b->SetFullScreen(fullScreen);
    b->SetWindowSize(w, h);
    int ww = w, wh = h;
    // A real window may not get the size asked for, for example in full screen, so its actual size
    // is measured. Other backends take the request as it is.
    if (std::string(b->Name()) == "sdl") b->GetWindowSize(ww, wh);
    int rw, rh;
    RenderSizeFor(ww, wh, rw, rh);
    b->ResizeScreen(rw, rh);
    SetSizes(rw, rh, ww, wh);
}

Vec2 Screen::WindowToScreen(float wx, float wy) {
    const ScreenState& s = S();
    float sx = float(s.renderW) / float(std::max(1, s.windowW));
    float sy = float(s.renderH) / float(std::max(1, s.windowH));
    // Scales, then flips y: with a 1100x600 window and a 1080x589 image, window point (550, 150)
    // becomes (540, 441.75).
    return {wx * sx, float(s.renderH) - wy * sy};
}

void Screen::SetSizes(int rw, int rh, int ww, int wh) {
    ScreenState& s = S();
    s.renderW = std::max(1, rw);
    s.renderH = std::max(1, rh);
    s.windowW = std::max(1, ww);
    s.windowH = std::max(1, wh);
    // Touch positions arrive as fractions of the window.
    Input::SetWindowSize(s.windowW, s.windowH);
}

void Screen::ResetForBoot() { S() = ScreenState{}; }

}  // namespace engine
