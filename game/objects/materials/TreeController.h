#pragma once
// A tree. It breaks into the tree break effect under a strike above 500, under damage above
// its break limit, or when its health is gone (weapon damage, a saw, fire); bullets and blasts
// that do not fell it knock leaf clusters off its crown. It burns like a wooden box.
//
// Tuning from the item record: para1 the health, para2 kept (no rule of the tree uses it),
// para3 the damage that fells it at once. The saw and burn timers belong to the tree's
// object, so neither ticks once the tree is switched off, pooled or destroyed.
#include "game/objects/materials/BurnableWoodController.h"

namespace Tumblewick {

class TreeController : public BurnableWoodController {
public:
    TW_COMPONENT_NAME(TreeController)
    static void DescribeFields(engine::FieldBuilder<TreeController>& f) {
        f.TypeName("TreeController");
        f.Inherit<BaseObjectController>();
    }

    static constexpr float kSawDamage = 22;
    // A strike harder than this fells the tree.
    static constexpr float kBreakImpulse = 500;

    // The container of the leaf clusters (health, fire and the break limits are the shared
    // wooden object's).
    engine::Ref<engine::Transform> trContainLeaf;

    void OnCreated() override;
    void OnContactBegin(const engine::Collision2D& collision) override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

    // The break effect in the tree's place and size; the tree leaves the world.
    void Break() override;
    // Knocks up to n of the shown leaf clusters off, in the container's order.
    void FallLeaves(int n);

protected:
    float SawDamage() const override { return kSawDamage; }
};

}  // namespace Tumblewick
