#pragma once
// What every living thing answers (humans and the living creatures): target searches skip the
// dead and the searcher's own side through it, and the live world places living things
// through it. The operations are declared in their dispatch order.
#include "game/core/data/TeamType.h"
#include "engine/core/Math.h"

namespace Tumblewick {

class ILiveObject {
public:
    virtual ~ILiveObject() = default;

    virtual bool IsDied() = 0;
    virtual TeamType GetTeamType() = 0;
    // Dropped on the map after a drag, or placed without one.
    virtual void EndDrag() = 0;
    // The collision layer the live world hands out for this living thing.
    virtual void SetInitLayer(int layer) = 0;
    // A world point on the body, drawn at random on each call.
    virtual engine::Vec3 GetRandomPosBody() = 0;
    virtual void LostControll(float seconds) = 0;
    virtual void Dead() = 0;
};

}  // namespace Tumblewick
