// The gameplay camera: panned by the finger on empty map inside the map's bounds, or easing
// after a list of objects. Touch positions for the pan go through the fixed camera, so the
// moving main camera does not feed back into the gesture.
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {
namespace {

// Below the lower limit gives the lower limit, else above the upper gives the upper (a map
// smaller than the view gives one of the two).
float ClampPan(float v, float lower, float upper) {
    if (v < lower) return lower;
    if (v > upper) return upper;
    return v;
}

}  // namespace

void GameplayMgr::PanStep(TouchState& s, engine::Vec2 screenPos) {
    if (isCamFollowingObject) return;
    engine::Camera* cam = mainCam.Get();
    engine::Camera* fixed = camStatic.Get();
    if (!cam || !fixed) return;
    const engine::Vec2 p = fixed->ScreenToWorld(screenPos).xy();
    engine::Vec2 target = s.startPosCam - p + s.posTouchDownCamStatic;
    const float size = cam->orthographicSize();
    target.x = ClampPan(target.x, minBoundMap.x + size * screenRatio, maxBoundMap.x - size * screenRatio);
    target.y = ClampPan(target.y, minBoundMap.y + size, maxBoundMap.y - size);
    s.currentPosCam = engine::Vec3{target, kCameraZ};
    engine::Transform* t = cam->transform();
    const engine::Vec3 position = t->position();
    t->SetPosition(position + (s.currentPosCam - position) * kFollowFraction);
}

void GameplayMgr::MakeCameraFollow(std::vector<engine::Ref<engine::GameObject>> targets) {
    if (corouCamFollow) StopCoroutine(corouCamFollow);
    isCamFollowingObject = true;
    corouCamFollow = StartCoroutine(CamFollowRoutine(std::move(targets)));
}

void GameplayMgr::DisableCamFollow() {
    if (corouCamFollow) StopCoroutine(corouCamFollow);
    isCamFollowingObject = false;
}

engine::Routine GameplayMgr::CamFollowRoutine(std::vector<engine::Ref<engine::GameObject>> targets) {
    while (true) {
        // The centre of the objects that still exist; when none is left, following ends.
        engine::Vec2 sum{0, 0};
        int count = 0;
        for (const auto& target : targets) {
            if (engine::GameObject* object = target.Get()) {
                sum += object->transform()->position().xy();
                ++count;
            }
        }
        if (count == 0) {
            DisableCamFollow();
            co_return;
        }
        if (engine::Camera* cam = mainCam.Get()) {
            engine::Transform* t = cam->transform();
            const engine::Vec3 position = t->position();
            const engine::Vec3 target{sum / static_cast<float>(count), kCameraZ};
            t->SetPosition(position + (target - position) * kCamFollowFraction);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Tumblewick
