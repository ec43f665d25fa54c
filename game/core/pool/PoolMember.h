#pragma once
// Marks a copy made by the object pool and names the pool it goes back to.
#include "engine/core/Component.h"

namespace Tumblewick {

class PrefabPool;

class PoolMember final : public engine::Component {
public:
    PrefabPool* myPool = nullptr;
    // True while the copy waits in its pool's stack; a second despawn of it is ignored.
    bool isInPool = false;
};

}  // namespace Tumblewick
