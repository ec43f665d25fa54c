/*
 * Keeps tween records in reusable slots and takes each one through its delay, start, eased
 * progress and loops to completion or a kill. Create hands out a slot index with a generation,
 * Find turns that pair back into a record, and Update walks order_ and advances the records of one
 * mode. Dying has two stages: KillSilently marks the record dead, and Compact later frees its slot
 * and releases its driver and callbacks. Code that walks order_ or runs callbacks keeps busy_
 * raised, which holds Compact off until the outermost caller is done.
 */
#include "engine/tween/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <cmath>
#include <string>

namespace engine::detail {

namespace {

// Frame deltas are floats; their sums must not miss the end of a tween by a rounding error
// (five 0.02 s frames make a 0.1 s tween).
constexpr double kTimeTolerance = 1e-5;
// A loop that short cannot run more often than this in one update.
constexpr int kMaxLoopsPerUpdate = 10000;

void Invoke(const TweenCallback& cb) {
    if (!cb) return;
    TweenCallback keep = cb;  // the callback may replace itself or kill its tween
    (*keep)();
}

// A target that is neither a game object nor a component yields null, so SetTarget leaves its
// tween without an owner.
const GameObject* OwnerObjectOf(const Object* o) {
    if (!o) return nullptr;
    if (auto* g = dynamic_cast<const GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject();
    return nullptr;
}

}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager m;
    return m;
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenRecord& r = slots_[slot];
    uint32_t gen = r.generation;
    // Resets whatever the slot's last tween left behind. The generation has to survive the reset,
    // or old handles to this slot could match the new tween.
    r = TweenRecord{};
    r.generation = gen;
    r.alive = true;
    r.driver = std::move(driver);
    if (std::isnan(duration)) {
        Log::Warning("Tween duration is not a number; using 0");
        duration = 0;
    }
    r.duration = duration > 0 ? duration : 0;
    if (!r.driver->UsesEase()) r.ease = Ease::Linear;
    aliveCount_++;
    order_.push_back(slot);
    Tween t;
    t.index = slot;
    t.generation = gen;
    return t;
}

TweenRecord* TweenManager::Find(const Tween& t) {
    // Generation 0 belongs to empty handles; records start at 1 and skip 0 when the counter wraps.
    if (t.generation == 0 || t.index >= slots_.size()) return nullptr;
    TweenRecord& r = slots_[t.index];
    return r.alive && r.generation == t.generation ? &r : nullptr;
}

// Keeps ownerCounts_ equal to the number of live tweens per owner, which lets KillOwnedBy return
// early for objects that own none. Change ownerKey only through here, or the counts drift.
void TweenManager::SetOwner(TweenRecord& r, const GameObject* owner) {
    if (r.ownerKey) {
        auto it = ownerCounts_.find(r.ownerKey);
        if (it != ownerCounts_.end() && --it->second == 0) ownerCounts_.erase(it);
    }
    r.ownerKey = owner;
    r.owner = WeakRef(owner);
    r.hasOwner = owner != nullptr;
    if (owner) ownerCounts_[owner]++;
}

void TweenManager::SetTarget(TweenRecord& r, const Object* target) {
    r.target = WeakRef(target);
    r.hasTarget = target != nullptr;
    if (!r.ownerExplicit) SetOwner(r, OwnerObjectOf(target));
}

bool TweenManager::OwnerLets(const TweenRecord& r) const {
    if (r.hasTarget && !r.target.Alive()) return false;
    if (!r.hasOwner) return true;
    // A null here means the owner is gone, unlike hasOwner == false, which means there was none to
    // outlive.
    auto* g = static_cast<const GameObject*>(r.owner.Get());
    if (!g) return false;
    return r.keepWhileInactive || g->activeInHierarchy();
}

void TweenManager::KillSilently(TweenRecord& r) {
    if (!r.alive) return;
    r.alive = false;
    // Handles stop matching at once, although the slot itself is not reused before Compact.
    r.generation++;
    if (r.generation == 0) r.generation = 1;
    aliveCount_--;
    SetOwner(r, nullptr);
    dirty_ = true;
    // The driver and callbacks stay until Compact: one of them may be running right now.
    if (busy_ == 0) Compact();
}

void TweenManager::Report(TweenRecord& r, const char* what) {
    // The log line carries the owner's name.
    auto* g = static_cast<const GameObject*>(r.owner.Get());
    Log::Error(std::string("Tween threw: ") + what + "; tween killed", g);
}

// Returns false when the driver's Begin or onStart killed the tween. The started flag is set first
// so that a completing Kill from inside Begin does not start it again.
bool TweenManager::StartUp(TweenRecord& r) {
    r.started = true;
    r.driver->Begin();
    if (!r.alive) return false;
    if (r.speedBased) {
        double speed = r.duration;
        double distance = r.driver->Distance();
        if (!(speed > 0) || !std::isfinite(distance)) {
            Log::Warning("Speed-based tween needs a speed > 0; it ends at once",
                         static_cast<const GameObject*>(r.owner.Get()));
            r.duration = 0;
        } else {
            // Until now duration held the speed: a distance of 10 at speed 4 gives 2.5 seconds.
            r.duration = distance / speed;
        }
    }
    Invoke(r.onStart);
    return r.alive;
}

void TweenManager::Advance(TweenRecord& r, double dt) {
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kTimeTolerance < r.delay) return;
        // Time beyond the delay counts towards the tween: with a delay of 0.5 and 0.52 elapsed,
        // 0.02 carries over. The zero covers a delay that the tolerance ended slightly early.
        dt = r.delayElapsed > r.delay ? r.delayElapsed - r.delay : 0;
        r.delayDone = true;
    }
    if (!r.started && !StartUp(r)) return;
    r.elapsed += dt;
    // One long update can finish several loops. With a duration of 0.1 and 0.25 elapsed, two loops
    // end and the third is applied at progress 0.5. Every driver call or callback may kill the
    // tween, hence the alive checks between them.
    for (int guard = 0;; ++guard) {
        if (r.duration > 0 && r.elapsed + kTimeTolerance < r.duration) {
            // Delayed calls and timers carry the linear ease.
            r.driver->Apply(ApplyEase(r.ease, static_cast<float>(r.elapsed / r.duration)));
            if (r.alive) Invoke(r.onUpdate);
            return;
        }
        r.driver->Apply(1.0f);
        if (!r.alive) return;
        Invoke(r.onUpdate);
        if (!r.alive) return;
        r.completedLoops++;
        r.driver->LoopEnded();
        if (!r.alive) return;
        Invoke(r.onStepComplete);
        if (!r.alive) return;
        if (r.loops >= 0 && r.completedLoops >= r.loops) {
            r.completing = true;
            r.driver->Completed();
            if (!r.alive) return;
            Invoke(r.onComplete);
            // Comes after onComplete, so the tween's handle still counts as active inside that
            // callback.
            KillSilently(r);
            return;
        }
        // Loops restart from the beginning.
        if (r.duration <= 0 || guard + 1 >= kMaxLoopsPerUpdate) {
            r.elapsed = 0;  // at most once per update (or the guard): drop the rest
            return;
        }
        r.elapsed -= r.duration;
        // The tolerance can end a loop with elapsed just below duration, which would leave a tiny
        // negative remainder.
        if (r.elapsed < 0) r.elapsed = 0;
    }
}

void TweenManager::Update(TweenUpdate mode, float dt) {
    if (order_.empty()) return;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    busy_++;
    const size_t n = order_.size();  // tweens made during this update wait for the next one
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = slots_[order_[i]];
        if (!r.alive || r.paused || r.mode != mode) continue;
        // Also catches a dead target, which the owner notifications do not look for.
        if (!OwnerLets(r)) {
            KillSilently(r);
            continue;
        }
        try {
            Advance(r, dt);
        } catch (const std::exception& e) {
            // Report must come before the kill, because KillSilently clears the owner whose name
            // goes into the log.
            Report(r, e.what());
            KillSilently(r);
        } catch (...) {
            Report(r, "an unknown exception");
            KillSilently(r);
        }
    }
    busy_--;
    if (busy_ == 0) Compact();
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    if (complete && !r.completing && OwnerLets(r)) {
        r.completing = true;
        busy_++;
        try {
            // A tween still in its delay is started first, so its driver has read its start values
            // before the jump to the end. Remaining loops, onUpdate and onStepComplete are
            // skipped.
            bool ok = r.started || StartUp(r);
            if (ok) r.driver->Apply(1.0f);
            if (ok && r.alive) r.driver->Completed();
            if (ok && r.alive) Invoke(r.onComplete);
        } catch (const std::exception& e) {
            Report(r, e.what());
        } catch (...) {
            Report(r, "an unknown exception");
        }
        busy_--;
    }
    KillSilently(r);
}

// Counts only tweens still alive when the walk reaches them; one that an earlier completion
// callback killed is not included.
int TweenManager::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    WeakRef key(target);
    int killed = 0;
    busy_++;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = slots_[order_[i]];
        if (r.alive && r.hasTarget && r.target == key) {
            Kill(r, complete);
            killed++;
        }
    }
    busy_--;
    if (busy_ == 0) Compact();
    return killed;
}

// Killing the last owned tween erases the map entry, so the iterator must not be used once the
// loop has begun.
void TweenManager::KillOwnedBy(const GameObject& g, bool destroyed) {
    auto it = ownerCounts_.find(&g);
    if (it == ownerCounts_.end()) return;
    WeakRef key(&g);
    busy_++;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = slots_[order_[i]];
        if (r.alive && r.ownerKey == &g && r.owner == key && (destroyed || !r.keepWhileInactive)) KillSilently(r);
    }
    busy_--;
    if (busy_ == 0) Compact();
}

void TweenManager::OwnerDeactivated(const GameObject& g) { KillOwnedBy(g, false); }
void TweenManager::OwnerDestroyed(const GameObject& g) { KillOwnedBy(g, true); }

void TweenManager::Compact() {
    if (!dirty_ || busy_ > 0) return;
    dirty_ = false;
    // Drivers and callbacks of dead tweens are destroyed after the lists are consistent:
    // destructors of captured values may make or kill tweens.
    std::vector<std::unique_ptr<TweenDriver>> drivers;
    std::vector<TweenCallback> callbacks;
    busy_++;
    size_t w = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        TweenRecord& r = slots_[slot];
        if (r.alive) {
            // Survivors move forward in place and keep creation order: slots 4, 7, 2 with 7 dead
            // become 4, 2.
            order_[w++] = slot;
            continue;
        }
        if (r.driver) drivers.push_back(std::move(r.driver));
        for (TweenCallback* cb : {&r.onStart, &r.onUpdate, &r.onStepComplete, &r.onComplete})
            if (*cb) callbacks.push_back(std::move(*cb));
        // Freeing the slot any earlier would let Create reuse it while order_ still lists it, and
        // the new tween would be updated twice.
        freeSlots_.push_back(slot);
    }
    order_.resize(w);
    busy_--;
    drivers.clear();
    callbacks.clear();
    // Catches kills made by the destructors above that have not been compacted yet.
    if (dirty_) Compact();
}

void TweenManager::Reserve(size_t tweens) {
    order_.reserve(tweens);
    freeSlots_.reserve(tweens);
    ownerCounts_.reserve(tweens);
}

// The raised busy_ stops KillSilently from compacting order_ in the middle of this loop. When
// called from a tween callback, the cleanup waits for the outer update to finish. Slots keep their
// generations, so older handles stay invalid.
void TweenManager::Clear() {
    busy_++;
    for (uint32_t slot : order_) KillSilently(slots_[slot]);
    busy_--;
    Compact();
}

}  // namespace engine::detail
