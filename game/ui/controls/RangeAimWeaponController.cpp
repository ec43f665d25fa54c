#include "game/ui/controls/RangeAimWeaponController.h"
#include "game/core/startup/GameMgr.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Tumblewick {

HumanController* RangeAimWeaponController::SelectedHuman() {
    GameMgr* game = GameMgr::instance;
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    HumanController* human = world ? world->humanSelected.Get() : nullptr;
    if (!human || human->gameObject()->IsDestroying()) return nullptr;
    return human;
}

bool RangeAimWeaponController::ScreenToWorld(engine::Vec2 screen, engine::Vec2& world) {
    GameMgr* game = GameMgr::instance;
    engine::Camera* camera = game ? game->mainCamera.Get() : nullptr;
    if (!camera) return false;
    world = camera->ScreenToWorld(screen).xy();
    return true;
}

void RangeAimWeaponController::OnPointerDown(engine::PointerEventData& e) {
    // A second finger takes the pad over: one timer, following the newest finger.
    tweenAim.Kill(false);
    pointerId_ = e.pointerId;
    if (HumanController* human = SelectedHuman()) human->StartAimTarget();
    StartHold();
}

// A release while idle (the other finger of a pad taken over) changes nothing.
void RangeAimWeaponController::OnPointerUp(engine::PointerEventData&) {
    if (held_) EndHold();
}

void RangeAimWeaponController::OnDisabled() {
    if (held_) EndHold();
}

void RangeAimWeaponController::StartHold() {
    held_ = true;
    // The period has no meaning of its own: the timer loops until the release and its tick
    // runs every frame, on game time.
    tweenAim = engine::Tweens::Timer(kHoldPeriod, [] {}, gameObject(), -1)
                   .SetUpdate(engine::TweenUpdate::Frame)
                   .OnUpdate([this] { TickAim(); });
}

void RangeAimWeaponController::EndHold() {
    tweenAim.Kill(false);
    tweenAim = {};
    held_ = false;
    if (HumanController* human = SelectedHuman()) human->StopAimTarget();
}

void RangeAimWeaponController::TickAim() {
    HumanController* human = SelectedHuman();
    if (!human) return;
    // The finger that pressed the pad, wherever it is now; the mouse once no touch has its id.
    const engine::Touch* touch = engine::Input::FindTouch(pointerId_);
    const engine::Vec2 screen = touch ? touch->position : engine::Input::mousePosition();
    engine::Vec2 world;
    if (ScreenToWorld(screen, world)) human->AimTarget(world);
}

void RangeAimWeaponController::AimAtDrag(engine::PointerEventData& e) {
    HumanController* human = SelectedHuman();
    if (!human) return;
    engine::Vec2 world;
    if (ScreenToWorld(e.hitPosition, world)) human->AimTarget(world);
}

TW_REGISTER_COMPONENT(RangeAimWeaponController)

}  // namespace Tumblewick
