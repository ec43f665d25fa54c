#include "engine/core/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, NextStep, Condition };

struct RoutineState {
    uint32_t generation = 1;
    bool alive = false;
    bool running = false;        // its resume() is on the stack right now
    bool stopRequested = false;  // stopped while running: ends at its next suspension
    bool finished = false;       // the outermost routine returned (or threw)
    Component* owner = nullptr;
    WeakRef ownerRef;
    Routine::Handle root;
    Routine::Handle leaf;        // the innermost routine of the chain: the one to resume
    WaitKind kind = WaitKind::None;
    long frame = 0;              // frame the wait began on
    uint64_t pass = 0;           // resume pass counter when the wait began
    double start = 0;
    double seconds = 0;
    std::function<bool()> predicate;
};

}  // namespace detail

namespace {

using detail::RoutineState;
using detail::WaitKind;

// Time waits compare sums of float frame deltas; this keeps 0.1 s from needing a sixth
// 0.02 s frame because of rounding.
constexpr double kTimeTolerance = 1e-5;

struct Scheduler {
    std::deque<RoutineState> pool;         // stable addresses
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;           // live routines in start order
    std::unordered_map<const Component*, uint32_t> perOwner;
    size_t aliveCount = 0;
    uint64_t passCounter = 0;
    int iterating = 0;
    bool orderDirty = false;
    size_t waiting[8] = {};                // suspended routines per wait kind
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

RoutineState* Lookup(uint64_t id) {
    if (id == 0) return nullptr;
    auto& s = S();
    uint32_t slot = static_cast<uint32_t>(id & 0xffffffffu) - 1;
    uint32_t gen = static_cast<uint32_t>(id >> 32);
    if (slot >= s.pool.size()) return nullptr;
    RoutineState& st = s.pool[slot];
    return st.alive && st.generation == gen ? &st : nullptr;
}

const GameObject* ObjectOf(const RoutineState& st) {
    auto* c = static_cast<Component*>(st.ownerRef.Get());
    return c ? c->gameObject() : nullptr;
}

// The log line carries the object's name; without a live object the text says so.
std::string WhoseRoutine(const RoutineState& st) {
    return ObjectOf(st) ? std::string("Routine") : std::string("Routine of a destroyed object");
}

bool OwnerAllowsRunning(const Component* c) {
    if (!c || !c->enabled()) return false;
    const GameObject* g = c->gameObject();
    return g && g->activeInHierarchy();
}

bool OwnerStillLive(const RoutineState& st) {
    auto* c = static_cast<Component*>(st.ownerRef.Get());
    return c == st.owner && OwnerAllowsRunning(c);
}

void SetWait(RoutineState& st, WaitKind k) {
    auto& s = S();
    if (st.kind != WaitKind::None) s.waiting[static_cast<int>(st.kind)]--;
    st.kind = k;
    if (k != WaitKind::None) s.waiting[static_cast<int>(k)]++;
}

void Compact() {
    auto& s = S();
    if (!s.orderDirty || s.iterating > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < s.order.size(); ++r) {
        uint32_t slot = s.order[r];
        if (s.pool[slot].alive) s.order[w++] = slot;
        else s.freeSlots.push_back(slot);
    }
    s.order.resize(w);
    s.orderDirty = false;
}

// Ends a routine that is not running: destroys its coroutine frames, innermost first.
void Retire(RoutineState& st) {
    if (!st.alive) return;
    auto& s = S();
    st.alive = false;
    st.generation++;
    s.aliveCount--;
    SetWait(st, WaitKind::None);
    auto it = s.perOwner.find(st.owner);
    if (it != s.perOwner.end() && --it->second == 0) s.perOwner.erase(it);
    Routine::Handle h = st.leaf;
    st.leaf = {};
    st.root = {};
    std::function<bool()> pred = std::move(st.predicate);
    st.predicate = nullptr;
    st.owner = nullptr;
    st.ownerRef = {};
    s.orderDirty = true;
    // Frame destructors run user code (which may start or stop routines): the state is
    // already detached, so that is safe.
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    pred = nullptr;
}

void RequestStop(RoutineState& st) {
    if (!st.alive) return;
    if (st.running) st.stopRequested = true;
    else Retire(st);
}

// Runs one step of the routine: from its leaf to the next suspension or its end.
void Step(RoutineState& st) {
    SetWait(st, WaitKind::None);
    st.predicate = nullptr;
    st.running = true;
    st.leaf.resume();
    st.running = false;
    if (st.finished || st.stopRequested) {
        Retire(st);
    } else if (st.kind == WaitKind::None) {
        // Cannot happen with the routine awaitables; a bare suspension waits a frame.
        SetWait(st, WaitKind::NextFrame);
        st.frame = Time::frameCount();
    }
}

void Park(Routine::Handle h, WaitKind k) {
    RoutineState* st = h.promise().state;
    if (!st) return;
    st->leaf = h;
    SetWait(*st, k);
    st->frame = Time::frameCount();
    st->pass = S().passCounter;
}

template <typename Ready>
void RunPass(Ready&& ready) {
    auto& s = S();
    const uint64_t pass = ++s.passCounter;
    s.iterating++;
    const size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& st = s.pool[s.order[i]];
        if (!st.alive || st.running || st.stopRequested || st.pass >= pass) continue;
        bool go = false;
        try {
            go = ready(st);
        } catch (const std::exception& e) {
            Log::Error(WhoseRoutine(st) + " wait condition threw: " + e.what() + "; routine ended", ObjectOf(st));
            Retire(st);
            continue;
        } catch (...) {
            Log::Error(WhoseRoutine(st) + " wait condition threw; routine ended", ObjectOf(st));
            Retire(st);
            continue;
        }
        if (!go || !st.alive) continue;
        if (!OwnerStillLive(st)) {
            Retire(st);
            continue;
        }
        Step(st);
    }
    s.iterating--;
    Compact();
}

}  // namespace

// --- coroutine plumbing ---

bool Routine::NestedAwaiter::await_suspend(Handle parentHandle) noexcept {
    RoutineState* st = parentHandle.promise().state;
    if (!st || st->stopRequested) {
        // The routine is ending: start nothing more; the scheduler ends it at this suspension.
        child.destroy();
        child = {};
        return true;
    }
    promise_type& cp = child.promise();
    cp.state = st;
    cp.parent = parentHandle;
    st->leaf = child;
    // The first step runs from here rather than by transfer, so a loop over children that
    // end at once never deepens the stack.
    cp.eager = true;
    child.resume();
    cp.eager = false;
    if (!child.done()) return true;  // it waits: so does this routine
    st->leaf = parentHandle;
    return false;
}

void Routine::NestedAwaiter::await_resume() {
    if (!child) return;
    std::exception_ptr error = std::exchange(child.promise().error, nullptr);
    child.destroy();
    child = {};
    if (error) std::rethrow_exception(error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineState* st = p.state;
    if (p.parent) {
        if (p.eager) return std::noop_coroutine();  // back into the parent's co_await
        if (st && !st->stopRequested) {
            st->leaf = p.parent;
            return p.parent;  // the awaiting routine carries on at once
        }
        return std::noop_coroutine();
    }
    if (st) st->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (parent) {
        error = std::current_exception();
        return;
    }
    std::string what = "an unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state) Log::Error(WhoseRoutine(*state) + " threw: " + what + "; routine ended", ObjectOf(*state));
    else Log::Error("Routine threw: " + what);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const { Park(h, WaitKind::NextFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* st = h.promise().state;
    Park(h, realTime ? WaitKind::RealSeconds : WaitKind::Seconds);
    if (!st) return;
    st->start = realTime ? Time::unscaledTime() : Time::time();
    // NaN would never compare true: treat it as no wait at all (one frame).
    st->seconds = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const { Park(h, WaitKind::EndOfFrame); }
void WaitNextStep::await_suspend(Routine::Handle h) const { Park(h, WaitKind::NextStep); }

void WaitCondition::await_suspend(Routine::Handle h) {
    RoutineState* st = h.promise().state;
    Park(h, predicate ? WaitKind::Condition : WaitKind::NextFrame);
    if (st && predicate) st->predicate = std::move(predicate);
}

// --- handles and the scheduler ---

bool RoutineHandle::IsRunning() const {
    RoutineState* st = Lookup(id);
    return st && !st->stopRequested && !st->finished;
}

namespace Routines {

RoutineHandle Start(Component* owner, Routine r) {
    if (!r.valid()) {
        Log::Warning("StartCoroutine: the routine is empty", owner ? owner->gameObject() : nullptr);
        return {};
    }
    if (!OwnerAllowsRunning(owner)) {
        const GameObject* g = owner ? owner->gameObject() : nullptr;
        Log::Warning(std::string("StartCoroutine refused: ") +
                         (!owner ? "no component"
                                 : !owner->enabled() ? "the component is disabled"
                                                     : "the object is inactive"),
                     g);
        return {};  // r destroys the unstarted coroutine
    }
    auto& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.pool.size());
        s.pool.emplace_back();
    }
    RoutineState& st = s.pool[slot];
    st.alive = true;
    st.running = false;
    st.stopRequested = false;
    st.finished = false;
    st.owner = owner;
    st.ownerRef = WeakRef(owner);
    st.root = st.leaf = r.Release();
    st.root.promise().state = &st;
    st.kind = WaitKind::None;
    st.pass = 0;
    s.aliveCount++;
    s.perOwner[owner]++;
    s.order.push_back(slot);
    RoutineHandle handle{(static_cast<uint64_t>(st.generation) << 32) | (slot + 1)};
    Step(st);
    return handle;
}

void Stop(RoutineHandle& h) {
    if (RoutineState* st = Lookup(h.id)) RequestStop(*st);
    h.id = 0;
}

void StopAllFor(Component* owner) {
    auto& s = S();
    if (!owner || s.perOwner.find(owner) == s.perOwner.end()) return;
    s.iterating++;
    for (size_t i = 0; i < s.order.size(); ++i) {
        RoutineState& st = s.pool[s.order[i]];
        if (st.alive && st.owner == owner) RequestStop(st);
    }
    s.iterating--;
    Compact();
}

void ResumeFrame() {
    auto& s = S();
    const size_t frameWaits = s.waiting[static_cast<int>(WaitKind::NextFrame)] +
                              s.waiting[static_cast<int>(WaitKind::Seconds)] +
                              s.waiting[static_cast<int>(WaitKind::RealSeconds)] +
                              s.waiting[static_cast<int>(WaitKind::Condition)];
    if (frameWaits == 0) return;
    const long frame = Time::frameCount();
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    RunPass([&](RoutineState& st) {
        if (st.frame >= frame) return false;
        switch (st.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return now - st.start + kTimeTolerance >= st.seconds;
            case WaitKind::RealSeconds: return realNow - st.start + kTimeTolerance >= st.seconds;
            case WaitKind::Condition: {
                if (!st.predicate) return true;
                // Held outside the state while it runs: it may stop its own routine.
                std::function<bool()> pred = std::move(st.predicate);
                st.predicate = nullptr;
                bool done = pred();
                if (!done && st.alive && st.kind == WaitKind::Condition && !st.predicate)
                    st.predicate = std::move(pred);
                return done;
            }
            default: return false;
        }
    });
}

void ResumeAfterStep() {
    if (S().waiting[static_cast<int>(WaitKind::NextStep)] == 0) return;
    RunPass([](RoutineState& st) { return st.kind == WaitKind::NextStep; });
}

void ResumeEndOfFrame() {
    if (S().waiting[static_cast<int>(WaitKind::EndOfFrame)] == 0) return;
    RunPass([](RoutineState& st) { return st.kind == WaitKind::EndOfFrame; });
}

void Clear() {
    auto& s = S();
    s.iterating++;
    for (size_t i = 0; i < s.order.size(); ++i) RequestStop(s.pool[s.order[i]]);
    s.iterating--;
    Compact();
}

size_t Count() { return S().aliveCount; }

}  // namespace Routines

}  // namespace engine
