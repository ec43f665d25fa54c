#pragma once
// A syringe (acid, death, zombie or revive, chosen by objectID). Its needle (the child
// collider tagged "Needle") sticks into what it hits when that answers IsCanPierce, and a body
// part it sticks into gets the liquid once, at the moment of the pierce. Each pierced object
// hangs on a slider joint along the syringe's axis between two limits; one friction joint,
// made at the first such contact, damps the sliding for all of them. A watch routine per
// pierced object frees the needle when it has slid out past the break distance or the object
// is gone. A stuck syringe cannot be taken by a human; taking it or switching it off frees it.
//
// Template settings: minLimitSlider, maxLimitSlider (the slider's limits at scale 1),
// jointTranslationBreak (how far out, at scale 1, the needle comes free), maxForce, maxTorque
// (the friction joint's) and maxObjectPirce (how many objects one syringe holds at once).
// The needle points up the syringe's local y axis, and the slider runs along that axis: its
// translation is how far the pierce point lies along it from the syringe's origin (mirrored
// with a vertical flip: a flipped syringe's slider runs along its unmirrored up, so the needle
// side reads negative). It shrinks as the needle goes in and grows as it slides out; the
// limits and the break distance are given in those terms. Active launches the syringe with its
// up axis toward the target.
#include <map>
#include "game/objects/base/BaseObjectController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SliderJoint2D;
class FrictionJoint2D;
struct Collision2D;
}  // namespace engine

namespace Tumblewick {

class BaseSyringe : public BaseObjectController {
public:
    TW_COMPONENT_DERIVED(BaseSyringe, BaseObjectController, minLimitSlider, maxLimitSlider, jointTranslationBreak,
                         maxForce, maxTorque, maxObjectPirce)

    // The child whose collider is the needle.
    static constexpr const char* kNeedleName = "Needle";
    // Angle of the slider axis in the syringe's frame (its local up).
    static constexpr float kSliderAngle = 90;
    // The watch routine's first wait after a pierce (game seconds).
    static constexpr float kWatchDelay = 0.03f;
    // Active: the farthest a human may be, and the launch speed toward it.
    static constexpr float kLaunchRange = 1.5f;
    static constexpr float kLaunchSpeed = 6;

    // --- fields, in declared order ---
    // The slider joint of the latest pierce.
    engine::Ref<engine::SliderJoint2D> sliderJoint2D;
    // Set at the first pierce, never cleared; the watch routines act only while it is set.
    bool isPierce = false;
    float minLimitSlider = 0;
    float maxLimitSlider = 0;
    float jointTranslationBreak = 0;
    float maxForce = 1;
    float maxTorque = 1;
    int maxObjectPirce = 1;
    // Each pierced object and the slider joint that holds it (owned by the syringe).
    std::map<engine::Ref<engine::GameObject>, engine::Ref<engine::SliderJoint2D>> dictSliderJoints;
    // The one friction joint shared by every pierced object.
    engine::Ref<engine::FrictionJoint2D> frictionJoint2D;

    void OnDisabled() override;
    // The pierce: see the class comment.
    void OnContactBegin(const engine::Collision2D& collision) override;

    // Flies at the nearest human within reach, needle first (nothing while stuck).
    void Active() override;
    // Base, then frees every needle.
    void HumanPickup(int layer, HumanController* human) override;
    // Only a free syringe that no human holds.
    bool IsHumanCanHold() override { return dictSliderJoints.empty() && !isHumanHolding; }
    // Base, then every slider takes the limits of the new size.
    void Resize(float scale) override;
    // Mirrors the object on its vertical axis.
    void FlipVerticle() override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsVerticleObject() override { return true; }

    // Stops the watch routines, destroys every slider joint and the friction joint; isPierce
    // stays as it was.
    void ReleaseAllPierces();

    // +1 for a local y scale above 0, else -1 (a vertically flipped syringe).
    float ScaleSign() const;

protected:
    engine::Routine PierceWatchRoutine(engine::Ref<engine::SliderJoint2D> joint, engine::Ref<engine::GameObject> other);
    // Applies the slider limits of the current size to one joint.
    void ApplyLimits(engine::SliderJoint2D& joint) const;
    // Frees one pierced object: its entry and joint go, and the friction joint with the last.
    void FreePierce(const engine::Ref<engine::GameObject>& other, engine::SliderJoint2D* joint);
    // Gives the pierced body part the syringe's liquid at the world point.
    void Inject(engine::GameObject* other, engine::Vec2 point);
};

}  // namespace Tumblewick
