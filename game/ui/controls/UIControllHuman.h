#pragma once
// The screen that steers one human ("UI/UIControllHuman" on CanvasGameplay), opened by the
// Controll action in place of the gameplay screen. This first form registers itself with the
// screen manager and has a back button that returns to the gameplay screen; the pad and the
// joystick come with the on-screen controls.
#include "game/core/startup/BaseUI.h"

namespace Tumblewick {

class UIControllHuman : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(UIControllHuman, BaseUI)

    static constexpr const char* kBackButtonName = "bt_Back";

    void OnCreated() override;
    void RegisterButtons() override;
    // Puts this screen away and shows the gameplay screen again.
    void OnClickBack();
};

}  // namespace Tumblewick
