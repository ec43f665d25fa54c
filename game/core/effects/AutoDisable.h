#pragma once
// Switches its object off timeDelay seconds after each enabling (game time, or real time
// with ignoreTimescale). It does not return the object to the pool.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class AutoDisable : public engine::Component {
public:
    TW_COMPONENT(AutoDisable, timeDelay, ignoreTimescale)

    float timeDelay = 1.0f;  // seconds
    bool ignoreTimescale = false;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Routine DisableAfter(float seconds, bool realTime);
};

}  // namespace Tumblewick
