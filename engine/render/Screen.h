#pragma once
// The screen image: size in render pixels (capped at 1080 wide, the height follows the
// window's ratio), DPI, safe area and full-screen switch. Screen coordinates are pixels with
// the origin at the bottom-left and y up.
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kMaxRenderWidth = 1080;

    static int width();
    static int height();
    // From SDL_GetDisplayDPI; 96 when unknown.
    static float dpi();
    // The whole screen minus the configured insets, in render pixels.
    static Rect safeArea();
    // Insets in render pixels (tests stand in for a notch here).
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // Sets the window size (or the headless image size); the render size follows with its cap.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetResolution(int width, int height) { SetResolution(width, height, fullScreen()); }

    // Window pixels (origin top-left, as SDL reports mouse and touch positions) to screen
    // pixels (origin bottom-left, render scale).
    static Vec2 WindowToScreen(float windowX, float windowY);
    // Render size for a window size: the width capped at 1080, the height by the ratio.
    static void RenderSizeFor(int windowWidth, int windowHeight, int& renderWidth, int& renderHeight);

    // --- engine side (the render module keeps these current) ---
    static void SetSizes(int renderWidth, int renderHeight, int windowWidth, int windowHeight);
    static void ResetForBoot();
};

}  // namespace engine
