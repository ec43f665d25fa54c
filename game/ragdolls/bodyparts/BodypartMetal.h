#pragma once
// The body part of metal humans: shrugs off light blows, does not burn or freeze, drips oil
// where it is wounded, eaten by acid and then no longer colliding.
#include <vector>
#include "game/ragdolls/bodyparts/BodyPartWood.h"

namespace Tumblewick {

class BodypartMetal : public BaseBodyPartController {
public:
    TW_COMPONENT_NAME(BodypartMetal)
    static void DescribeFields(engine::FieldBuilder<BodypartMetal>& f) {
        f.TypeName("BodypartMetal");
        f.Inherit<BaseBodyPartController>();
    }

    static constexpr HardPartRules kRules{400, 0.5f, 3000, false, 30, 4, 5, 0, 0, true};
    static constexpr float kSawArmorDamage = 30;
    static constexpr float kAcidDeathDelay = 0.5f;
    // One wound in this many drips oil.
    static constexpr int kOilChance = 13;

    std::vector<engine::Ref<engine::GameObject>> poolOils;

    void OnCreated() override;
    void OnContactBegin(const engine::Collision2D& collision) override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;
    void BleedingEffect(engine::Vec2 point, int count, float scale) override;
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void InjectAcid(engine::Vec3 point) override;

    void SpawnOilEffectAtPos(engine::Vec2 point);
    void DisableCollider();
};

}  // namespace Tumblewick
