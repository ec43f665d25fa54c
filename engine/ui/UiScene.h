#pragma once
// The walks over every canvas: drawing in canvas order, pointer tests topmost first, and the
// once-a-frame layout pass.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class UiScene {
public:
    // Fits every root canvas to the screen.
    static void RefreshCanvases();
    // Runs the layout groups and content size fitters, deepest objects first.
    static void RunLayouts();
    // Draws every enabled root canvas by ascending order into a screen list.
    static void Draw(DrawList& screen);
    // The topmost raycast-target graphic under a screen point.
    static UiRaycastResult Raycast(Vec2 screenPoint);
};

}  // namespace engine
