#pragma once
// The five canvases of the main scene that screens, popups and toasts are shown on, in draw
// order (a later canvas covers an earlier one).
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(CanvasType, CanvasMainHome = 0, CanvasPopupHome = 1, CanvasGameplay = 2, CanvasPopupGameplay = 3,
        CanvasPopupGeneral = 4)

}  // namespace Tumblewick
