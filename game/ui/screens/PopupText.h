#pragma once
// A toast: a short line of text the popup manager shows for a few seconds over a canvas and
// takes back itself.
#include <string>
#include "game/core/startup/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace QuillonFramework {

class PopupText : public BaseUI {
public:
    TW_COMPONENT_DERIVED(PopupText, BaseUI)

    // Name of the label below the toast.
    static constexpr const char* kContentName = "txt_content";

    engine::Ref<engine::Text> txt_content;

    void FindComponents() override;
    void SetContent(const std::string& content);
    // Returns the toast to the pool (the popup manager normally does this itself).
    void Despawn();
};

}  // namespace QuillonFramework
