#include "game/services/AdsTimeTracker.h"
#include <algorithm>
#include "game/core/utils/GameConst.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/utils/TextConvert.h"
#include "engine/core/Log.h"
#include "game/services/AdsRoutineRunner.h"

namespace Tumblewick {

void AdsTimeTracker::ResetMarks() {
    markTimeEnterGame = 0;
    lastTimeShowInter = std::numeric_limits<float>::lowest();
    lastTimeShowReward = std::numeric_limits<float>::lowest();
}

void AdsTimeTracker::MarkTime(PrefKey key) { PrefsStore::Set<DateTime>(key, DateTime::Now()); }

engine::RoutineHandle AdsTimeTracker::StartIntervalCountdown(PrefKey key, float step, std::function<void(float)> onStep,
                                                             std::function<void()> onDone) {
    const std::string name = TextConvert::ToText(key);
    auto interval = GameConst::IntervalCountDowns.find(name);
    if (interval == GameConst::IntervalCountDowns.end()) {
        engine::Log::Error("Ads: " + name + " has no count-down interval");
        return {};
    }
    // Nothing stored reads as the key table's default, a date long past.
    const std::string stored = PrefsStore::Get<std::string>(key);
    const auto date = TextConvert::FromText<DateTime>(stored);
    const auto marked = date ? date->ToUnix() : std::nullopt;
    if (!marked)
        engine::Log::Warning("Ads: the date stored under " + name + " (\"" + stored +
                             "\") is not a date; the interval counts as over");
    // A date in the future (the clock was set back) counts as just marked.
    const double elapsed = marked ? std::max(0.0, static_cast<double>(static_cast<int64_t>(std::time(nullptr)) - *marked)) : 1e300;
    if (elapsed > static_cast<double>(interval->second)) {
        if (onDone) onDone();
        return {};
    }
    const float left = static_cast<float>(interval->second - elapsed);
    // The root singleton's count-down; the advertising flow's own runner only when there is no
    // root (tools and tests that run the flow on its own).
    if (GameMgr::instance) return GameMgr::instance->StartCountDownt(left, step, std::move(onStep), std::move(onDone));
    AdsRoutineRunner* runner = AdsRoutineRunner::Instance();
    if (!runner) return {};
    return runner->CountDown(left, step, std::move(onStep), std::move(onDone));
}

}  // namespace Tumblewick
