/*
 * Offers the unlock for a rewarded video and passes the stored callback to the ads manager when
 * the player agrees to watch. OnCreated publishes the popup in UIMgr and finds its text, so it has
 * to run before an opener can reach the popup there and call SetCallbackRewardDone. That call
 * keeps the callback and writes the offer; the watch button later hands the same callback on.
 * Closing returns the object to the pool and leaves the callback in its field until the next
 * SetCallbackRewardDone replaces it.
 */
#include "game/ui/screens/PopupUnlockItem.h"
#include <cmath>
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/utils/TransformExt.h"
#include "game/services/AdsMgr.h"
#include "game/services/RemoteConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace QuillonFramework {

using namespace Tumblewick;

void PopupUnlockItem::OnEnabled() { BaseUI::OnEnabled(); }
void PopupUnlockItem::OnDisabled() { BaseUI::OnDisabled(); }

void PopupUnlockItem::OnCreated() {
    BaseUI::OnCreated();
    if (GameMgr::instance && GameMgr::instance->uiMgr) GameMgr::instance->uiMgr->popupUnlockItem = this;
    engine::Transform* t = TransformExt::FindDeep(transform(), kContentName);
    // Stays null when the object or its Text is missing; SetCallbackRewardDone then still keeps
    // the callback and leaves the text alone.
    txtContent = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!txtContent) engine::Log::Error(std::string("PopupUnlockItem: the template has no text \"") + kContentName + "\"", gameObject());
}

void PopupUnlockItem::RegisterButtons() {
    BaseUI::RegisterButtons();
    auto bind = [this](const char* name, void (PopupUnlockItem::*handler)()) {
        engine::Transform* t = TransformExt::FindDeep(transform(), name);
        auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        // A missing button is logged and skipped, so the other one is still wired.
        if (!button) {
            engine::Log::Error(std::string("PopupUnlockItem: the template has no button \"") + name + "\"", gameObject());
            return;
        }
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(kCloseName, &PopupUnlockItem::OnClickClose);
    bind(kWatchAdName, &PopupUnlockItem::OnClickWatchAd);
}

std::string PopupUnlockItem::ScopeWord(UnlockScope scope) {
    switch (scope) {
        case UnlockScope::single: return kWordSingle;
        case UnlockScope::group: return kWordGroup;
        case UnlockScope::all: return kWordAll;
    }
    // Reached by a value that no case names; the offer then ends without its scope word.
    return {};
}

std::string PopupUnlockItem::ContentText(UnlockScope scope, double unlockDuration) {
    const std::string word = ScopeWord(scope);
    // The negated comparison also sends NaN, like zero and negative values, to the untimed
    // wording.
    if (!(unlockDuration > 0)) return kPrefixForever + word;
    // Whole seconds, halves to the even number.
    const long seconds = std::lrint(static_cast<float>(unlockDuration));
    std::string text = kFormatTimed;
    // For the group scope and 30.0 the text becomes "Watch a short video to unlock every item of
    // its group for 30 seconds". Both placeholders must stay in kFormatTimed, because replace
    // throws when find has not found its mark.
    text.replace(text.find("{0}"), 3, word);
    text.replace(text.find("{1}"), 3, std::to_string(seconds));
    return text;
}

void PopupUnlockItem::SetCallbackRewardDone(UnlockScope scope, std::function<void()> callback) {
    callBackRewardDone = std::move(callback);
    GameMgr* game = GameMgr::instance;
    // Without the root or the remote configuration the duration is -1, which ContentText words as
    // an unlock without a time limit.
    const double duration =
        game && game->remoteConfigMgr ? game->remoteConfigMgr->GetValue<double>(RemoteConfigKey::UnlockDuration) : -1;
    if (txtContent) txtContent->SetText(ContentText(scope, duration));
}

void PopupUnlockItem::OnClickWatchAd() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->adsMgr) return;
    // Asked before the popup is put away, so that without an ad the offer stays open for another
    // try.
    if (game->adsMgr->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General)) {
        ObjectPool::Despawn(gameObject(), false);
        game->adsMgr->ShowAd(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General, callBackRewardDone);
        return;
    }
    if (game->popupMgr) game->popupMgr->ShowPopupText(kToastNoAd, CanvasType::CanvasPopupGeneral);
}

void PopupUnlockItem::OnClickClose() { ObjectPool::Despawn(gameObject(), false); }

TW_REGISTER_COMPONENT(PopupUnlockItem)

}  // namespace QuillonFramework
