#pragma once
// The wooden box. It loses health from hard strikes, weapon damage, a saw held against it and
// fire, and falls apart into the planks of its pieces container when the health is gone (or
// at once under a strike above its break limit). It burns: a burning object that touches it
// sets it alight, water and freezing put it out. Piercing blades may stick in it.
//
// Tuning from the item record: para1 the health, para2 the strike that starts to hurt, para3
// the strike that breaks it at once. The saw and burn timers belong to the box's object, so
// neither ticks once the box is switched off, pooled or destroyed.
#include "game/objects/materials/BurnableWoodController.h"

namespace Tumblewick {

class WoodBoxController : public BurnableWoodController {
public:
    TW_COMPONENT_NAME(WoodBoxController)
    static void DescribeFields(engine::FieldBuilder<WoodBoxController>& f) {
        f.TypeName("WoodBoxController");
        f.Inherit<BaseObjectController>();
    }

    static constexpr float kSawDamage = 15;

    // The container of the loose planks (health, fire and the break limits are the shared
    // wooden object's).
    engine::Ref<engine::Transform> trContainBreak;

    void OnCreated() override;
    void OnEnabled() override;
    void OnContactBegin(const engine::Collision2D& collision) override;

    bool IsCanPierce() override { return true; }
    void EndDrag() override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

    // Falls apart (once): the break sound, the planks pushed out as objects of their own.
    void Break() override;

protected:
    float SawDamage() const override { return kSawDamage; }
};

}  // namespace Tumblewick
