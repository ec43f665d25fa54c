/*
 * Builds a new colour from an existing one, passing each channel through the Pick overload for its
 * type.
 */
#include "game/core/utils/ColorUtils.h"
#include <cstdint>

namespace Tumblewick {
namespace {

// NaN fails both comparisons and so keeps the current value.
float Pick(float current, float value) { return value >= 0.0f && value <= 1.0f ? value : current; }
// Checked as an int before narrowing, so 256 keeps the channel instead of wrapping to 0.
uint8_t Pick(uint8_t current, int value) { return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : current; }

}  // namespace

engine::Color ColorUtils::WithChannels(engine::Color color, float r, float g, float b, float a) {
    return {Pick(color.r, r), Pick(color.g, g), Pick(color.b, b), Pick(color.a, a)};
}

engine::Rgba8 ColorUtils::WithChannels32(engine::Rgba8 color, int r, int g, int b, int a) {
    return {Pick(color.r, r), Pick(color.g, g), Pick(color.b, b), Pick(color.a, a)};
}

}  // namespace Tumblewick
