#pragma once
// Direct references to the main screens, so gameplay code can reach a screen without going
// through the popup manager. Each screen writes itself here when its copy is created; a
// field stays empty until that screen has been shown once.
#include "engine/core/Ref.h"
#include "game/core/startup/BuildOrder.h"

namespace QuillonFramework {
class PopupUnlockItem;
}

namespace Tumblewick {

class GameMgr;
class UIGameplay;
class UITutorial;
class UIControllHuman;
class UIModEditor;

class UIMgr : public BuildOrder {
public:
    explicit UIMgr(GameMgr* gameMgr);
    UIMgr(const UIMgr&) = delete;
    UIMgr& operator=(const UIMgr&) = delete;

    GameMgr* gameMgr = nullptr;
    engine::Ref<UIGameplay> uiGameplay;
    engine::Ref<UITutorial> uiTutorial;
    engine::Ref<QuillonFramework::PopupUnlockItem> popupUnlockItem;
    engine::Ref<UIControllHuman> uiControllHuman;
    engine::Ref<UIModEditor> uiModEditor;
};

}  // namespace Tumblewick
