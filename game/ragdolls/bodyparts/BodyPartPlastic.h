#pragma once
// The body part of plastic humans: heavy damage from hard blows, ragged wounds, and it melts
// away texel by texel while it burns (the melt stops when the fire is put out; a part whose
// last texel has melted is switched off). Acid does nothing to plastic.
#include "game/ragdolls/bodyparts/BodyPartWood.h"

namespace Tumblewick {

class BodyPartPlastic : public BaseBodyPartController {
public:
    TW_COMPONENT_NAME(BodyPartPlastic)
    static void DescribeFields(engine::FieldBuilder<BodyPartPlastic>& f) {
        f.TypeName("BodyPartPlastic");
        f.Inherit<BaseBodyPartController>();
    }

    static constexpr HardPartRules kRules{50, 9, 150, true, 150, 6, 8, 1, 4, false};
    static constexpr float kSawArmorDamage = 30;
    static constexpr float kBurnHealthCost = 10;
    static constexpr float kMeltHealthCost = 2;
    static constexpr float kSpreadBurnDelay = 0.2f;
    static constexpr float kMeltMinWait = 0.2f, kMeltMaxWait = 0.35f;

    engine::Ref<engine::GameObject> goFireEffect;
    engine::Ref<engine::GameObject> goPlasticSmeltEffect;
    // The running melt (kept so that putting the fire out stops it).
    engine::RoutineHandle corouBurn;

    void OnCreated() override;
    void OnContactBegin(const engine::Collision2D& collision) override;
    void OnJointBroken(engine::Joint2D& joint) override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;
    void BleedingEffect(engine::Vec2 point, int count, float scale) override;
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void StartBurn(BaseBodyPartController* source) override;
    void StopBurn() override;
    using BaseBodyPartController::StartBurn;

    // The melt routine.
    engine::Routine CreateBurnRoutine();
};

}  // namespace Tumblewick
