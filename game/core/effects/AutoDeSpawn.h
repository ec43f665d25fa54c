#pragma once
// Returns its pooled object to the object pool a while after each enabling: timeDelay,
// give or take up to offsetDelay, in game time (or real time with ignoreTimescale).
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {

class AutoDeSpawn : public engine::Component {
public:
    TW_COMPONENT(AutoDeSpawn, timeDelay, offsetDelay, ignoreTimescale)

    float timeDelay = 1.0f;     // seconds
    float offsetDelay = 0.0f;   // seconds either way
    bool ignoreTimescale = false;
    // The pending return; killed when the object is disabled.
    engine::Tween tweenDelay;

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Tumblewick
