/*
 * Gives every network operation a harmless default, so a concrete network overrides only what it
 * supports. The reward and close actions stay in their fields until a later request replaces them.
 */
#include "game/services/AdsNetworkBase.h"
#include <exception>
#include "engine/core/Log.h"

namespace Tumblewick {

void AdsNetworkBase::ShowAppOpen(AdPlacement) {}
void AdsNetworkBase::RequestInterstitial(AdPlacement) {}
void AdsNetworkBase::ShowBanner(AdPlacement) {}
// The previous action is replaced without being run: after two requests in a row only the second
// action is left, and an empty one also overwrites the old.
void AdsNetworkBase::ShowRewarded(AdPlacement, AdAction onReward) { callbackRewardvideoDone = std::move(onReward); }
void AdsNetworkBase::ShowInterstitial(AdPlacement, AdAction onClose) { callbackInterstitialClose = std::move(onClose); }
void AdsNetworkBase::HideBanner(AdPlacement) {}
bool AdsNetworkBase::IsAppOpenReady(AdPlacement) { return false; }
void AdsNetworkBase::InitNetwork() {}
void AdsNetworkBase::RequestRewarded(AdPlacement) {}
bool AdsNetworkBase::IsInterstitialReady(AdPlacement) { return false; }
bool AdsNetworkBase::IsBannerReady(AdPlacement) { return false; }
void AdsNetworkBase::RequestBanner(AdPlacement) {}
bool AdsNetworkBase::IsRewardedReady(AdPlacement) { return false; }

// An empty action is skipped silently. The text in what only names the action in the error line.
void AdsNetworkBase::RunAction(const AdAction& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Ads: the ") + what + " threw: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("Ads: the ") + what + " threw an unknown exception");
    }
}

}  // namespace Tumblewick
