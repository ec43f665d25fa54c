#pragma once
// Follows one finger and tells a listener its phase once a frame: began, moved and ended are
// reported, stationary and cancelled are not. The tracking routine runs on the game root, so
// it outlives any screen; every frame it first takes the finger's current touch by its id,
// and once that finger is gone it reports nothing more. Stop ends the tracking.
//
//   TouchTracker tracker(Input::touches()[0], mainCamera, staticCamera);
//   tracker.onTouchEvent = [](TouchPhase phase) { ... };
//   tracker.StartTracking();
//   ...
//   tracker.Stop();
#include <functional>
#include <string>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Tumblewick {

class TouchTracker {
public:
    TouchTracker(const engine::Touch& touch, engine::Camera* mainCam, engine::Camera* otherCam);
    // A tracker going away stops its routine.
    ~TouchTracker();
    TouchTracker(const TouchTracker&) = delete;
    TouchTracker& operator=(const TouchTracker&) = delete;

    // Identifier of the finger as text, for the owner's use.
    std::string fingerID;
    // The tracked touch as last seen.
    engine::Touch touch;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Camera> otherCam;
    // Where the finger went down and where it is now, on the map through the main camera
    // (kept with the touch while it is seen).
    engine::Vec2 posTouchDown{0, 0};
    engine::Vec2 currentWorldPosTouch{0, 0};
    // The running routine, or none.
    engine::RoutineHandle corouUpdate;
    // Told the phase of the touch once a frame while it is tracked. It may call Stop, but must
    // not destroy the tracker.
    std::function<void(engine::TouchPhase)> onTouchEvent;

    // Stops any tracking, then tracks from now on (the first report is at once).
    void StartTracking();
    // Ends the tracking; nothing happens when idle.
    void Stop();
    // Whether the routine still runs (false once stopped, or once the finger is gone).
    bool isTracking() const { return corouUpdate.IsRunning(); }

private:
    static engine::Routine TrackRoutine(TouchTracker* self);
    // Takes the finger's current touch; false once it is gone.
    bool Refresh();
    bool gone_ = false;
};

}  // namespace Tumblewick
