#pragma once
// The component every spawnable catalogue object carries (weapons, explosives, tools,
// vehicles, turrets, machines, creatures, building materials). It gives the object its
// catalogue identity, its action states, the physics operations of the action menu (pin,
// gravity, resize, flip, auto-aim), the selection highlight, the hooks for being held by the
// finger, dragged out of the catalogue, taken by a human, burnt, frozen and cut by a saw, the
// extra save values of a map and the destroy event.
//
// Creation (OnCreated, which every subclass runs first in its own): the glow sprites get the
// bloom-off colour, the eight action states are added (all off), the mass and damage are taken
// from the item's record (the mass is put on the body), the layer and the body are kept, the
// highlight is built and hidden, and the scale is kept. Clear returns the object to these.
//
// Template names the object looks up:
//   - "Highlight": the highlight child made at creation (sorting layer "Highlight", order 50);
//   - "MainSprite": the child whose sprite the highlight copies when the object has no
//     sprite of its own;
//   - "Grip" and "GripAngle": where a human's hand takes the object and its angle;
//   - tag "Bloom": glowing sprites.
// While dragged out of the catalogue an object sits on "NoTriggerAll", which meets nothing.
//
// Every timer and routine of an object is owned by its object, so none outlives it or ticks
// while it is inactive; the auto-aim timer starts again when an aiming object is enabled.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/data/MaterialType.h"
#include "game/core/data/ObjectAction.h"
#include "game/core/data/ObjectId.h"
#include "game/core/data/TeamType.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/objects/base/IParasObject.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
class Rigidbody2D;
class FixedJoint2D;
class DistanceJoint2D;
class SpriteRenderer;
}  // namespace engine

namespace Tumblewick {

class HumanController;

// Called with the scene object of an object that is being destroyed.
using ObjectDestroyedHandler = std::function<void(engine::GameObject*)>;

class BaseObjectController : public engine::Component, public IObjectItem, public IObjectActions, public IParasObject {
public:
    TW_COMPONENT(BaseObjectController, objectID)

    // --- names looked up in templates ---
    static constexpr const char* kHighlightName = "Highlight";
    static constexpr const char* kHighlightSortingLayer = "Highlight";
    static constexpr int kHighlightSortingOrder = 50;
    static constexpr const char* kMainSpriteName = "MainSprite";
    static constexpr const char* kGripName = "Grip";
    static constexpr const char* kGripAngleName = "GripAngle";
    // The collision layer of an item being dragged out of the catalogue; it meets nothing.
    static constexpr const char* kDragLayerName = "NoTriggerAll";

    // --- auto-aim ---
    // Period of the target search; the turn runs every frame in between.
    static constexpr float kAimPeriod = 0.3f;
    // Each frame the object turns this part of the way toward its aim.
    static constexpr float kAimTurnFactor = 0.1f;
    // What the action menu passes when it switches auto-aim on.
    static constexpr float kMenuAimRange = 6;
    static constexpr float kMenuAimOffset = 0;
    // Weight = mass x gravity scale x this.
    static constexpr float kGravityAcceleration = 9.81f;

    // The action states every object starts with, all off, in this order.
    static constexpr ObjectAction kInitialActions[] = {ObjectAction::Active,       ObjectAction::Freeze,
                                                       ObjectAction::Record,       ObjectAction::CameraFollow,
                                                       ObjectAction::Resize,       ObjectAction::ChangeGravity,
                                                       ObjectAction::AutoAim,      ObjectAction::QuickHoldWeapon};

    // The state of one auto-aim run.
    struct AutoAimClosure {
        // The current target, or none.
        engine::Ref<engine::Transform> targetAim;
        engine::Ref<BaseObjectController> owner;
        float rangeAttack = 0;
        // Degrees from the world right to the last aimed point.
        float targetAngle = 0;
        // Degrees added to the aim; 180 more for a mirrored object.
        float offsetAngle = 0;
    };

    BaseObjectController();
    ~BaseObjectController() override;

    // --- fields, in declared order ---
    // The player's finger holds the object (between HoldObject and DropObject).
    bool isHolding = false;
    // Which catalogue item this is (template setting).
    ObjectId objectID = ObjectId::None;
    // The item record's damage, taken at creation.
    float damage = 0;
    // The collision layer at creation; restored after a drag.
    int initLayer = 0;
    // The action states, in the order they were added.
    ActionStates dictStatusActions;
    // The object's own body, taken at creation.
    engine::Ref<engine::Rigidbody2D> mRigidbody2D;
    // The pin joint while pinned.
    engine::Ref<engine::FixedJoint2D> fixedJointPin;
    // The selection highlight child.
    engine::Ref<engine::GameObject> goHighlight;
    // Holds the object in its place while auto-aim turns it.
    engine::Ref<engine::DistanceJoint2D> jointAutoAim;
    // The auto-aim timer (0.3 s period, endless, game time, owned by the object).
    engine::Tween tweenAim;
    // Raised with the object's scene object when it is destroyed.
    engine::Event<engine::GameObject*> onDestroyThis;
    // A ragdoll human holds the object in a hand (or wears it).
    bool isHumanHolding = false;
    // Mass at scale 1: the item record's, or a material object's fixed mass.
    float initMass = 1;
    engine::Vec3 initScale{1, 1, 1};
    // Gravity is switched off by TurnOffGravityScale.
    bool isOffGravity = false;
    // Saved by TurnOffGravityScale, restored by TurnOnGravityScale.
    float cacheGravity = 1;
    float cacheMass = 1;
    // The current auto-aim run, or none.
    std::shared_ptr<AutoAimClosure> aimClosure;

    // --- life cycle (subclasses run the base hook first) ---
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // --- IObjectItem ---
    // The finger takes the object: the auto-aim joint is switched off and the mini-action bar
    // shows the object's category. DropObject undoes both.
    void HoldObject() override;
    void DropObject() override;
    // Concrete in the base.
    MaterialType GetMaterialObject() override;
    void StartBurn() override {}
    // Ice (not the pin): nothing in the base.
    void Freeze() override {}
    void UnFreeze() override {}
    void StopBurn() override {}
    // A saw blade touches the object at point, and leaves it.
    void SawTrigger(engine::Vec2, engine::GameObject*) override {}
    void SawExit(engine::GameObject*) override {}
    // A continuous action starts and stops while its button is held.
    void HoldActive() override {}
    void StopHoldActive() override {}
    // Drag layer and kinematic bodies in the whole hierarchy; EndDrag: initLayer and dynamic.
    void BeginDrag() override;
    void EndDrag() override;
    bool IsFiring() override { return false; }
    CategoryId GetCategoryItem() override;
    float GetCurrentGravity() override final;
    // Shows a hidden highlight in that colour; a shown one keeps its colour.
    void ShowHighLight(engine::Rgba8 color) override;
    void HideHighLight() override;
    bool IsHumanCanHold() override { return false; }
    // The grip child's local position, mirrored with the object; (0, 0) without one.
    engine::Vec2 GetOffsetHumanHold() override final;
    // The grip-angle child's local rotation in degrees; 0 without one.
    float GetAngleOffsetHumanHold() override final;
    // The human's layer on the whole hierarchy, mass 1.
    void HumanPickup(int layer, HumanController* human) override;
    // Mass back to initMass x |x scale|.
    void HumanDrop() override;
    // Objects have no attack radius: logged as unsupported, answers 0.
    float GetCurrentRadiusAttack() override final;
    float GetWeightObject() override final;
    float GetMassObject() override final;
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    // Scale (+/-m, +/-m, 1), m the magnitude of the x scale; true gives +.
    void ForceSetScale(bool positiveX, bool positiveY) override;
    ObjectId GetObjectId() override final { return objectID; }
    bool IsCanPierce() override { return false; }
    // Saves gravity scale and mass, then gravity 0 and mass 1. Twice keeps the first save.
    void TurnOffGravityScale() override final;
    // Restores what TurnOffGravityScale saved; nothing unless gravity is off.
    void TurnOnGravityScale() override final;

    // --- IObjectActions ---
    void Active() override {}
    void Deactive() override {}
    // The Freeze state; on adds one fixed joint to the world, off removes it.
    void Pin(bool on) override;
    // The body's gravity scale, unless gravity is switched off.
    void ChangeGravity(float scale) override;
    void ShowChangeGravity(bool on) override final;
    // Scale (scale with the x sign kept, scale, 1); mass initMass x scale unless a human holds
    // the object or gravity is off.
    void Resize(float scale) override;
    void ShowResize(bool on) override;
    // Negates the x scale.
    void Flip() override;
    // Every state off, the creation scale, gravity 1, initMass, no pin, no aim.
    void Clear() override;
    void AutoAttack(bool) override {}
    // The CameraFollow state; off also stops the camera following.
    void CameraFollow(bool on) override;
    void SetTeam(TeamType) override {}
    void RunAnimWalk(bool) override {}
    void RunAnimSit(bool) override {}
    void RunAnimCrawl(bool) override {}
    void ClearAnim() override {}
    // On: a distance joint holds the object while it turns toward the nearest living thing
    // within range (searched every 0.3 s). A run already going is stopped first. Off: the
    // joint goes and the timer stops.
    void AutoAim(bool on, float rangeAttack, float offsetAngle) override;
    // False for an action the table lacks.
    bool GetStateAction(ObjectAction action) override;
    // The table itself (live).
    const ActionStates& GetStateAllAction() override final { return dictStatusActions; }
    void ChangeRangeAttack(float) override {}
    void CheckAutoAttack() override {}

    // --- IParasObject ---
    // Nothing extra to save in the base.
    std::optional<ParasList> GetParasObject() override { return std::nullopt; }
    void SetParasObject(const std::vector<std::string>&, const ModelObjectData&) override {}

    // --- overridable steps of creation ---
    // Builds goHighlight from the object's sprite (or the main-sprite child's) and hides it.
    virtual void InitHighlight();
    // Glow-tagged sprites that are exactly opaque white take the bloom-off colour.
    virtual void ApplyOffBloomColor();

    // --- helpers ---
    // Sets an action state; a state the table lacks is added at the end.
    void SetStateAction(ObjectAction action, bool on);
    // A highlight child for the renderer: a white silhouette of its sprite scaled to the same
    // world size, yellow, on the highlight sorting layer at order 50, left active. Null (logged)
    // for a renderer without a sprite.
    static engine::GameObject* CreateHighlight(engine::SpriteRenderer* renderer);

protected:
    // Stops the auto-aim run: the joint goes, the timer stops.
    void StopAutoAim();
    // Starts the timer of the current run (used again when an aiming object is enabled).
    void StartAimTimer();
    void SetBodyMass(float mass);

private:
    static void AcquireTarget(AutoAimClosure& run);
    static void TurnTowardTarget(AutoAimClosure& run);
};

// Machines (tesla coil, jetpack, jet engine) derive from this; it adds nothing.
class BaseMechanicObject : public BaseObjectController {
public:
    TW_COMPONENT_NAME(BaseMechanicObject)
    static void DescribeFields(engine::FieldBuilder<BaseMechanicObject>& f) {
        f.TypeName("BaseMechanicObject");
        f.Inherit<BaseObjectController>();
    }
};

}  // namespace Tumblewick
