/*
 * Replaces NaN arguments with the rectangle's current values, then writes the whole vector back in
 * one call; a null rectangle is ignored.
 */
#include "game/core/utils/RectTransformExt.h"
#include <cmath>

namespace Tumblewick {
namespace {
// The test needs isnan, because NaN compares unequal even to itself.
float Keep(float value, float current) { return std::isnan(value) ? current : value; }
}  // namespace

void RectTransformExt::SetAnchoredPosition(engine::RectTransform* rect, float x, float y, float z) {
    if (!rect) return;
    const engine::Vec3 current = rect->anchoredPosition3D();
    // A given z may still come with NaN for x or y.
    if (std::isnan(z)) {
        rect->SetAnchoredPosition(engine::Vec2{Keep(x, current.x), Keep(y, current.y)});
        return;
    }
    rect->SetAnchoredPosition3D(engine::Vec3{Keep(x, current.x), Keep(y, current.y), z});
}

void RectTransformExt::SetSizeDelta(engine::RectTransform* rect, float width, float height) {
    if (!rect) return;
    const engine::Vec2 current = rect->sizeDelta();
    rect->SetSizeDelta(engine::Vec2{Keep(width, current.x), Keep(height, current.y)});
}

}  // namespace Tumblewick
