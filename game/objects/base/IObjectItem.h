#pragma once
// What every catalogue object (and every body part) answers about placing, holding, burning,
// freezing, being cut and being carried by a human. Other code talks to any object through it
// without knowing its class: the live world, the menus, humans and the map saver.
// The operations are declared in their dispatch order.
#include "game/core/data/CategoryId.h"
#include "game/core/data/ObjectId.h"
#include "game/core/data/MaterialType.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Tumblewick {

class HumanController;

class IObjectItem {
public:
    virtual ~IObjectItem() = default;

    // The player's finger takes hold of the object, and lets go.
    virtual void HoldObject() = 0;
    virtual void DropObject() = 0;
    virtual MaterialType GetMaterialObject() = 0;
    virtual void StartBurn() = 0;
    virtual void Freeze() = 0;
    virtual void UnFreeze() = 0;
    virtual void StopBurn() = 0;
    virtual void SawTrigger(engine::Vec2 point, engine::GameObject* saw) = 0;
    virtual void SawExit(engine::GameObject* saw) = 0;
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    // A new item dragged out of the catalogue (drag layer, kinematic), and dropped or placed.
    virtual void BeginDrag() = 0;
    virtual void EndDrag() = 0;
    virtual bool IsFiring() = 0;
    virtual CategoryId GetCategoryItem() = 0;
    virtual float GetCurrentGravity() = 0;
    virtual void ShowHighLight(engine::Rgba8 color) = 0;
    virtual void HideHighLight() = 0;
    virtual bool IsHumanCanHold() = 0;
    virtual engine::Vec2 GetOffsetHumanHold() = 0;
    virtual float GetAngleOffsetHumanHold() = 0;
    virtual void HumanPickup(int layer, HumanController* human) = 0;
    virtual void HumanDrop() = 0;
    virtual float GetCurrentRadiusAttack() = 0;
    virtual float GetWeightObject() = 0;
    virtual float GetMassObject() = 0;
    virtual void FlipVerticle() = 0;
    virtual bool IsVerticleObject() = 0;
    virtual void ForceSetScale(bool positiveX, bool positiveY) = 0;
    virtual ObjectId GetObjectId() = 0;
    virtual bool IsCanPierce() = 0;
    virtual void TurnOffGravityScale() = 0;
    virtual void TurnOnGravityScale() = 0;
};

}  // namespace Tumblewick
