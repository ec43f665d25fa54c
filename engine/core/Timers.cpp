/*
 * Holds one-shot callbacks that wait on the unscaled clock in one shared list. After appends an
 * entry, Poll runs the due ones in order, and Cancel only empties an entry's callback. An empty
 * callback marks a dead entry, which Count skips and a later sweep in Poll erases.
 */
#include "engine/core/Timers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

struct PendingTimer {
    Timers::Id id = 0;
    double due = 0;
    std::function<void()> callback;
};

struct TimerState {
    std::vector<PendingTimer> pending;
    Timers::Id nextId = 0;
};

TimerState& T() {
    static TimerState s;
    return s;
}

void RunGuarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Timer callback threw: ") + e.what());
    } catch (...) {
        Log::Error("Timer callback threw an unknown exception");
    }
}

}  // namespace

Timers::Id Timers::After(float realSeconds, std::function<void()> callback) {
    if (!callback) {
        Log::Warning("Timers::After: empty callback ignored");
        return 0;
    }
    auto& s = T();
    // The id is taken before the immediate run below, so a callback that runs at once still yields
    // a nonzero id.
    Id id = ++s.nextId;
    // NaN fails the <= 0 test and would be queued with a due time that no clock value ever
    // reaches.
    if (std::isnan(realSeconds)) {
        Log::Warning("Timers::After: the delay is not a number; running the callback now");
        realSeconds = 0;
    }
    if (realSeconds <= 0) {
        RunGuarded(callback);
        return id;
    }
    s.pending.push_back({id, Time::unscaledTime() + static_cast<double>(realSeconds), std::move(callback)});
    return id;
}

bool Timers::Cancel(Id id) {
    auto& s = T();
    for (auto& t : s.pending)
        if (t.id == id && t.callback) {
            t.callback = nullptr;  // removed by the next poll (Cancel may run inside one)
            return true;
        }
    return false;
}

size_t Timers::Count() {
    size_t n = 0;
    for (auto& t : T().pending) n += t.callback != nullptr;
    return n;
}

void Timers::Poll() {
    auto& s = T();
    if (s.pending.empty()) return;
    // Same tolerance as routine waits: sums of float frame deltas must not miss a frame.
    const double now = Time::unscaledTime() + 1e-5;
    std::vector<PendingTimer> due;
    // Collects ids before any callback runs, so a timer queued by a callback waits for a later
    // Poll.
    for (auto& t : s.pending)
        if (t.callback && t.due <= now) due.push_back({t.id, t.due, nullptr});
    if (due.empty()) {
        std::erase_if(s.pending, [](const PendingTimer& t) { return !t.callback; });
        return;
    }
    // Equal due times fall back to the id, which is the order of the After calls.
    std::sort(due.begin(), due.end(), [](const PendingTimer& a, const PendingTimer& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    for (auto& d : due) {
        // Take the callback out first: an earlier callback may have cancelled this one, and
        // callbacks may add timers (which can grow the list).
        std::function<void()> cb;
        for (auto& t : s.pending)
            if (t.id == d.id) {
                cb = std::move(t.callback);
                // A moved-from std::function has no specified state, so it is emptied explicitly
                // to mark the entry dead.
                t.callback = nullptr;
                break;
            }
        if (cb) RunGuarded(cb);
    }
    std::erase_if(s.pending, [](const PendingTimer& t) { return !t.callback; });
}

void Timers::Clear() { T().pending.clear(); }

}  // namespace engine
