#pragma once
// Value animation: delayed calls, looping timers, getter/setter tweens of floats, ints,
// vectors and colours, transform shortcuts and path tweens.
//
//   Tweens::Move(transform(), Vec2{3, 1}, 0.5f).SetEase(Ease::InOutSine).OnComplete([] { ... });
//   Tween t = Tweens::Timer(0.1f, [this] { Fire(); }, gameObject()).SetUpdate(TweenUpdate::FrameUnscaled);
//   t.Kill();
//
// Rules every tween follows:
// - The default ease is OutQuad; delayed calls and timers run linear.
// - A tween has an owner object: the target's object by default (transform shortcuts,
//   SetTarget), or the one given to DelayedCall/Timer/SetOwner. When the owner is destroyed
//   or deactivated (a pool return included) the tween is killed silently and never calls
//   back again, unless SetKeepWhileInactive() was set (then only destruction kills it).
//   Getter/setter tweens without a target or owner live until they end or are killed:
//   capture Ref<T> handles in such getters and setters.
// - Start values are read when the tween starts (after its delay), and a speed-based tween
//   fixes its duration (distance / speed) then.
// - Loops restart from the beginning; -1 loops forever.
// - A callback, getter or setter that throws gets the tween killed, with a log line.
// - Handles are weak: every call on an empty, finished or killed handle does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class GameObject;
class Transform;
class EngineModule;

enum class TweenUpdate {
    Frame,          // per frame on scaled time (the default)
    FrameUnscaled,  // per frame on unscaled time (runs at time scale 0)
    Step,           // per physics step, on the fixed delta
};

// Which local axis of the target points along a path when the path orients it.
enum class PathForward { PlusX, MinusX };

// Weak, generation-checked handle of a tween. Setters return the handle for chaining and
// are meant to be called right after creation, before the tween's first update.
class Tween {
public:
    Tween() = default;

    // False once the tween has finished or been killed, or its owner or target is gone
    // (a paused tween is still active).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPaused() const;

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // n plays (values below 1 play once), or -1 for endless.
    Tween SetLoops(int loops) const;
    Tween SetUpdate(TweenUpdate mode) const;
    // The duration argument of the builder becomes a speed in units (or degrees) per second.
    Tween SetSpeedBased(bool on = true) const;
    // The key KillAll(target) matches; also becomes the owner's source unless SetOwner was used.
    Tween SetTarget(const Object* target) const;
    // nullptr: no owner (the tween lives until it ends or is killed).
    Tween SetOwner(const GameObject* owner) const;
    Tween SetKeepWhileInactive(bool keep = true) const;

    // After the delay, before the first change.
    Tween OnStart(std::function<void()> f) const;
    // After every change.
    Tween OnUpdate(std::function<void()> f) const;
    // At the end of every loop.
    Tween OnStepComplete(std::function<void()> f) const;
    Tween OnComplete(std::function<void()> f) const;

    // Harmless on an empty or finished handle and inside the tween's own callbacks.
    // complete = true first jumps to the end value and calls OnComplete (and a delayed
    // call's callback).
    void Kill(bool complete = false) const;
    void Pause() const;
    void Resume() const;

    bool operator==(const Tween&) const = default;

    // Engine side.
    uint32_t index = 0;
    uint32_t generation = 0;
};

struct PathOptions {
    // Turn the target so its forward axis follows the direction of travel.
    bool orient = false;
    PathForward forward = PathForward::PlusX;
    // Where the positions go instead of the transform (a body's position, for instance).
    std::function<void(Vec2)> setPosition;
    // Where the orientation goes (degrees) instead of the transform's world rotation.
    std::function<void(float)> setRotation;
};

namespace Tweens {

// --- calls and timers (always linear) ---
// Calls callback after delay seconds. A delay of 0 or less fires at the next tween update,
// never inside this call.
Tween DelayedCall(float delay, std::function<void()> callback, const GameObject* owner = nullptr);
// Calls callback at the end of every period, loops times (-1: until killed). A period of 0
// or less fires at most once per update.
Tween Timer(float period, std::function<void()> callback, const GameObject* owner = nullptr, int loops = -1);

// --- getter/setter tweens of float, int, Vec2, Vec3 and Color ---
// The value type is the getter's return type. An int tween reports the eased value rounded
// to the nearest integer, at start and whenever the rounded value changes.
Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

template <typename Getter, typename Setter>
Tween To(Getter get, Setter set, std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end,
         float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    if constexpr (std::is_same_v<T, float>) return ToFloat(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<T, int>) return ToInt(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<T, Vec2>) return ToVec2(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<T, Vec3>) return ToVec3(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<T, Color>) return ToColor(std::move(get), std::move(set), end, duration);
    else static_assert(std::is_same_v<T, float>, "tweens animate float, int, Vec2, Vec3 or Color");
}

// --- transform shortcuts (target: the transform; owner: its object) ---
// World position; the Vec2 form keeps z.
Tween Move(Transform* target, Vec3 end, float duration);
Tween Move(Transform* target, Vec2 end, float duration);
Tween MoveLocalY(Transform* target, float endY, float duration);
// Local z rotation in degrees. shortestWay turns the short way round from the current angle
// (read in [0, 360)); otherwise the angle runs numerically from it to endDegrees.
Tween RotateLocalZ(Transform* target, float endDegrees, float duration, bool shortestWay = true);
Tween ScaleLocal(Transform* target, Vec3 end, float duration);
Tween ScaleLocalX(Transform* target, float endX, float duration);
Tween ScaleLocalY(Transform* target, float endY, float duration);

// --- shortcuts over accessors of other modules (UI rect transforms, sprite renderers) ---
// Tweens the x (or y) of an anchored position through its getter and setter; the other
// coordinate is read back at every write. target is the rect transform (key and owner).
Tween AnchorPosX(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, float endX,
                 float duration);
Tween AnchorPosY(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, float endY,
                 float duration);
// A renderer's colour through its getter and setter; target is the renderer.
Tween ColorTo(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration);

// --- paths ---
// Catmull-Rom from the target's current position through points, sampled 10 times per
// segment, at constant speed along the path. duration is a speed with SetSpeedBased().
Tween Path(Transform* target, std::vector<Vec2> points, float duration, PathOptions options = {});

// --- bulk operations ---
// Kills every tween whose target is target (a transform, renderer, body...). Returns how many.
int KillAll(const Object* target, bool complete = false);
// Tweens that are active (running, waiting out their delay or paused).
size_t Count();
// A sizing hint (the game asks for 900 tweens and 500 sequences); no limit is enforced.
void SetCapacity(int tweens, int sequences);
// Kills everything silently (engine shutdown, tests).
void Clear();

}  // namespace Tweens

// The frame-loop module: step-mode tweens at the start of each physics step; frame tweens
// (scaled, then unscaled) and then the real-time Timers in the per-frame update; owner
// deactivation and destruction kill tweens silently.
std::unique_ptr<EngineModule> CreateTweenModule();

}  // namespace engine
