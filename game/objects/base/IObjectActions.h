#pragma once
// The action-menu operations of an object and the states of its switches. The action menu,
// the mini-action bar, humans (for what they wear and hold) and the map loader call them.
// The operations are declared in their dispatch order.
#include "game/core/data/ObjectAction.h"
#include "game/core/data/TeamType.h"
#include "engine/core/OrderedMap.h"

namespace Tumblewick {

// An object's action states in the order they were added (the order a saved map lists them).
using ActionStates = engine::OrderedMap<ObjectAction, bool>;

class IObjectActions {
public:
    virtual ~IObjectActions() = default;

    virtual void Active() = 0;
    virtual void Deactive() = 0;
    virtual void Pin(bool on) = 0;
    virtual void ChangeGravity(float scale) = 0;
    virtual void ShowChangeGravity(bool on) = 0;
    virtual void Resize(float scale) = 0;
    virtual void ShowResize(bool on) = 0;
    virtual void Flip() = 0;
    virtual void Clear() = 0;
    virtual void AutoAttack(bool on) = 0;
    virtual void CameraFollow(bool on) = 0;
    virtual void SetTeam(TeamType team) = 0;
    virtual void RunAnimWalk(bool on) = 0;
    virtual void RunAnimSit(bool on) = 0;
    virtual void RunAnimCrawl(bool on) = 0;
    virtual void ClearAnim() = 0;
    virtual void AutoAim(bool on, float rangeAttack, float offsetAngle) = 0;
    virtual bool GetStateAction(ObjectAction action) = 0;
    virtual const ActionStates& GetStateAllAction() = 0;
    virtual void ChangeRangeAttack(float range) = 0;
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    virtual void CheckAutoAttack() = 0;
};

}  // namespace Tumblewick
