#pragma once
// Colour copies with single channels replaced; a value outside the channel's range keeps the
// channel (pass -1 for "keep").
#include "engine/core/Math.h"

namespace Tumblewick {

class ColorUtils {
public:
    // Channels in 0 ... 1 replace; anything else (NaN included) keeps.
    static engine::Color WithChannels(engine::Color color, float r, float g, float b, float a);
    // Channels in 0 ... 255 replace; anything else keeps.
    static engine::Rgba8 WithChannels32(engine::Rgba8 color, int r, int g, int b, int a);
};

}  // namespace Tumblewick
