#pragma once
// The screen that steers one human ("UI/UIControllHuman" on CanvasGameplay). The Controll
// action opens it in place of the gameplay screen, with the camera following the human; it
// drives GameplayMgr::humanSelected. Under the left thumb the joystick turns the human and
// walks it, under the right thumb the aim pad aims what it holds and uses it; the jump button
// makes it jump, the action button makes it take the nearest accessory or weapon in reach or
// drop what it holds and lights the active indicator when it is active, and the close button
// hands back to the gameplay screen. A closed screen goes back to the pool and the next
// Controll takes the same copy for whichever human is selected then.
#include "game/core/startup/BaseUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tumblewick {

class UIControllHuman : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(UIControllHuman, BaseUI)

    // Names of the objects the screen finds in its template.
    static constexpr const char* kCloseButtonName = "bt_Close";
    // The close button hands back to the gameplay screen.
    static constexpr const char* kBackButtonName = kCloseButtonName;
    static constexpr const char* kJumpButtonName = "bt_Jump";
    static constexpr const char* kActionButtonName = "bt_Action";
    // The active indicator is this child of the action button.
    static constexpr const char* kActiveParentName = kActionButtonName;
    static constexpr const char* kActiveName = "ActiveOn";
    static constexpr const char* kJoystickName = "Joystick";
    static constexpr const char* kAimPadName = "AimPad";

    // Shown while the human is active (after the action button said so).
    engine::Ref<engine::GameObject> goActive;
    // The last state the action button reported.
    bool isActive = false;

    // The base wake, then the screen registers itself with the screen manager.
    void OnCreated() override;
    void FindComponents() override;
    void RegisterButtons() override;

    // Shows the gameplay screen again, stops the camera follow and puts this screen away.
    // The human stays selected.
    void OnClickClose();
    // The selected human jumps (when alive and on the ground).
    void OnClickJump();
    // The selected human's active state toggled; the indicator shows the new state.
    void OnClickActive();
};

}  // namespace Tumblewick
