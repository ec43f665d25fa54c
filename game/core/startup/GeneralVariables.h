#pragma once
// Flags and values of the current run that many parts share: pause and slow motion, the
// chosen map, when the run started, advertising and rating bookkeeping, and why the player
// last left the application. Nothing here is stored between runs.
#include "game/core/startup/LeaveCause.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class GeneralVariables : public BuildOrder {
public:
    explicit GeneralVariables(GameMgr* gameMgr);
    GeneralVariables(const GeneralVariables&) = delete;
    GeneralVariables& operator=(const GeneralVariables&) = delete;

    GameMgr* gameMgr = nullptr;
    bool isPauseGame = false;
    bool isSlowMotion = false;
    // Index of the map the home screen chose (0 = "Maps/map1").
    int mapSelected = 0;
    // A full-screen advertisement is on; the gameplay input ends the touch in progress.
    bool isAdsShowOverlay = false;
    // Game time when the run started (seconds).
    float markTimeEnterGame = 0;
    // The rating popup has been opened in this run.
    bool isShowRateInSession = false;
    LeaveCause causeLeaveGame = LeaveCause::None;
};

}  // namespace Tumblewick
