/*
 * Hosts the advertising waits as coroutines on one scene object that is made on demand. Callers
 * get the runner from Instance and must test it for null before starting a wait.
 */
#include "game/services/AdsRoutineRunner.h"
#include <cmath>
#include "game/core/startup/TimedRoutines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Tumblewick {

namespace {
// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
engine::Ref<AdsRoutineRunner>& Current() {
    static engine::Ref<AdsRoutineRunner> runner;
    return runner;
}
}  // namespace

AdsRoutineRunner* AdsRoutineRunner::Instance() {
    // A runner already being destroyed counts as gone, so no wait is started on an object about to
    // disappear; a new host is made instead.
    if (AdsRoutineRunner* live = Current().Get(); live && !live->IsDestroying()) return live;
    engine::GameObject* host = engine::CreateObject("AdsRoutineRunner");
    if (!host) {
        engine::Log::Error("Ads: no scene object could be made for the advertising waits");
        return nullptr;
    }
    engine::DontDestroyOnLoad(host);
    AdsRoutineRunner* runner = host->AddComponent<AdsRoutineRunner>();
    Current() = engine::Ref<AdsRoutineRunner>(runner);
    return runner;
}

engine::RoutineHandle AdsRoutineRunner::Delay(float seconds, std::function<void()> action) {
    return StartCoroutine(AfterGameSeconds(seconds, std::move(action)));
}

engine::RoutineHandle AdsRoutineRunner::CountDown(float total, float step, std::function<void(float)> onStep,
                                                  std::function<void()> onDone) {
    // Written as !(step > 0) so that NaN is refused too. With a step of 0 the remaining time would
    // never shrink and the count-down would never end.
    if (!(step > 0) || !std::isfinite(step)) {
        engine::Log::Warning("Ads: a count-down step must be a positive number of seconds; nothing started",
                             gameObject());
        return {};
    }
    return StartCoroutine(CountDownGameSeconds(total, step, std::move(onStep), std::move(onDone)));
}

}  // namespace Tumblewick
