#pragma once
// The full-screen overlay of a simulated ad, drawn while AdNetwork::ShowState() says an ad
// is showing: a dimmed screen, a panel with the ad, a count-down ring with the seconds left
// and a close button (AdNetwork::Close). It is built from the "UI/AdOverlay" template as the
// last child of the CanvasPopupGeneral canvas, or of a canvas of its own on top when the game
// has none.
#include "engine/core/GameObject.h"

namespace engine {

class AdOverlayScreen {
public:
    static constexpr const char* kTemplate = "UI/AdOverlay";
    static constexpr const char* kCanvasName = "CanvasPopupGeneral";
    // The canvas order of the overlay's own canvas (when there is no CanvasPopupGeneral).
    static constexpr int kOwnCanvasOrder = 5000;

    // Shows, updates or removes the overlay to match the ad network (once a frame).
    static void Sync();
    // The overlay's root object while it shows, else null.
    static GameObject* root();
    // Forgets the overlay (engine shutdown).
    static void Reset();
};

}  // namespace engine
