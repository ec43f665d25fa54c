#pragma once
// What a wooden box and a tree share: health worn down by a saw held against it and by fire,
// a fire child shown while it burns, water and freezing that put the fire out, and breaking
// once when the health is gone. Each kind says how it breaks and how hard a saw bites.
//
// Tuning from the item record: para1 the health, para2 the strike that starts to hurt, para3
// the damage that breaks it at once. The saw and burn timers belong to the object, so neither
// ticks once it is switched off, pooled or destroyed.
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IDamageable.h"

namespace Tumblewick {

class BurnableWoodController : public BaseObjectController, public IDamageable {
public:
    static constexpr float kTickPeriod = 0.2f;
    static constexpr float kBurnDamage = 8;

    float currentHealth = 0;
    float maxHealth = 0;
    // The fire effect child.
    engine::Ref<engine::GameObject> fireParticle;
    engine::Tween tweenBurn;
    engine::Tween tweenTakeDamage;
    bool isFiring = false;
    // Broken: it breaks once, whatever else reaches it in the same step.
    bool isBreaked = false;
    float markForceTakeDamage = 0;
    float markForceBreak = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    bool IsFiring() override { return isFiring; }
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void SawExit(engine::GameObject* saw) override;
    void StartBurn() override;
    void StopBurn() override;
    // Freezing puts the fire out.
    void Freeze() override;

    // Health down by amount; at 0 or below it breaks.
    void LoseHealth(float amount);
    virtual void Break() = 0;

protected:
    // Health a saw takes each tick.
    virtual float SawDamage() const = 0;
    void StopTimers();

private:
    void PutOut();
};

}  // namespace Tumblewick
