#pragma once
// Shared helpers of the HumanController source files (not for other code).
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/world/GameplayMgr.h"

namespace Tumblewick::HumanDetail {

inline GameMgr* Game() { return GameMgr::instance; }
inline GameDataMgr* Data() {
    GameMgr* g = Game();
    return g ? g->gameDataMgr.get() : nullptr;
}
inline GameEvents* Events() {
    GameMgr* g = Game();
    return g ? g->gameEvents.get() : nullptr;
}
inline GameplayMgr* World() {
    GameMgr* g = Game();
    return g ? g->gameplayMgr.Get() : nullptr;
}
inline bool IsPaused() {
    GameMgr* g = Game();
    return g && g->generalVariables && g->generalVariables->isPauseGame;
}
// Sums and part records of a character; 0 when the data is missing.
inline float TotalMass(ObjectId id) {
    GameDataMgr* d = Data();
    return d ? d->GetTotalMass(id) : 0;
}
inline float TotalHealth(ObjectId id) {
    GameDataMgr* d = Data();
    return d ? d->GetTotalHealth(id) : 0;
}
inline float PartMassOf(ObjectId id, BodyPartType part) {
    GameDataMgr* d = Data();
    const DataCharacter* rec = d ? d->GetBodyPartData(id, part) : nullptr;
    return rec ? rec->mass : 0;
}

}  // namespace Tumblewick::HumanDetail
