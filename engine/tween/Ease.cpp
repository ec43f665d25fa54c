#include "engine/tween/Ease.h"
#include "engine/core/Math.h"
#include <cmath>

namespace engine {

float ApplyEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) * 0.5f;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace engine
