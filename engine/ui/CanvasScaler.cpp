/*
 * Computes a canvas scale factor from the screen size, falling back to 1 when the sizes or the
 * fixed factor are unusable.
 */
#include "engine/ui/CanvasScaler.h"
#include <cmath>
#include "engine/resources/ComponentRegistry.h"

namespace engine {

TW_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screenWidth > 0) || !(screenHeight > 0))
        return 1.0f;
    float m = matchWidthOrHeight;
    if (!std::isfinite(m)) m = 0;
    m = m < 0 ? 0 : (m > 1 ? 1 : m);
    if (m == 0) return screenWidth / referenceResolution.x;
    if (m == 1) return screenHeight / referenceResolution.y;
    // Blending logarithms gives a geometric mean: with a width ratio of 4, a height ratio of 1 and
    // m = 0.5, the result is 2, not 2.5.
    float lw = std::log2(screenWidth / referenceResolution.x);
    float lh = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
