/*
 * Ties the human control screen into the game's UI. Creation publishes the screen on the screen
 * manager, button registration wires the back button, and going back despawns the screen before
 * the popup manager shows the gameplay one.
 */
#include "game/ui/controls/UIControllHuman.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/TransformExt.h"

namespace Tumblewick {

void UIControllHuman::OnCreated() {
    // Without a game root or screen manager the registration is skipped, but the base setup still
    // runs.
    if (GameMgr* game = GameMgr::instance; game && game->uiMgr) game->uiMgr->uiControllHuman = this;
    BaseUI::OnCreated();
}

void UIControllHuman::RegisterButtons() {
    BaseUI::RegisterButtons();
    TransformExt::AddButtonListener(transform(), kBackButtonName, [this] { OnClickBack(); });
}

void UIControllHuman::OnClickBack() {
    GameMgr* game = GameMgr::instance;
    ObjectPool::Despawn(gameObject(), false);
    if (game && game->popupMgr) game->popupMgr->ShowUI(UIType::UIGameplay, CanvasType::CanvasGameplay);
}

TW_REGISTER_COMPONENT(UIControllHuman)

}  // namespace Tumblewick
