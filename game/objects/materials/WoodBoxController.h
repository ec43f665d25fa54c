#pragma once
// The wooden box. It loses health from hard strikes, weapon damage, a saw held against it and
// fire, and falls apart into the planks of its pieces container when the health is gone (or
// at once under a strike above its break limit). It burns: a burning object that touches it
// sets it alight, water and freezing put it out. Piercing blades may stick in it.
//
// Tuning from the item record: para1 the health, para2 the strike that starts to hurt, para3
// the strike that breaks it at once. The saw and burn timers belong to the box's object, so
// neither ticks once the box is switched off, pooled or destroyed.
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IDamageable.h"

namespace Tumblewick {

class WoodBoxController : public BaseObjectController, public IDamageable {
public:
    TW_COMPONENT_NAME(WoodBoxController)
    static void DescribeFields(engine::FieldBuilder<WoodBoxController>& f) {
        f.TypeName("WoodBoxController");
        f.Inherit<BaseObjectController>();
    }

    static constexpr float kTickPeriod = 0.2f;
    static constexpr float kSawDamage = 15;
    static constexpr float kBurnDamage = 8;

    // --- fields, in declared order ---
    float currentHealth = 0;
    float maxHealth = 0;
    // The fire effect child.
    engine::Ref<engine::GameObject> fireParticle;
    engine::Tween tweenBurn;
    engine::Tween tweenTakeDamage;
    bool isFiring = false;
    // The container of the loose planks.
    engine::Ref<engine::Transform> trContainBreak;
    // Broken: it falls apart once, whatever else reaches it in the same step.
    bool isBreaked = false;
    float markForceTakeDamage = 0;
    float markForceBreak = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnContactBegin(const engine::Collision2D& collision) override;

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    bool IsCanPierce() override { return true; }
    bool IsFiring() override { return isFiring; }
    void EndDrag() override;
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void SawExit(engine::GameObject* saw) override;
    void StartBurn() override;
    void StopBurn() override;
    // Freezing puts the fire out.
    void Freeze() override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

    // Health down by amount; at 0 or below it breaks.
    void LoseHealth(float amount);
    // Falls apart (once): the break sound, the planks pushed out as objects of their own.
    void Break();

private:
    void PutOut();
    void StopTimers();
};

}  // namespace Tumblewick
