#pragma once
// The rating prompt: a button that opens the game's store page and a close button.
#include "game/core/startup/BaseUI.h"
#include "engine/resources/ComponentRegistry.h"

namespace QuillonFramework {

class PopupRate : public BaseUI {
public:
    TW_COMPONENT_DERIVED(PopupRate, BaseUI)

    static constexpr const char* kRateName = "bt_Rate";
    static constexpr const char* kCloseName = "bt_Close";
    // Analytics events: the prompt was shown, the player pressed rate.
    static constexpr const char* kEventShown = "rate_prompt_shown";
    static constexpr const char* kEventRate = "rate_prompt_rate";

    void OnEnabled() override;
    void RegisterButtons() override;

    // Remembers the rating, skips the app-open ad on the way back, opens the store page. The
    // prompt stays open.
    void OnClickRate();
    void OnClickClose();
};

}  // namespace QuillonFramework
