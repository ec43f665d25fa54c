#pragma once
// Engine side of the tween library: the tween records, their update and owner tracking.
// Game code uses the Tween handle and the Tweens:: builders in Tween.h instead.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

namespace detail {

// What a tween animates. Values are read in Begin (when the tween starts) and written by
// Apply with the eased progress.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() {}
    // Distance covered by one loop, for speed-based tweens.
    virtual float Distance() const { return 0; }
    virtual void Apply(float progress) { (void)progress; }
    virtual void LoopEnded() {}
    virtual void Completed() {}
    // Delayed calls and timers always run linear.
    virtual bool UsesEase() const { return true; }
};

using TweenCallback = std::shared_ptr<const std::function<void()>>;

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool paused = false;
    bool started = false;
    bool delayDone = false;
    bool speedBased = false;
    bool keepWhileInactive = false;
    bool ownerExplicit = false;
    bool hasOwner = false;
    bool hasTarget = false;
    bool completing = false;  // inside its own completion: a Kill(true) there is a plain kill
    Ease ease = Ease::OutQuad;
    TweenUpdate mode = TweenUpdate::Frame;
    int loops = 1;
    int completedLoops = 0;
    double delay = 0;
    double delayElapsed = 0;
    double elapsed = 0;
    double duration = 0;  // seconds, or a speed until a speed-based tween starts
    WeakRef owner;
    WeakRef target;
    const GameObject* ownerKey = nullptr;
    std::unique_ptr<TweenDriver> driver;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete;
};

class TweenManager {
public:
    static TweenManager& Get();

    Tween Create(std::unique_ptr<TweenDriver> driver, float duration);
    TweenRecord* Find(const Tween& t);
    // Whether its owner and target still let it run (alive, and active unless kept).
    bool OwnerLets(const TweenRecord& r) const;

    void SetOwner(TweenRecord& r, const GameObject* owner);
    void SetTarget(TweenRecord& r, const Object* target);
    void Kill(TweenRecord& r, bool complete);
    int KillAll(const Object* target, bool complete);

    // One update of every tween in that mode by dt seconds, in creation order.
    void Update(TweenUpdate mode, float dt);
    // Lifecycle notifications: kill the tweens that object owns, silently.
    void OwnerDeactivated(const GameObject& g);
    void OwnerDestroyed(const GameObject& g);

    size_t Count() const { return aliveCount_; }
    void Reserve(size_t tweens);
    void Clear();

private:
    void KillSilently(TweenRecord& r);
    void Advance(TweenRecord& r, double dt);
    bool StartUp(TweenRecord& r);
    void KillOwnedBy(const GameObject& g, bool destroyed);
    void Compact();
    void Report(TweenRecord& r, const char* what);

    std::deque<TweenRecord> slots_;   // stable addresses while callbacks create tweens
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_;     // creation order
    std::unordered_map<const GameObject*, uint32_t> ownerCounts_;
    size_t aliveCount_ = 0;
    int busy_ = 0;                    // inside an update or a completing Kill
    bool dirty_ = false;
};

}  // namespace detail
}  // namespace engine
