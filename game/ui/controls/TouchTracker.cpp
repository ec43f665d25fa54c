/*
 * Follows one finger by polling. A routine started on the game root looks up the touch by its id
 * each frame, copies it into the tracker, projects its press and current points through the main
 * camera, then calls the listener. The stored handle lets Stop end the routine, and gone_ keeps a
 * lifted finger from being picked up again until the next start.
 */
#include "game/ui/controls/TouchTracker.h"
#include "game/core/startup/GameMgr.h"
#include "engine/core/Log.h"

namespace Tumblewick {

TouchTracker::TouchTracker(const engine::Touch& t, engine::Camera* main, engine::Camera* other)
    : touch(t), mainCam(main), otherCam(other) {}

TouchTracker::~TouchTracker() { Stop(); }

void TouchTracker::StartTracking() {
    Stop();
    GameMgr* root = GameMgr::instance;
    if (!root) {
        engine::Log::Warning("TouchTracker: there is no game root to track on");
        return;
    }
    // Without this reset, a tracker whose finger was lifted would end at its first refresh when
    // started again.
    gone_ = false;
    corouUpdate = root->StartCoroutine(TrackRoutine(this));
}

void TouchTracker::Stop() {
    if (!corouUpdate) return;
    engine::Routines::Stop(corouUpdate);
    corouUpdate = {};
}

bool TouchTracker::Refresh() {
    if (gone_) return false;
    const engine::Touch* now = engine::Input::FindTouch(touch.fingerId);
    if (!now) {
        // The finger is lifted: a later touch may get its id, and is not this one.
        gone_ = true;
        return false;
    }
    touch = *now;
    // With no main camera the two world positions keep their last values.
    if (engine::Camera* camera = mainCam.Get()) {
        posTouchDown = camera->ScreenToWorld(touch.pressPosition).xy();
        currentWorldPosTouch = camera->ScreenToWorld(touch.position).xy();
    }
    return true;
}

engine::Routine TouchTracker::TrackRoutine(TouchTracker* self) {
    while (self->Refresh()) {
        const engine::TouchPhase phase = self->touch.phase;
        if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
            phase == engine::TouchPhase::Ended)
            if (self->onTouchEvent) self->onTouchEvent(phase);
        co_await engine::NextFrame();
    }
}

}  // namespace Tumblewick
