#pragma once
// Scales its canvas with the screen. With the game's settings (reference 1100 x 600, match
// width) the scale factor is screen width / 1100 and the canvas is 1100 units wide and
// 1100 x height / width tall. matchWidthOrHeight blends towards matching the height
// (1 = height only), on a logarithmic scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace engine {

TW_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class CanvasScaler final : public Component {
public:
    static constexpr float kReferenceWidth = 1100;
    static constexpr float kReferenceHeight = 600;

    const char* TypeName() const override { return "CanvasScaler"; }
    TW_FIELDS(CanvasScaler, scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor)

    // Screen pixels per canvas unit for a screen size.
    float ScaleFor(float screenWidth, float screenHeight) const;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0;
    // The fixed factor in ConstantPixelSize mode.
    float scaleFactor = 1;
};

}  // namespace engine
