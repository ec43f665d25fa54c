#pragma once
// A pane of glass. It answers Metal (hits use the metal effects), has no health, and shatters
// into the glass break effect, scaled to cover the pane however it was resized or mirrored:
// when a body strikes it with an impulse above 110, or when a bullet or a blast reaches it.
// Blades (touch damage) never break it. It shatters once: a second strike in the same step,
// or a blast after a bullet, finds it gone.
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IDamageable.h"

namespace Tumblewick {

class GlassObjectController : public BaseObjectController, public IDamageable {
public:
    TW_COMPONENT_NAME(GlassObjectController)
    static void DescribeFields(engine::FieldBuilder<GlassObjectController>& f) {
        f.TypeName("GlassObjectController");
        f.Inherit<BaseObjectController>();
    }

    // A strike harder than this (the impulse's magnitude) shatters the pane.
    static constexpr float kShatterImpulse = 110;

    // Shattered (and gone from the world).
    bool isBreaked = false;

    void OnEnabled() override;
    void OnContactBegin(const engine::Collision2D& collision) override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;

    // The break effect in the pane's place and size; the pane leaves the world.
    void Shatter();
};

}  // namespace Tumblewick
