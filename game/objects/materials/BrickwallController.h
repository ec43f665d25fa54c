#pragma once
// A brick wall (or cube). Hard strikes, weapon damage and a saw wear it down through its
// damage looks; it falls apart into the brick chunks of its pieces container when the health
// is gone or under a strike above its break limit. It does not burn.
//
// The damage looks are template settings: spriteState[i] is shown once the health fraction
// falls below percentHealthChangeState[i], stepping from the last index down to 1, one step
// per health change. Tuning from the item record: para1 the health, para2 the strike that
// breaks it at once, para3 the strike that starts to hurt (three times its size). The saw
// timer belongs to the wall's object.
#include <memory>
#include <vector>
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IDamageable.h"

namespace engine {
class Sprite;
}

namespace Tumblewick {

class BrickwallController : public BaseObjectController, public IDamageable {
public:
    TW_COMPONENT_DERIVED(BrickwallController, BaseObjectController, spriteState, percentHealthChangeState)

    static constexpr float kTickPeriod = 0.2f;
    static constexpr float kSawDamage = 15;
    // A strike above forceImpact costs this many times its size in health.
    static constexpr float kImpactFactor = 3;
    // Each chunk is pushed by a random point of the unit disc times a whole number in [80, 120).
    static constexpr int kPushMin = 80;
    static constexpr int kPushEnd = 120;

    // --- fields, in declared order ---
    std::vector<std::shared_ptr<engine::Sprite>> spriteState;
    std::vector<float> percentHealthChangeState;
    float currentHealth = 0;
    float maxHealth = 0;
    engine::Tween tweenTakeDamage;
    int currentState = 0;
    engine::Ref<engine::Transform> trContainBreak;
    float forceBreak = 0;
    float forceImpact = 0;
    // Broken: it falls apart once, whatever else reaches it in the same step.
    bool isBreaked = false;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnContactBegin(const engine::Collision2D& collision) override;

    MaterialType GetMaterialObject() override { return MaterialType::Concrete; }
    void EndDrag() override;
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void SawExit(engine::GameObject* saw) override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

    // Health becomes h: at most one look step, and a break at 0 or below.
    void ChangeHealth(float h);
    void Break();

private:
    // The template's own look, shown again whenever the wall is enabled.
    std::shared_ptr<engine::Sprite> wholeLook_;
};

}  // namespace Tumblewick
