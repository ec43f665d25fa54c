#pragma once
// The body part of wooden humans: heavy damage from hard blows, ragged wounds, chars grey and
// then black when it burns (and stays, black), eaten by acid and then no longer colliding.
#include <array>
#include <vector>
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"

namespace Tumblewick {

// What the wood, plastic and metal families share: impact and saw rules from one table.
struct HardPartRules {
    float damageImpulse;    // contact damage above this impulse
    float damageFactor;     // damage = impulse x this
    float deathImpulse;     // the human dies above this impulse
    bool lightsFromFire;    // touching a burning object lights the part
    float sawPartDamage;    // saw damage to an unarmoured part
    int sawMinRadius, sawMaxRadius;
    int bleedMinRadius, bleedMaxRadius;  // bleeding radius = count clamped (metal: count / 2)
    bool halfCountRadius;
};

// The steps the three families share, by their rules.
namespace HardParts {
// Foot counting, then damage and death by the impulse thresholds, then fire from a burning object.
void Contact(BaseBodyPartController& part, const HardPartRules& rules, const engine::Collision2D& collision);
// The base step, then the human's health unless armour covers the part.
void TakeDamage(BaseBodyPartController& part, float damage, engine::Vec2 point, DamageType type);
// A tear of the part's own hinge kills the human; then the base steps.
void JointBroken(BaseBodyPartController& part, engine::Joint2D& joint);
void Saw(BaseBodyPartController& part, const HardPartRules& rules, float armorDamage, engine::Vec2 point);
// Records and paints a ragged wound; the radius by the rules.
void Bleed(BaseBodyPartController& part, const HardPartRules& rules, engine::Vec2 point, int count, float scale);
int BleedRadius(const HardPartRules& rules, int count);
// Acid eats the picture, then the collider goes; the human dies after a delay.
void InjectAcid(BaseBodyPartController& part, engine::Vec3 point, float deathDelay);
// Every texel with alpha above 0, columns first.
std::vector<IntPoint> OpaqueTexels(const BaseBodyPartController& part);
}  // namespace HardParts

class BodyPartWood : public BaseBodyPartController {
public:
    TW_COMPONENT_NAME(BodyPartWood)
    static void DescribeFields(engine::FieldBuilder<BodyPartWood>& f) {
        f.TypeName("BodyPartWood");
        f.Inherit<BaseBodyPartController>();
    }

    static constexpr HardPartRules kRules{50, 9, 150, true, 150, 3, 5, 2, 5, false};
    static constexpr float kSawArmorDamage = 30;
    static constexpr float kBurnHealthCost = 10;
    static constexpr float kSpreadBurnDelay = 0.2f;
    static constexpr float kAcidDeathDelay = 0.5f;

    // --- fields, in declared order ---
    static constexpr std::array<engine::Rgba8, 2> colorBurnFrequency{engine::Rgba8{50, 50, 50, 255},
                                                                     engine::Rgba8{0, 0, 0, 255}};
    static constexpr std::array<float, 2> alphaColorBurnLerp{1, 1};
    engine::Ref<engine::GameObject> goFireEffect;
    int currentStageBurn = 0;
    engine::RoutineHandle corouBurn;

    void OnCreated() override;
    void OnContactBegin(const engine::Collision2D& collision) override;
    void OnJointBroken(engine::Joint2D& joint) override;
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;
    void BleedingEffect(engine::Vec2 point, int count, float scale) override;
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void StartBurn(BaseBodyPartController* source) override;
    void StopBurn() override;
    void InjectAcid(engine::Vec3 point) override;
    using BaseBodyPartController::StartBurn;

    engine::Routine CreateBurnRoutine();
    void HideFireEffect();
    void DisableCollider();
};

}  // namespace Tumblewick
