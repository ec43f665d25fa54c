#include "game/ui/controls/UIControllHuman.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/TransformExt.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/RangeAimWeaponController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"

namespace Tumblewick {

void UIControllHuman::OnCreated() {
    BaseUI::OnCreated();
    if (GameMgr* game = GameMgr::instance; game && game->uiMgr) game->uiMgr->uiControllHuman = this;
}

void UIControllHuman::FindComponents() {
    BaseUI::FindComponents();
    engine::Transform* parent = TransformExt::FindDeep(transform(), kActiveParentName);
    engine::Transform* mark = parent ? parent->FindChild(kActiveName) : nullptr;
    if (!mark) {
        engine::Log::Error("UIControllHuman: the template has no active indicator", gameObject());
        return;
    }
    goActive = engine::Ref<engine::GameObject>(mark->gameObject());
}

void UIControllHuman::RegisterButtons() {
    BaseUI::RegisterButtons();
    TransformExt::AddButtonListener(transform(), kCloseButtonName, [this] { OnClickClose(); });
    TransformExt::AddButtonListener(transform(), kJumpButtonName, [this] { OnClickJump(); });
    TransformExt::AddButtonListener(transform(), kActionButtonName, [this] { OnClickActive(); });
}

void UIControllHuman::OnClickClose() {
    GameMgr* game = GameMgr::instance;
    if (!game) return;
    if (game->popupMgr && !game->popupMgr->ShowUI(UIType::UIGameplay, CanvasType::CanvasGameplay))
        engine::Log::Error("UIControllHuman: the gameplay screen did not open", gameObject());
    if (GameplayMgr* world = game->gameplayMgr.Get()) world->DisableCamFollow();
    ObjectPool::Despawn(gameObject(), false);
}

void UIControllHuman::OnClickJump() {
    if (HumanController* human = RangeAimWeaponController::SelectedHuman()) human->Jump();
}

void UIControllHuman::OnClickActive() {
    HumanController* human = RangeAimWeaponController::SelectedHuman();
    if (!human) return;
    isActive = human->DirectActive();
    if (engine::GameObject* mark = goActive.Get()) mark->SetActive(isActive);
}

TW_REGISTER_COMPONENT(UIControllHuman)

}  // namespace Tumblewick
