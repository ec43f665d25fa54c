#pragma once
// The offer to unlock a locked catalogue item, its group or every locked item by watching a
// rewarded advertisement. The opener shows the popup, then hands it the scope and what to do
// when the reward is granted:
//
//   popupMgr->ShowUI(UIType::PopupUnlockItem, CanvasType::CanvasPopupGameplay);
//   uiMgr->popupUnlockItem->SetCallbackRewardDone(UnlockScope::group, [=] { unlock(); });
#include <functional>
#include <string>
#include "game/core/data/UnlockMode.h"
#include "game/core/startup/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Tumblewick {
// What one rewarded advertisement unlocks; "UnlockMode" names one value.
using UnlockScope = UnlockMode;
}  // namespace Tumblewick

namespace QuillonFramework {

class PopupUnlockItem : public BaseUI {
public:
    TW_COMPONENT_DERIVED(PopupUnlockItem, BaseUI)

    static constexpr const char* kContentName = "txt_Content";
    static constexpr const char* kCloseName = "bt_Close";
    static constexpr const char* kWatchAdName = "bt_WatchAd";
    // The offer's text: with a limited unlock, the scope word and whole seconds; otherwise
    // the prefix followed by the scope word.
    static constexpr const char* kFormatTimed = "Watch a short video to unlock {0} for {1} seconds";
    static constexpr const char* kPrefixForever = "Watch a short video to unlock ";
    static constexpr const char* kWordSingle = "this item";
    static constexpr const char* kWordGroup = "every item of its group";
    static constexpr const char* kWordAll = "every locked item";
    static constexpr const char* kToastNoAd = "No video is available right now. Try again in a moment";

    std::function<void()> callBackRewardDone;
    engine::Ref<engine::Text> txtContent;

    void OnEnabled() override;
    void OnDisabled() override;
    // Wakes as every screen does, registers itself as UIMgr::popupUnlockItem and finds its text.
    void OnCreated() override;
    void RegisterButtons() override;

    void SetCallbackRewardDone(Tumblewick::UnlockScope scope, std::function<void()> callback);
    // With a rewarded ad ready: the popup goes and the ad shows, granting the callback; without
    // one, a toast and the popup stays.
    void OnClickWatchAd();
    // Nothing is unlocked.
    void OnClickClose();

    // The offer's text for a scope and the "UnlockDuration" value.
    static std::string ContentText(Tumblewick::UnlockScope scope, double unlockDuration);
    static std::string ScopeWord(Tumblewick::UnlockScope scope);
};

}  // namespace QuillonFramework
