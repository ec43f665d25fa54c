/*
 * Enabling starts a coroutine that waits and then deactivates the object; disabling stops it, so
 * no old wait can cut the next enabling short.
 */
#include "game/core/effects/AutoDisable.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {

void AutoDisable::OnEnabled() { StartCoroutine(DisableAfter(timeDelay, ignoreTimescale)); }

void AutoDisable::OnDisabled() { StopAllCoroutines(); }

engine::Routine AutoDisable::DisableAfter(float seconds, bool realTime) {
    if (realTime) co_await engine::RealSeconds(seconds);
    else co_await engine::Seconds(seconds);
    gameObject()->SetActive(false);
}

TW_REGISTER_COMPONENT(AutoDisable)

}  // namespace Tumblewick
