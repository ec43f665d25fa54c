#pragma once
// Easing curves for tweens. A tween made without an explicit ease uses OutQuad.

namespace engine {

enum class Ease { Linear, InOutSine, OutQuad };

// Eased progress for t in [0, 1] (t is clamped); every curve maps 0 to 0 and 1 to 1.
float ApplyEase(Ease ease, float t);

}  // namespace engine
