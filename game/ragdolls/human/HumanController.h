#pragma once
// The component on the root object (the head) of every ragdoll human. It ties the body parts
// into one creature: it finds them when it is created, links them into a graph, keeps the
// constant-force component of each part by part key, works out from the character's data the
// forces that hold the body upright, and keeps the creature's state: health, death, side, the
// held weapon, what it wears, the movement mode, the auto attack and the seat it sits on.
//
// The code is split by topic:
//   HumanController.cpp   creation, life cycle, part look-ups
//   HumanHealth.cpp       health, death, loss of control, revive, erosion, the zombie liquid
//   HumanMovement.cpp     standing and balance, walk, sit, crawl, jump, turning, gravity, drag
//   HumanWeapons.cpp      picking up, holding, aiming and dropping, the auto attack
//   HumanAccessories.cpp  what it wears, seats, side, saved values, mob records
//
// The zombie man and the toilet men derive from this class; the members they use are
// protected or public and the steps they change are virtual.
//
// Every timer and routine of a human is owned by its object, so none runs on a destroyed
// human; everything else it refers to (parts, weapon, accessories, seat) may be gone at any
// time and is tested before each use.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "game/core/data/BodyPartType.h"
#include "game/core/data/MaterialType.h"
#include "game/core/data/ObjectAction.h"
#include "game/core/data/ObjectId.h"
#include "game/core/data/TeamType.h"
#include "game/objects/base/IParasObject.h"
#include "game/ragdolls/IApplyMobData.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/ragdolls/human/HumanNames.h"
#include "game/world/ISaveChildObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace engine {
class ConstantForce2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class SpriteRenderer;
class TargetJoint2D;
class Transform;
}  // namespace engine

namespace Tumblewick {

class BaseBodyPartController;
class IObjectItem;
class IObjectActions;

class HumanController : public engine::Component,
                        public ILiveObject,
                        public IParasObject,
                        public IApplyMobData,
                        public ISaveChildObjects {
public:
    TW_COMPONENT(HumanController, characterType, delayChangeState)

    // --- constants ---
    // The layer the human and everything below it is on while dragged out of the catalogue.
    static constexpr const char* kDragLayerName = "NoTriggerAll";
    // Period of the balance loop, and how far each tick eases a force toward its target.
    static constexpr float kBalancePeriod = 0.02f;
    static constexpr float kBalanceEase = 0.3f;
    // Gravity used by the walk forces (independent of the world's).
    static constexpr float kWalkGravity = 9.81f;
    // Radius of the auto-attack search at creation.
    static constexpr float kDefaultRadiusAttack = 3;
    // Box side of the pick-up searches of the body parts' Active.
    static constexpr float kPickRadius = 1.15f;
    // Deflection above which the joystick walks.
    static constexpr float kJoystickWalkThreshold = 0.2f;
    // Upward speed of a jump, given to every attached part: about a body height and a half at
    // the human's scale.
    static constexpr float kJumpSpeed = 5.5f;
    // Period of the auto-attack search.
    static constexpr float kAutoAttackPeriod = 0.5f;
    // How long after a change of the ground state a parachute may open.
    static constexpr float kParachuteDelay = 0.2f;

    HumanController();
    ~HumanController() override;

    // --- fields, in declared order ---
    // At least one foot touches something.
    bool _isOnGround = false;
    // Game time of the last change of _isOnGround.
    float lastTimeChangeState = 0;
    // The ground-check loop (every delayChangeState seconds).
    engine::Tween tweenCheckOnGround;
    bool isDied = false;
    // The two feet; the ground check stops once either is gone.
    engine::Ref<engine::Transform> trFootFront;
    engine::Ref<engine::Transform> trFootBack;
    // The constant force of each part (fourteen entries); an entry may be gone later.
    std::map<PartKey, engine::Ref<engine::ConstantForce2D>> dictConstantForceParts;
    // Period of the ground check (template).
    float delayChangeState = 0.1f;
    // Every body part, in hierarchy order.
    std::vector<engine::Ref<BaseBodyPartController>> bodyParts;
    float currentHealth = 0;
    float maxHealth = 0;
    // The collision layer the live world gave this human (each human has one of its own).
    int initLayer = 0;
    // Which character this is (template); key into the game data.
    ObjectId characterType = ObjectId::TomatoMan2;
    // The body's material, from the character's item row (para4).
    MaterialType bodyMaterial = MaterialType::None;
    // The balance loop (every 0.02 s).
    engine::Tween tweenUpdateForceHead;
    // Mass of one leg (upper leg + lower leg + foot) from the character's data.
    float massLeg = 0;
    // The running walk or crawl step.
    engine::Tween tweenAnimation;
    // Which leg leads the current walk step.
    bool isWalkLegRight = false;
    // Full-health standing forces by part kind.
    std::map<BodyPartType, float> dictDefaultForceParts;
    // What the balance loop steers toward: Head and Foot only.
    std::map<BodyPartType, float> dictTargetForceParts;
    bool isWalking = false;
    bool isCrawling = false;
    // Phase of the crawl cycle.
    bool isCrawlDown = false;
    // Open contacts of the foot parts (kept by the feet themselves).
    int totalFootCollision = 0;
    bool isHoldWeapon = false;
    // The lower body: centre of the pick-up searches, end of GetRandomPosBody.
    engine::Ref<engine::Transform> trLowerBody;
    engine::Ref<engine::Transform> trHandBackHoldWeapon;
    engine::Ref<engine::Transform> trHandFrontHoldWeapon;
    engine::Ref<engine::Transform> trPointBackHoldWeapon;
    engine::Ref<engine::Transform> trPointFrontHoldWeapon;
    // The joints that hold the weapon in the hands.
    std::vector<engine::Ref<engine::Joint2D>> jointConnectWeapons;
    // The running auto-attack routine.
    engine::RoutineHandle corouAutoAttack;
    engine::Ref<engine::GameObject> holdingWeapon;
    // The pending arm swing (real time).
    engine::Tween tweenAttack;
    TeamType currentTeam = TeamType::None;
    engine::Ref<engine::SpriteRenderer> spriteTeamFlag;
    // The attack-range circle.
    engine::Ref<engine::GameObject> goRangeAttack;
    // A part has broken off (set by the body parts; revive refuses then).
    bool isBreakedPart = false;
    // Radius of the auto-attack search and scale of the range circle.
    float currentRadiusAttack = kDefaultRadiusAttack;
    // Body-part object -> the accessory it wears, in the order they were put on.
    engine::OrderedMap<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>> dictAccessoriesBody;
    // The player's finger holds one of the parts (set by the parts).
    bool isPlayerHolding = false;
    // A worn jetpack is switched on.
    bool isUsingJetpack = false;
    // The parts pulled down as the front and the back foot (a zombie moves them when a leg goes).
    PartKey targetPullDown1{BodyPartType::Foot, true};
    PartKey targetPullDown2{BodyPartType::Foot, false};
    // Death after a loss of control.
    engine::Tween tweenDelayDead;
    bool isLostControll = false;
    // Factor of the walking forces.
    float scaleForceWalk = 1.2f;
    // Phase of the arm swing.
    bool isAddForceBackToHand = false;
    // The joint that points the weapon while aiming.
    engine::Ref<engine::TargetJoint2D> targetJointAim;
    // Fixed to a seat; never cleared.
    bool isConnectedChair = false;

    // --- life cycle (overridable in dispatch order; see also the operations below) ---
    // ResetLife, then the range circle hidden.
    void OnEnabled() override;
    // A held magic weapon is told HumanDrop; then ResetLife.
    void OnDisabled() override;
    // Stops the movement modes (walk, crawl, sit) and returns to standing.
    virtual void CleanAnim();
    // While control is lost, the head's relative force back to zero.
    virtual void ResetLostControlHead();
    // Takes the nearest holdable, unpinned object within a box of side radius around the
    // lower body; then switches a worn jetpack on.
    virtual void PickWeaponNearest(float radius);
    // The build: forces, part table, graph, grips, flag, range circle.
    void OnCreated() override;
    // Stand forces back on and the stand loops restarted after a revive.
    virtual void StartRevive();
    // One walk step of the legs.
    virtual void StepWalk();
    // Turns the whole body (and what it holds) to face right or left.
    virtual void FlipAllPart(bool faceRight);
    // --- IApplyMobData: a mob record's parts onto the body parts ---
    void ApplyMobData(std::shared_ptr<DataMobFile> record) override;
    // Takes the object in the hands (joints by the kind of object).
    virtual void HoldWeapon(engine::Rigidbody2D* weapon);
    // Switches the auto attack on or off.
    virtual void AutoAttack(bool on);
    // --- ILiveObject ---
    void Dead() override;
    void OnStarted() override {}
    virtual void RunAnimSit();
    virtual void RunAnimCrawl();
    virtual void RunAnimWalk();
    void OnDestroyed() override;

    // --- health (HumanHealth.cpp) ---
    float Health() const { return currentHealth; }
    // Writes the health, applies the death threshold of the material and scales the stand targets.
    void SetHealth(float value);
    void Health(float value) { SetHealth(value); }
    bool IsDied() override { return isDied; }
    // No control for that many seconds, then death. A second call while the first runs does nothing.
    void LostControll(float seconds) override;
    void StopRevive();
    void StopErode();
    // Black spots (and blood on flesh parts) on most parts.
    void InjectZombieLiquid();
    // The fraction of maxHealth below which the human dies; none for materials that never die.
    static std::optional<float> DeathThreshold(MaterialType material);
    // Meat, Plastic, Wood and Metal: the materials whose bodies get standing forces.
    static bool IsStandingMaterial(MaterialType material);

    // --- movement (HumanMovement.cpp) ---
    void Jump();
    // The on-screen joystick: turn toward the stick, walk above 0.2 of deflection, stop below.
    void OnJoystickHold(engine::Vec2 direction, float magnitude);
    void TurnOnGravityAllPart();
    void TurnOffGravityAllPart();
    // Drag layer, joints off, bodies kinematic.
    void BeginDrag();
    // Back on initLayer, joints on, bodies dynamic, then limp until the feet touch something.
    void EndDrag() override;
    bool IsOnGround() const { return _isOnGround; }

    // --- weapons (HumanWeapons.cpp) ---
    void DropWeapon();
    bool IsHoldingWeapon() const;
    void StartAimTarget();
    void AimTarget(engine::Vec2 worldPoint);
    void StopAimTarget();
    // The activate button of the control screen: the root part's Active toggled; its new state.
    bool DirectActive();

    // --- accessories, seats, side, saved values (HumanAccessories.cpp) ---
    // Puts the accessory on the part; false when that part already wears one.
    bool ApplyAccessories(engine::GameObject* accessory, engine::GameObject* bodyPart, engine::Vec2 offset);
    // Puts the nearest loose accessory within a box of side radius on a free part of its kind.
    bool PickAccessoryNearest(float radius);
    // Opens or closes a worn parachute by the ground state.
    void CheckActiveParachute();
    void ApplyToChair(engine::Rigidbody2D* seat, engine::Transform* seatPoint, float scale);
    // The human's side: None puts it (and what it holds) back on initLayer, a side moves it to
    // that side's layer and shows the flag.
    void ChangeTeam(TeamType team);
    TeamType GetTeamType() override { return currentTeam; }
    // isHoldWeapon, the held weapon's object name, isDied, the side's name, then the head part's
    // own values (the root object is also the head).
    std::optional<ParasList> GetParasObject() override;
    // The saved texts of GetParasObject; a list that does not read changes nothing. The side
    // may be missing (the side stays as it is).
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& record) override;

    // --- look-ups and others (HumanController.cpp) ---
    // Stores the layer; nothing else changes until the next drag ends.
    void SetInitLayer(int layer) override { initLayer = layer; }
    // A random point on the segment from the root to the lower body (z 0).
    engine::Vec3 GetRandomPosBody() override;
    // The part of the key (the transform of its constant force), or null when there is none.
    engine::Transform* GetPart(PartKey key) const;
    // The constant force of the key, or null when the key is missing or its component is gone.
    engine::ConstantForce2D* GetConstantForce(PartKey key) const;
    // The body part of the key among bodyParts, or null.
    BaseBodyPartController* GetBodyPart(PartKey key) const;
    // Left -1 / right +1 from the root's local x scale.
    float FacingSign() const;
    // The root's local x scale.
    float ScaleX() const;
    // The default and target forces of a kind (0 when missing).
    float DefaultForce(BodyPartType kind) const;
    float TargetForce(BodyPartType kind) const;
    // The default force scaled by the health ratio.
    float ScaledDefault(BodyPartType kind) const;
    // Health / maxHealth clamped to [0, 1] (1 without a maximum).
    float HealthRatio() const;

    // Sets force and relative force to (0, 0) and torque to 0 (null does nothing).
    static void ClearConstantForce(engine::ConstantForce2D* force);

protected:
    // --- life cycle ---
    // On enable and disable: routines stopped, delayed death killed, alive, full health.
    virtual void ResetLife();

    // --- health ---
    virtual void DieAfterLostControl();

    // --- balance and movement ---
    virtual void StartStandLoops();
    virtual void CheckOnGround();
    virtual void SetOnGround(bool on);
    virtual void EaseStandForces();
    virtual void ReleaseStandForces();
    virtual void SwingWalkStep(float v);
    virtual void NextWalkStep();
    virtual void StepCrawl();
    virtual void MoveCrawlStep(float v);
    virtual void NextCrawlStep();
    // Sets the action state on every body part that still exists.
    void SetStatusActionAllParts(ObjectAction action, bool on);
    void KillStandLoops();

    // --- weapons ---
    virtual void StopAttack();
    virtual void AttackMeleeStep();
    virtual void AttackFirearmStep();
    virtual void AttackOtherStep();
    virtual float GetArmMass();
    virtual float GetArmMassWithWeapon();
    void HideRangeAttack();
    void OnWeaponDestroyed(engine::GameObject* weapon);
    virtual engine::Routine AutoAttackRoutine();
    // The jetpack parts of picking up and dropping.
    void StartJetpack();
    void StopJetpack();
    // The constant-force table again as a flat array by part key, read by the loops that run
    // every step. OnCreated fills both; a subclass that edits dictConstantForceParts calls
    // RefreshForceSlots() afterwards.
    void RefreshForceSlots();
    static constexpr size_t kForceSlots = 2 * 9;
    static size_t ForceSlotOf(PartKey key) { return static_cast<size_t>(key.bodyType) * 2 + (key.isFront ? 1 : 0); }
    std::array<engine::Ref<engine::ConstantForce2D>, kForceSlots> forceSlots{};
    // The first worn accessory carrying T, or null.
    template <typename T>
    T* FirstAccessoryWith() const;
    IObjectItem* HeldItem() const;
    IObjectActions* HeldActions() const;
    bool HeldIsMagicWeapon() const;

    // The subscription to the event hub's onHideRangeAttack, and to the held weapon's destroy event.
    engine::EventToken tokenHideRangeAttack;
    engine::EventToken tokenWeaponDestroyed;
};

template <typename T>
T* HumanController::FirstAccessoryWith() const {
    for (const auto& [part, accessory] : dictAccessoriesBody)
        if (engine::GameObject* object = accessory.Get())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace Tumblewick
