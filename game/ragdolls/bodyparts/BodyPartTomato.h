#pragma once
// The body part of flesh humans. Impacts, blades and bullets become part and human damage;
// the part bleeds (painted wounds, blood effects on the part, splashes in the world), burns
// by charring its picture texel by texel, freezes under an ice overlay with a stiffening
// joint, passes fire (one joint per 0.2 s) and ice (one joint per 0.15 s) on to its
// neighbours, takes the acid, death, zombie and revive syringes, and bleeds at both ends when
// its hinge tears. BodyPartZombie shares all of it and changes a few rules.
#include <array>
#include <memory>
#include <vector>
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {

class BodyPartTomato : public BaseBodyPartController {
public:
    TW_COMPONENT_NAME(BodyPartTomato)
    static void DescribeFields(engine::FieldBuilder<BodyPartTomato>& f) {
        f.TypeName("BodyPartTomato");
        f.Inherit<BaseBodyPartController>();
    }

    // --- tuning ---
    static constexpr float kContactDamageImpulse = 55;
    static constexpr float kContactDeathImpulse = 80;
    static constexpr float kDeathHealthRatio = 0.5f;
    static constexpr float kSawPartDamage = 10000;
    static constexpr float kSawArmorDamage = 10;
    static constexpr int kSawMinRadius = 7, kSawMaxRadius = 9;
    static constexpr float kSpreadBurnDelay = 0.2f;
    static constexpr float kSpreadFreezeDelay = 0.15f;
    static constexpr float kAcidDeathDelay = 0.5f;
    static constexpr float kBurnHealthCost = 10;
    static constexpr float kFreezeFrictionForce = 2000;
    static constexpr float kFreezeFrictionTorque = 800;
    static constexpr engine::Rgba8 kFreezeColor{255, 255, 255, 150};
    static constexpr float kFreezeFadeIn = 0.6f, kFreezeFadeOut = 0.5f;
    static constexpr int kFreezeOverlayScale = 5;
    static constexpr int kMaxBloodEffects = 3;
    static constexpr engine::Rgba8 kWoundColorContact{255, 0, 0, 166};
    static constexpr engine::Rgba8 kWoundColorSaw{255, 0, 0, 30};

    // --- fields, in declared order ---
    engine::Ref<engine::GameObject> goFireEffect;
    std::vector<engine::Ref<engine::GameObject>> poolBloods;
    static constexpr std::array<engine::Rgba8, 4> colorBurnFrequency{
        engine::Rgba8{111, 0, 0, 255}, engine::Rgba8{39, 13, 13, 255}, engine::Rgba8{0, 0, 0, 255},
        engine::Rgba8{0, 0, 0, 0}};
    static constexpr std::array<float, 4> alphaColorBurnLerp{0.6f, 0.7f, 1, 1};
    int currentStageBurn = 0;
    engine::Ref<engine::SpriteRenderer> spriteBone;
    std::shared_ptr<engine::Texture> textureBone;
    engine::Ref<engine::SpriteRenderer> spriteFreeze;
    engine::RoutineHandle corouBurn;
    engine::Ref<engine::FrictionJoint2D> frictionJointFreeze;
    // The freeze overlay's fade.
    engine::Tween tweenFreeze;

    // --- life cycle ---
    void OnCreated() override;
    void OnStarted() override;
    void OnContactBegin(const engine::Collision2D& collision) override;
    void OnJointBroken(engine::Joint2D& joint) override;

    // --- overrides ---
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;
    void BleedingEffect(engine::Vec2 point, int count, float scale) override;
    void SawTrigger(engine::Vec2 point, engine::GameObject* saw) override;
    void StartBurn(BaseBodyPartController* source) override;
    void StopBurn() override;
    void Freeze(BaseBodyPartController* source) override;
    void UnFreeze() override;
    void InjectAcid(engine::Vec3 point) override;
    void InjectDead(engine::Vec3 point) override;
    void InjectZombie(engine::Vec3 point) override;
    void InjectRevive(engine::Vec3 point) override;
    void OnReviveComplete() override;
    void ApplyEffectToTexture(engine::Vec2 point, engine::Rgba8 color, int radius, float strength) override;
    bool IsCanPierce() override;
    using BaseBodyPartController::Freeze;
    using BaseBodyPartController::StartBurn;

    // --- own operations ---
    void SpawnBloodEffectAtPos(engine::Vec2 point);
    void CreateFreezeOverlay();
    void HideFreezeOverlay();
    void ClearFreezeOverlayHoles();
    void HideFireEffect();
    engine::Routine CreateBurnRoutine();

protected:
    // Family rules the zombie changes.
    virtual bool IsZombie() const { return false; }
    // The contact damage of this family.
    virtual void ContactDamage(float impulse, engine::Vec2 point);
    // Whether a torn hinge kills the human (the flesh family: any part but a hand).
    virtual bool KillsOnTear() const { return bodyType != BodyPartType::Hand; }
    virtual void OnPartTorn() {}
    // The burn kills at its start (flesh) or when it has cleared the picture (zombie).
    virtual bool DiesAtBurnStart() const { return true; }
    virtual int DeadWoundRadius() const { return 9; }
    virtual bool InjectDeadKills() const { return true; }
    virtual int SawMinRadius() const { return kSawMinRadius; }
    virtual int SawMaxRadius() const { return kSawMaxRadius; }
    virtual bool BleedsIntoWorld() const { return true; }
    void SetBloodsActive(bool on);
};

}  // namespace Tumblewick
