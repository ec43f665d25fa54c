#pragma once
// What the advertising flow reaches outside itself. GameMgr wires these when it creates the
// advertising manager and the remote configuration; unset links fall back as noted.
#include <functional>

namespace Tumblewick {

class RemoteConfigMgr;

struct AdsLinks {
    // The on/off switches of the formats and "InterDelay". Null: the built-in switches (every
    // format on) and the remote value read straight from the service.
    RemoteConfigMgr* remoteConfigMgr = nullptr;
    // A full-screen advertisement is about to take the player out of the game (the run
    // variable causeLeaveGame becomes ShowAds).
    std::function<void()> markLeaveForAds;
    // A full-screen advertisement is on screen (the run variable isAdsShowOverlay, which
    // makes the touch loop let go of the finger).
    std::function<void()> markAdsShowOverlay;
    // Runs the action after that many seconds of game time (GameMgr's delayed call). Empty:
    // the advertising flow's own routine runner.
    std::function<void(float seconds, std::function<void()> action)> delayAction;
};

}  // namespace Tumblewick
