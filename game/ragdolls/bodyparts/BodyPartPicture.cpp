#include "game/ragdolls/bodyparts/BaseBodyPartController.h"

namespace Tumblewick {

IntPoint BaseBodyPartController::GetLocalPosInMatrix(engine::Vec2) const { return {}; }
IntPoint BaseBodyPartController::GetWorldPosInMatrix(engine::Vec2) const { return {}; }
engine::Vec2 BaseBodyPartController::GetRandomPosInTexture() const { return {}; }
bool BaseBodyPartController::IsTextureEmpty() const { return true; }
void BaseBodyPartController::ApplyEffectToTexture(engine::Vec2, engine::Rgba8, int, float) {}
void BaseBodyPartController::StartErodeInfection(IntPoint, int, std::function<void()>) {}
void BaseBodyPartController::StartReviveInfection(IntPoint, int) {}
void BaseBodyPartController::StopAllCorouErode() {}
void BaseBodyPartController::StopAllCorouRevive() {}
int BaseBodyPartController::NewSpreadIdentifier(const std::vector<int>&) { return 0; }
engine::Vec2 BaseBodyPartController::WorldToLocal(engine::Vec2 world) const { return world; }
engine::Vec2 BaseBodyPartController::LocalToWorld(engine::Vec2 local) const { return local; }
engine::Routine BaseBodyPartController::ErodeInfectionRoutine(IntPoint, std::function<void()>) { co_return; }
engine::Routine BaseBodyPartController::ReviveInfectionRoutine(IntPoint) { co_return; }

}  // namespace Tumblewick
