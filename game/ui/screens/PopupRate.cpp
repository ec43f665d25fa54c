/*
 * Logs that the rating prompt was shown and carries out its two buttons, which are found by name
 * in the template. Pressing rate stores the answer that PopupSettingGameplay::ShouldShowRate
 * reads, then leaves for the store page; pressing close gives the object back to the pool.
 */
#include "game/ui/screens/PopupRate.h"
#include <string>
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/TrackingUtils.h"
#include "game/core/utils/TransformExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"

namespace QuillonFramework {

using namespace Tumblewick;

void PopupRate::OnEnabled() {
    BaseUI::OnEnabled();
    TrackingUtils::LogEvent(kEventShown);
}

void PopupRate::RegisterButtons() {
    BaseUI::RegisterButtons();
    auto bind = [this](const char* name, void (PopupRate::*handler)()) {
        engine::Transform* t = TransformExt::FindDeep(transform(), name);
        auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        // A missing button is logged and skipped, so the other one still gets its handler.
        if (!button) {
            engine::Log::Error(std::string("PopupRate: the template has no button \"") + name + "\"", gameObject());
            return;
        }
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(kRateName, &PopupRate::OnClickRate);
    bind(kCloseName, &PopupRate::OnClickClose);
}

void PopupRate::OnClickRate() {
    // Set on the press itself, with no word back from the store; from here on the rule refuses the
    // prompt.
    PrefsStore::SetRated(true);
    // The cause is recorded before OpenUrl, so it is already in place when the game loses the
    // screen.
    if (GameMgr::instance && GameMgr::instance->generalVariables)
        GameMgr::instance->generalVariables->causeLeaveGame = LeaveCause::RateGame;
    TrackingUtils::LogEvent(kEventRate);
    engine::PlatformServices::OpenUrl(GameConst::GetRateLink());
}

void PopupRate::OnClickClose() { ObjectPool::Despawn(gameObject(), false); }

TW_REGISTER_COMPONENT(PopupRate)

}  // namespace QuillonFramework
