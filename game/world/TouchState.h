#pragma once
// The touch record of one gameplay input routine: what the finger went down on and where,
// filled by the finger-down step and read and updated by GameplayMgr's move and up handlers.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"

namespace Tumblewick {

struct TouchState {
    // The selectable object under the finger when it went down; empty when there was none.
    engine::RaycastHit2D hitResult;
    // True until the finger has moved more than MaxDeltaDistanceTouchClick from startTouchDown.
    bool isTouchNoMove = true;
    // When the finger went down, in seconds of the unscaled clock (engine::Time::unscaledTime):
    // the tap and long-press windows keep their length while paused or in slow motion.
    float timeTouchDown = 0;
    // While a connecting tool is drawn: the selectable object under the finger now.
    engine::RaycastHit2D hitTargetConnect;
    // The finger's current world position (main camera).
    engine::Vec2 worldTouchPos;
    // The finger's world position when it went down (main camera).
    engine::Vec2 startTouchDown;
    // The new item being dragged out of the catalogue menu.
    engine::Ref<engine::GameObject> objectDrag;
    // The camera target while panning.
    engine::Vec3 currentPosCam;
    // The main camera's position when the finger went down.
    engine::Vec2 startPosCam;
    // The finger's world position through the fixed camera when it went down.
    engine::Vec2 posTouchDownCamStatic;
};

}  // namespace Tumblewick
