#pragma once
// The UI toolkit: canvases, rectangles, widgets, layouts and pointer events, plus the
// on-screen parts of the ad and file-picker stand-ins. The module runs the pointer events in
// the UI events phase (before pending starts and physics), fits canvases and runs the layouts
// and scroll views in the late-update phase, and draws the canvases in an overlay pass after
// the world.
#include <memory>
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

std::unique_ptr<EngineModule> CreateUiModule();

}  // namespace engine
