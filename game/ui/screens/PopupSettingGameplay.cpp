/*
 * Stops time while the pause menu is open and starts it again on either way out. OnEnabled keeps
 * the scale it finds, and OnClickResume puts it back. OnClickHome instead goes through the rating
 * rule, the change to the home scene, a normal time scale and an advertisement, in that order.
 */
#include "game/ui/screens/PopupSettingGameplay.h"
#include <string>
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/services/AdsMgr.h"
#include "game/services/RemoteConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace Tumblewick;

void PopupSettingGameplay::OnEnabled() {
    BaseUI::OnEnabled();
    // Must be read before the scale is set to 0; the other way round 0 would be remembered and
    // resuming would leave the game stopped.
    timeScaleFound = engine::Time::timeScale();
    GameUtils::SetTimeScale(0);
}

void PopupSettingGameplay::RegisterButtons() {
    BaseUI::RegisterButtons();
    auto bind = [this](const char* name, void (PopupSettingGameplay::*handler)()) {
        engine::Transform* t = TransformExt::FindDeep(transform(), name);
        auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::Error(std::string("PopupSettingGameplay: the template has no button \"") + name + "\"", gameObject());
            return;
        }
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(kResumeName, &PopupSettingGameplay::OnClickResume);
    bind(kHomeName, &PopupSettingGameplay::OnClickHome);
}

void PopupSettingGameplay::OnClickResume() {
    GameUtils::SetTimeScale(timeScaleFound);
    ObjectPool::Despawn(gameObject(), false);
}

void PopupSettingGameplay::OnClickHome() {
    GameMgr* game = GameMgr::instance;
    TryShowRate();
    if (game && game->sceneMgr) game->sceneMgr->EnterHome();
    // Uses 1 and not timeScaleFound, which may be 0 or slow motion from the game being left.
    GameUtils::SetTimeScale(1);
    ObjectPool::Despawn(gameObject(), false);
    if (game && game->adsMgr) game->adsMgr->ShowAd(AdNetworkId::Mediation, AdType::Interstitial, AdPlacement::General);
}

bool PopupSettingGameplay::ShouldShowRate() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->generalVariables || !game->remoteConfigMgr) return false;
    const RemoteConfigMgr& remote = *game->remoteConfigMgr;
    const GeneralVariables& flags = *game->generalVariables;
    if (PrefsStore::IsRated()) return false;
    if (flags.isShowRateInSession) return false;
    if (PrefsStore::GetTotalShowRate() >= remote.GetValue<int>(RemoteConfigKey::RateLimit)) return false;
    const float inRun = static_cast<float>(engine::Time::time()) - flags.markTimeEnterGame;
    // The limit itself is not enough: with a limit of 60, a run of 60 seconds is refused and one
    // of 61 goes on to the next test.
    if (!(inRun > remote.GetValue<float>(RemoteConfigKey::TimeplayInSessionShowrate))) return false;
    // The stored total and the current run are added: 500 stored and 101 in this run pass a limit
    // of 600.
    return PrefsStore::GetTotalTimePlay() + inRun > remote.GetValue<float>(RemoteConfigKey::TotalTimeplayShowrate);
}

bool PopupSettingGameplay::TryShowRate() {
    if (!ShouldShowRate()) return false;
    // ShouldShowRate returned true, so the instance and its generalVariables are known to exist;
    // popupMgr was not tested there and is checked below.
    GameMgr* game = GameMgr::instance;
    game->generalVariables->isShowRateInSession = true;
    PrefsStore::SetTotalShowRate(PrefsStore::GetTotalShowRate() + 1);
    if (game->popupMgr) game->popupMgr->ShowUI(UIType::PopupRate, CanvasType::CanvasPopupHome);
    return true;
}

TW_REGISTER_COMPONENT(PopupSettingGameplay)
