#pragma once
// The body part of zombies: the flesh part with its own rules. Lighter contact damage and no
// death from a blow, death only when a head or torso part is drained, no splashes in the
// world, a death syringe that does not kill, a burn that kills only once it has cleared the
// picture, and a torn leg or foot that moves the human's pull-down target. The bone picture
// child is required.
#include "game/ragdolls/bodyparts/BodyPartTomato.h"

namespace Tumblewick {

class BodyPartZombie : public BodyPartTomato {
public:
    TW_COMPONENT_NAME(BodyPartZombie)
    static void DescribeFields(engine::FieldBuilder<BodyPartZombie>& f) {
        f.TypeName("BodyPartZombie");
        f.Inherit<BaseBodyPartController>();
    }

    static constexpr float kZombieDamageImpulse = 80;
    static constexpr float kZombieWoundImpulse = 300;
    static constexpr float kZombieContactFactor = 0.5f;

    void OnCreated() override;
    void OnStarted() override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

protected:
    bool IsZombie() const override { return true; }
    void ContactDamage(float impulse, engine::Vec2 point) override;
    bool KillsOnTear() const override;
    void OnPartTorn() override;
    bool DiesAtBurnStart() const override { return false; }
    int DeadWoundRadius() const override { return 6; }
    bool InjectDeadKills() const override { return false; }
    int SawMinRadius() const override { return 5; }
    int SawMaxRadius() const override { return 7; }
    bool BleedsIntoWorld() const override { return false; }
};

}  // namespace Tumblewick
