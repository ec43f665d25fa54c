#pragma once
// The time marks that pace advertisements, in seconds of the game clock (scaled: slower in
// slow motion, standing still while paused), and two date operations that measure intervals
// across runs through the preference store. The marks start afresh with every run (every boot).
//
//   if (now - AdsTimeTracker::lastTimeShowInter >= interDelay) ... an interstitial may show
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include "game/core/prefs/PrefKey.h"
#include "engine/core/Routine.h"

namespace Tumblewick {

class AdsTimeTracker {
public:
    // Set by the root singleton when it wakes.
    static inline float markTimeEnterGame = 0;
    // The last interstitial or app-open advertisement, or the last entry into gameplay. The
    // lowest float means none yet, so the first interval test always passes.
    static inline float lastTimeShowInter = std::numeric_limits<float>::lowest();
    static inline float lastTimeShowReward = std::numeric_limits<float>::lowest();
    // Puts the three marks back as at program start (the game's reset at each boot).
    static void ResetMarks();

    // Stores the current local date and time under the key.
    static void MarkTime(PrefKey key);

    // Counts down what is left of the key's interval (GameConst::IntervalCountDowns) since
    // the date stored under it: onStep gets the remaining seconds after each step, onDone runs
    // at the end. When the interval is already over (also when nothing, or no readable date, is
    // stored) onDone runs at once and nothing is started. A key without an interval is logged
    // and nothing runs. The count-down runs on the root singleton (GameMgr::StartCountDownt).
    static engine::RoutineHandle StartIntervalCountdown(PrefKey key, float step, std::function<void(float)> onStep,
                                                        std::function<void()> onDone);

};

}  // namespace Tumblewick
