#pragma once
// Layout values of interface rectangles, written component by component: a NaN argument
// keeps that component as it is.
#include "engine/ui/RectTransform.h"

namespace Tumblewick {

class RectTransformExt {
public:
    // With z NaN only the two-dimensional anchored position is written (the depth stays);
    // otherwise the three-dimensional one.
    static void SetAnchoredPosition(engine::RectTransform* rect, float x, float y, float z);
    // The size relative to the anchors.
    static void SetSizeDelta(engine::RectTransform* rect, float width, float height);
};

}  // namespace Tumblewick
