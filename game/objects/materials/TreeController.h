#pragma once
// A tree. It breaks into the tree break effect under a strike above 500, under damage above
// its break limit, or when its health is gone (weapon damage, a saw, fire); bullets and blasts
// that do not fell it knock leaf clusters off its crown. It burns like a wooden box.
//
// Tuning from the item record: para1 the health, para2 kept (no rule of the tree uses it),
// para3 the damage that fells it at once. The saw and burn timers belong to the tree's
// object, so neither ticks once the tree is switched off, pooled or destroyed.
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IDamageable.h"

namespace Tumblewick {

class TreeController : public BaseObjectController, public IDamageable {
public:
    TW_COMPONENT_NAME(TreeController)
    static void DescribeFields(engine::FieldBuilder<TreeController>& f) {
        f.TypeName("TreeController");
        f.Inherit<BaseObjectController>();
    }

    static constexpr float kTickPeriod = 0.2f;
    static constexpr float kSawDamage = 22;
    static constexpr float kBurnDamage = 8;
    // A strike harder than this fells the tree.
    static constexpr float kBreakImpulse = 500;

    // --- fields, in declared order ---
    engine::Ref<engine::Transform> trContainLeaf;
    float currentHealth = 0;
    float maxHealth = 0;
    engine::Ref<engine::GameObject> fireParticle;
    engine::Tween tweenBurn;
    engine::Tween tweenTakeDamage;
    bool isFiring = false;
    float markForceTakeDamage = 0;
    float markForceBreak = 0;
    // Felled: it breaks once, whatever else reaches it in the same step.
    bool isBreaked = false;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnContactBegin(const engine::Collision2D& collision) override;

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    bool IsFiring() override { return isFiring; }
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void SawExit(engine::GameObject* saw) override;
    void StartBurn() override;
    void StopBurn() override;
    void Freeze() override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

    void LoseHealth(float amount);
    // The break effect in the tree's place and size; the tree leaves the world.
    void Break();
    // Knocks up to n of the shown leaf clusters off, in the container's order.
    void FallLeaves(int n);

private:
    void PutOut();
    void StopTimers();
};

}  // namespace Tumblewick
