#pragma once
// The component on every body part of a ragdoll human (head, three torso parts, arms, hands,
// upper and lower legs, feet). Each part is a body with its own collider and picture, joined
// to its neighbour by the one hinge it owns (UpperBody owns none). Everything that hurts a
// human arrives here: impacts, blades, saws, bullets, fire, ice, acid and the syringes. The
// part passes damage to its armour, its own health and the human, paints wounds into its
// private picture, spreads fire, ice, acid and revival to its neighbours and falls off the
// body when its hinge breaks. Health loosens the hinge (wider limits) and weakens it (lower
// break force and torque), which is how hurt limbs swing wider and tear sooner.
//
// A body part answers the object interfaces like any catalogue object, so the live world, the
// menus and the weapons treat it as one; the player takes hold of a human by one of its parts.
//
// The base has no fire, ice, acid or bleeding of its own: the families fill those in
// (BodyPartTomato, BodyPartZombie, BodyPartWood, BodyPartPlastic, BodypartMetal). The picture
// operations (texel mapping, wounds, the acid and revive floods) are in BodyPartPicture.cpp.
//
// Texel space: integer texels of textureSprite, origin bottom-left; the part's local space
// has 100 texels per unit with pivotMatrixTexture at the local origin.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "game/core/data/BodyPartType.h"
#include "game/core/data/CategoryId.h"
#include "game/ragdolls/clothes/ClothesSlot.h"
#include "game/core/data/MaterialType.h"
#include "game/core/data/ObjectAction.h"
#include "game/core/data/ObjectId.h"
#include "game/core/data/TeamType.h"
#include "game/core/utils/IntPoint.h"
#include "game/objects/base/IDamageable.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/objects/base/IParasObject.h"
#include "game/ragdolls/bodyparts/IBodyPartEffects.h"
#include "game/ragdolls/bodyparts/IHumanPart.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class GameObject;
class Texture;
class Sprite;
class SpriteRenderer;
class Rigidbody2D;
class Collider2D;
class HingeJoint2D;
class FixedJoint2D;
class FrictionJoint2D;
class Joint2D;
struct Collision2D;
}  // namespace engine

namespace Tumblewick {

class HumanController;
class ClothesPartController;
struct DataModPart;

class BaseBodyPartController : public engine::Component,
                               public IDamageable,
                               public IHumanPart,
                               public IBodyPartEffects,
                               public IObjectItem,
                               public IObjectActions,
                               public IParasObject {
public:
    TW_COMPONENT(BaseBodyPartController, bodyType)

    // --- tuning ---
    // Break strengths of the hinge per unit of the character's total mass.
    static constexpr float kHingeBreakForcePerMass = 220;
    static constexpr float kHingeBreakTorquePerMass = 300;
    static constexpr float kSpringBreakForcePerMass = 520;
    static constexpr float kSpringBreakTorquePerMass = 600;
    // A hinge stretched beyond this many times its rest length while paused tears on resume.
    static constexpr float kStretchTearRatio = 1.2f;
    static constexpr float kLinearDrag = 0.3f;
    static constexpr float kAngularDrag = 0.5f;
    static constexpr float kGravityAcceleration = 9.81f;
    // Texels per local unit of the picture space.
    static constexpr float kTexelsPerUnit = 100;
    // Bleeding points kept for saving.
    static constexpr int kMaxBleedingPoints = 5;
    // Resize limits of every part but the head.
    static constexpr float kMinPartScale = 0.5f;
    static constexpr float kMaxPartScale = 3;
    // Mod-editor pictures: the scale range accepted and the colour they are drawn in.
    static constexpr float kMinModScale = 0.15f;
    static constexpr float kMaxModScale = 1.85f;
    static constexpr engine::Rgba8 kModPartColor{233, 233, 233, 255};
    // How far the human looks for something to take on Active.
    static constexpr float kPickRadius = 1.15f;
    // The action states every part starts with, all off, in this order.
    static constexpr ObjectAction kInitialActions[] = {
        ObjectAction::Active,       ObjectAction::AutoAttack, ObjectAction::Freeze, ObjectAction::SetTeam,
        ObjectAction::Record,       ObjectAction::CameraFollow, ObjectAction::Walk, ObjectAction::Sit,
        ObjectAction::Crawl,        ObjectAction::Resize,     ObjectAction::ChangeGravity, ObjectAction::Controll};

    // A pair of hinge limits in degrees.
    struct JointAngleLimits {
        float min = 0, max = 0;
    };
    // One joint point of this part: the neighbour and the matching texel of its picture.
    struct MappingPoint {
        engine::Ref<BaseBodyPartController> part;
        IntPoint point;
    };

    BaseBodyPartController();
    ~BaseBodyPartController() override;

    // --- fields, in declared order ---
    // Kind of part (template); with the human's characterType the key of its data record.
    BodyPartType bodyType = BodyPartType::Head;
    // The part's own hinge to its neighbour; null without one and once broken off.
    engine::Ref<engine::HingeJoint2D> hingeJoint2d;
    engine::Ref<engine::Rigidbody2D> mRigidbody2D;
    // The template's hinge limits (full health) and the widest ones (zero health), degrees.
    float defLowerAngle = 0, defUpperAngle = 0;
    float maxLowerAngle = 0, maxUpperAngle = 0;
    // The part's own health, kept in [-1, maxHealth].
    float currentHealth = 0, maxHealth = 0;
    JointAngleLimits jointAngleLimitsTemp;
    // The working sprite over textureSprite, the template's sprite, and the private picture.
    std::shared_ptr<engine::Sprite> mSprite;
    std::shared_ptr<engine::Sprite> spriteOrigin;
    std::shared_ptr<engine::Texture> textureSprite;
    IntPoint pivotMatrixTexture;
    int texWidth = 0, texHeight = 0;
    // The owning human; set by the human when it is built.
    engine::Ref<HumanController> humanController;
    bool isBurning = false, isFreeze = false;
    // Full-health break force and torque of the part's joint.
    float defHingeJointBreakForce = 0, defHingeJointBreakTorque = 0;
    // Neighbours in the body graph (filled by the human).
    std::vector<engine::Ref<BaseBodyPartController>> partsConnected;
    MaterialType materialType = MaterialType::None;
    ActionStates dictStatusActions;
    // Distance to the body at the other end of the hinge, measured at creation.
    float defDistaneHingeJointConnected = 0;
    engine::Ref<engine::FixedJoint2D> fixedJointPin;
    engine::Ref<engine::GameObject> goHighlight;
    engine::Ref<engine::FrictionJoint2D> frictionJointDefault;
    bool useLimitHingeJoint = false;
    bool isHolding = false;
    // Joint points: entry i of pointsConnectedOtherPart (this part's texel) goes with entry i
    // of mappingPointsConnected (the neighbour and its texel).
    std::vector<MappingPoint> mappingPointsConnected;
    std::vector<IntPoint> pointsConnectedOtherPart;
    // Identifiers of the acid and revive spreads that reached this part.
    std::vector<int> sourceInjectAcids, sourceInjectRevives;
    // The template picture, kept by the flesh and zombie families (revival paints it back).
    std::shared_ptr<engine::Texture> textureOrigin;
    std::vector<engine::RoutineHandle> corouRevives, corouErodes;
    // The clothes piece covering the part, and trousers worn on the lower body.
    engine::Ref<ClothesPartController> armor;
    engine::Ref<ClothesPartController> lowerbodyTrousers;
    engine::Ref<engine::Collider2D> defCollider2D;
    bool isBreaked = false;
    // Local points of the bleeding wounds, kept for saving.
    std::array<engine::Vec2, kMaxBleedingPoints> posTriggerBleedings{};
    int cntPosBleeding = 0;
    engine::Vec3 initScale{1, 1, 1};
    bool isOffGravity = false;
    float cacheGravity = 1, cacheMass = 1;
    // The neighbour a gravity change comes from; set only during that call.
    BaseBodyPartController* sourceChangeGravity = nullptr;

    // The renderer drawing the picture, and the one carrying the part's colour.
    engine::Ref<engine::SpriteRenderer> pictureRenderer;
    engine::Ref<engine::SpriteRenderer> colorRenderer;

    // --- life cycle (families run the base hook first) ---
    void OnCreated() override;
    void OnEnabled() override;
    // Records the joint points (the human has filled partsConnected).
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    // Foot parts count their ground contacts; the families add impact damage.
    void OnContactBegin(const engine::Collision2D& collision) override;
    void OnContactEnd(const engine::Collision2D& collision) override;
    // Only the part's own hinge matters: the part falls off the body.
    void OnJointBroken(engine::Joint2D& joint) override;

    // --- damage and health ---
    // IDamageable: armour with health takes the damage, else the part.
    void TakeDamage(float damage, engine::Vec2 point, DamageType type) override;
    // Clamps to [-1, maxHealth]; the hinge loosens and weakens with the health ratio.
    void SetHealth(float value);
    void SetStartHealth(float value);
    float HealthRatio() const;
    bool IsBreakedPart() const { return isBreaked; }
    HumanController* GetHumanControll() const;
    virtual bool IsParentDied();
    // The human's side (None without a human); setting changes the human's side.
    TeamType HumanTeam() const;
    void HumanTeam(TeamType team);

    // --- IHumanPart ---
    void Register(HumanController* human) override;

    // --- IBodyPartEffects (empty in the base but for the record of the bleeding point) ---
    void BleedingEffect(engine::Vec2 point, int count, float scale) override;
    void StartBurn(BaseBodyPartController*) override {}
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(engine::Vec3) override {}
    void InjectDead(engine::Vec3) override {}
    void InjectZombie(engine::Vec3) override {}
    void InjectRevive(engine::Vec3) override {}

    // --- IObjectItem ---
    void HoldObject() override;
    void DropObject() override;
    // The covering armour's material while it has health, else materialType.
    MaterialType GetMaterialObject() override;
    // Fire and ice from outside the body (a lava pool, a freeze ray) light or freeze the part
    // as from outside: the forms with a source and no source.
    void StartBurn() override final { StartBurn(static_cast<BaseBodyPartController*>(nullptr)); }
    void Freeze() override final { Freeze(static_cast<BaseBodyPartController*>(nullptr)); }
    void UnFreeze() override {}
    void StopBurn() override {}
    void SawTrigger(engine::Vec2, engine::GameObject*) override {}
    void SawExit(engine::GameObject*) override {}
    void HoldActive() override {}
    void StopHoldActive() override {}
    void BeginDrag() override {}
    void EndDrag() override {}
    bool IsFiring() override final { return isBurning; }
    CategoryId GetCategoryItem() override { return CategoryId::Living; }
    float GetCurrentGravity() override final;
    void ShowHighLight(engine::Rgba8 color) override final;
    void HideHighLight() override final;
    bool IsHumanCanHold() override final { return false; }
    // Refused (logged): a human never holds a body part.
    engine::Vec2 GetOffsetHumanHold() override final;
    float GetAngleOffsetHumanHold() override final;
    void HumanPickup(int, HumanController*) override final {}
    void HumanDrop() override final {}
    float GetCurrentRadiusAttack() override;
    float GetWeightObject() override final;
    float GetMassObject() override final;
    void FlipVerticle() override final {}
    bool IsVerticleObject() override final { return false; }
    void ForceSetScale(bool positiveX, bool positiveY) override final;
    ObjectId GetObjectId() override;
    bool IsCanPierce() override { return false; }
    // Gravity off and on for the whole connected body (a walk over the body graph).
    void TurnOffGravityScale() override;
    void TurnOnGravityScale() override;

    // --- IObjectActions ---
    void Active() override;
    void Deactive() override;
    void Pin(bool on) override;
    void ChangeGravity(float scale) override;
    void ShowChangeGravity(bool on) override final;
    void Resize(float factor) override;
    void ShowResize(bool on) override;
    void Flip() override;
    void Clear() override;
    void AutoAttack(bool on) override;
    void CameraFollow(bool on) override;
    // Refused (logged): a part's side is set through HumanTeam.
    void SetTeam(TeamType team) override;
    void RunAnimWalk(bool on) override;
    void RunAnimSit(bool on) override;
    void RunAnimCrawl(bool on) override;
    void ClearAnim() override;
    void AutoAim(bool, float, float) override {}
    bool GetStateAction(ObjectAction action) override;
    const ActionStates& GetStateAllAction() override final { return dictStatusActions; }
    void ChangeRangeAttack(float radius) override;
    void CheckAutoAttack() override;
    void SetStatusAction(ObjectAction action, bool value);

    // --- IParasObject: 15 values (broken, health, frozen, burning, bleeding count, 5 points) ---
    std::optional<ParasList> GetParasObject() override;
    // A list that is too short or holds a bad value is refused whole (logged).
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& record) override;

    // --- body operations ---
    // The human's scene object, or null when the part has no human (any more).
    virtual engine::GameObject* GetParentObject();
    // A clothes piece takes the part, by its slot.
    void ApplyArmor(ClothesPartController* piece, ClothesSlot slot);
    // A custom part from the mod editor: picture, highlight and colliders.
    virtual void ApplyModData(const DataModPart& record);
    engine::Vec2 GetHingeJointAnchor() const;
    engine::Vec2 GetHingeJointConnectAnchor() const;
    bool IsPartTargetConnected(const engine::Rigidbody2D* body) const;
    void FlipHingeJointLimit(bool faceRight);
    // The part's data record mass (1 when the part has none).
    float DataMass() const;
    // The armour is present and has health.
    bool IsArmorCovering() const;
    // The base damage step, then the human loses the damage in health unless the armour covered
    // the part (decided before the hit: a hit that spends the armour is still the armour's).
    // The human that lost it, or null.
    HumanController* TakeDamageToHuman(float damage, engine::Vec2 point, DamageType type);
    // After `delay`, step(next, this) for each joined part but `source` (fire and ice spreading
    // along the joints); nothing if the part is gone by then.
    void SpreadToConnectedLater(float delay, BaseBodyPartController* source,
                                void (*step)(BaseBodyPartController& next, BaseBodyPartController* from));

    // --- picture (BodyPartPicture.cpp) ---
    IntPoint GetLocalPosInMatrix(engine::Vec2 local) const;
    IntPoint GetWorldPosInMatrix(engine::Vec2 world) const;
    engine::Vec2 GetRandomPosInTexture() const;
    bool IsTextureEmpty() const;
    // Paints one wound: a stain (strength below 1) or a ragged hole (1 or more).
    virtual void ApplyEffectToTexture(engine::Vec2 point, engine::Rgba8 color, int radius, float strength);
    void StartErodeInfection(IntPoint seed, int identifier, std::function<void()> done = {});
    void StartReviveInfection(IntPoint seed, int identifier);
    void StopAllCorouErode();
    void StopAllCorouRevive();
    virtual void OnReviveComplete() {}
    // A spread identifier in [0, 999999] that list does not hold yet.
    static int NewSpreadIdentifier(const std::vector<int>& list);
    // The world point's texel-space neighbours test and local point helpers.
    engine::Vec2 WorldToLocal(engine::Vec2 world) const;
    engine::Vec2 LocalToWorld(engine::Vec2 local) const;

    // The acid flood of one spread (also the state a saved human does not keep).
    engine::Routine ErodeInfectionRoutine(IntPoint seed, std::function<void()> callbackErodeDone);
    // The revive flood of one spread.
    engine::Routine ReviveInfectionRoutine(IntPoint seed);

protected:
    // Breaks the part off the body (the base steps of a broken hinge).
    void BreakOff();
    // The family's joint-break handling then the base steps, as if the hinge had broken.
    void RunHingeBroken();
    // Builds goHighlight from the sprite at ppu pixels per unit and hides it.
    void CreateHighlight(const std::shared_ptr<engine::Sprite>& sprite, float ppu);
    void OnResumeGame();
    // Part in water (overlaps the water mask).
    bool IsInWater() const;
    void SetBodyMass(float mass);

private:
    void ReadPicture();
    engine::EventToken tokenPause_, tokenResume_;
};

}  // namespace Tumblewick
