#include "game/ui/gameplay/UIGameplay.h"

namespace Tumblewick {

UIGameplay::UIGameplay() = default;
UIGameplay::~UIGameplay() = default;

void UIGameplay::OnEnabled() { BaseUI::OnEnabled(); }
void UIGameplay::OnStarted() { BaseUI::OnStarted(); }
void UIGameplay::UnsubscribeEvents() { BaseUI::UnsubscribeEvents(); }
void UIGameplay::SubscribeEvents() { BaseUI::SubscribeEvents(); }
void UIGameplay::OnDisabled() { BaseUI::OnDisabled(); }
void UIGameplay::OnCreated() { BaseUI::OnCreated(); }
void UIGameplay::OnFrame() {}
void UIGameplay::LoadResources() { BaseUI::LoadResources(); }
void UIGameplay::FindComponents() { BaseUI::FindComponents(); }
void UIGameplay::RegisterButtons() { BaseUI::RegisterButtons(); }

void UIGameplay::ShowMenuItem(bool show) { isShowingItemMenu = show; }
void UIGameplay::ForceShowMenuItem() {}
void UIGameplay::ShowToast(const std::string&) {}
void UIGameplay::ResetScreen() {}
void UIGameplay::ClearEverything() {}
void UIGameplay::OnClickShowHideAll() {}
void UIGameplay::OnClickPauseResume() {}
void UIGameplay::OnClickSlowMotion() {}
void UIGameplay::OnClickFlip() {}
void UIGameplay::OnClickDelete() {}
void UIGameplay::OnClickUndo() {}
void UIGameplay::OnClickHelp() {}
void UIGameplay::OnClickSettings() {}
void UIGameplay::LinkWorld() {}
void UIGameplay::UnlinkWorld() {}

TW_REGISTER_COMPONENT(UIGameplay)

}  // namespace Tumblewick
