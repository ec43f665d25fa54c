/*
 * Supplies empty defaults for a screen's steps, except that creation runs the preparation steps in
 * order and destruction removes the subscriptions.
 */
#include "game/core/startup/BaseUI.h"
#include "engine/core/GameObject.h"

namespace QuillonFramework {

void BaseUI::OnEnabled() {}
void BaseUI::OnStarted() {}
void BaseUI::UnsubscribeEvents() {}
void BaseUI::SubscribeEvents() {}
void BaseUI::OnDestroyed() { UnsubscribeEvents(); }
void BaseUI::OnDisabled() {}
void BaseUI::MoveUpContent() {}

// The steps are virtual, so a derived screen's versions run here; widgets are looked up before
// RegisterButtons needs them.
void BaseUI::OnCreated() {
    engine::DontDestroyOnLoad(gameObject());
    LoadResources();
    FindComponents();
    RegisterButtons();
    SubscribeEvents();
}

void BaseUI::LoadResources() {}
void BaseUI::FindComponents() {}
void BaseUI::RegisterButtons() {}

TW_REGISTER_COMPONENT(BaseUI)

}  // namespace QuillonFramework
