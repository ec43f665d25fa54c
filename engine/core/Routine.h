#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the frame loop.
//
//   Routine Blink(Ref<GameObject> lamp, int times) {       // parameters by value
//       for (int i = 0; i < times && lamp; ++i) {
//           lamp->SetActive(!lamp->activeSelf());
//           co_await Seconds(0.1f);
//       }
//   }
//   handle = StartCoroutine(Blink(lampObject, 5));
//
// What a routine can wait for:
//   co_await NextFrame();          the next frame, after OnFrame and the frame tweens
//   co_await Seconds(t);           game seconds (stands still at time scale 0)
//   co_await RealSeconds(t);       unscaled seconds
//   co_await EndOfFrame();         the end of this frame, after rendering
//   co_await NextStep();           after the next physics step's event dispatch
//   co_await WaitUntil(pred);      the first frame where pred() is true
//   co_await WaitDone(request);    an async request (anything with isDone()) has finished;
//   co_await request;              the same, written directly
//   co_await Other(args);          starts another routine and waits until it ends
// Every wait suspends for at least one frame (a wait of 0 s or less resumes on the next
// frame), except awaiting a nested routine, which runs its first step at once and continues
// the caller in the same frame when it ends.
//
// Lifetime rules (the frame of a routine lives until it finishes or is stopped):
// - Write routines as plain functions or member functions taking their parameters BY VALUE,
//   and start a member routine on its own component (the routine keeps `this`).
//   Reference parameters and the captures of a lambda coroutine are not copied into the
//   routine, so they dangle once the caller returns: never write
//   StartCoroutine([this]() -> Routine { ... }()).
// - A routine ends for good when its component is disabled or destroyed or its object is
//   deactivated, even from inside its own step; its locals are destroyed at its next
//   suspension. Hold other objects through Ref<T> and test them after every wait.
// - A routine that throws ends with a log line naming its object. An exception thrown by a
//   nested routine reaches the awaiting routine first, which may catch it.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    // True while the routine has not finished or been stopped.
    bool IsRunning() const;
};

class Routine;

namespace detail {
struct RoutineState;

// Marks the awaitables a routine accepts; anything else is refused at compile time
// (a foreign awaitable would resume the routine behind the scheduler's back).
struct RoutineAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

template <typename T>
concept HasIsDone = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};
template <typename T>
concept PointsToIsDone = requires(const T& t) {
    { t->isDone() } -> std::convertible_to<bool>;
    { static_cast<bool>(t) };
};
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed without running.
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }

    // Engine side: hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }

    // `co_await Other()` inside a routine: runs it as part of this routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        // Runs the child's first step here; false (carry on at once) when it ended in it.
        bool await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{Release()}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        Handle parent;               // the routine awaiting this one, if nested
        std::exception_ptr error;    // what a nested routine threw, for its parent
        bool eager = false;          // running its first step inside the parent's co_await

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        template <typename T>
        decltype(auto) await_transform(T&& a);
    };

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// --- awaitables ---

struct WaitNextFrame : detail::RoutineAwaitable {
    void await_suspend(Routine::Handle h) const;
};
struct WaitSeconds : detail::RoutineAwaitable {
    float seconds = 0;
    bool realTime = false;
    void await_suspend(Routine::Handle h) const;
};
struct WaitEndOfFrame : detail::RoutineAwaitable {
    void await_suspend(Routine::Handle h) const;
};
struct WaitNextStep : detail::RoutineAwaitable {
    void await_suspend(Routine::Handle h) const;
};
struct WaitCondition : detail::RoutineAwaitable {
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h);
};

inline WaitNextFrame NextFrame() { return {}; }
// Game seconds; resumes on the first frame where the scaled time since the wait began is >= t.
inline WaitSeconds Seconds(float t) { WaitSeconds w; w.seconds = t; return w; }
// Unscaled seconds; keeps running at time scale 0.
inline WaitSeconds RealSeconds(float t) { WaitSeconds w; w.seconds = t; w.realTime = true; return w; }
inline WaitEndOfFrame EndOfFrame() { return {}; }
// Resumes after the next physics step's event dispatch; waits through a pause (no steps).
inline WaitNextStep NextStep() { return {}; }
// Checked once per frame from the next frame on. A predicate that throws ends the routine.
inline WaitCondition WaitUntil(std::function<bool()> predicate) {
    WaitCondition w;
    w.predicate = std::move(predicate);
    return w;
}
// Waits until request.isDone(). A shared_ptr (kept alive by the wait) or a raw pointer
// works too; a null pointer counts as done. An lvalue request is referred to, not copied,
// so it must outlive the wait (a local of the routine does).
template <typename R>
WaitCondition WaitDone(R&& request) {
    using D = std::remove_cvref_t<R>;
    if constexpr (detail::PointsToIsDone<D>) {
        if constexpr (std::is_lvalue_reference_v<R> && !std::is_copy_constructible_v<D>) {
            const D* p = &request;  // a unique_ptr the routine holds
            return WaitUntil([p] { return !*p || static_cast<bool>((*p)->isDone()); });
        } else if constexpr (!std::is_copy_constructible_v<D>) {
            auto held = std::make_shared<D>(std::move(request));
            return WaitUntil([held] { return !*held || static_cast<bool>((*held)->isDone()); });
        } else {
            return WaitUntil([p = D(std::forward<R>(request))] { return !p || static_cast<bool>(p->isDone()); });
        }
    } else {
        static_assert(detail::HasIsDone<D>, "WaitDone needs something with isDone()");
        if constexpr (std::is_lvalue_reference_v<R>) {
            const D* p = &request;
            return WaitUntil([p] { return static_cast<bool>(p->isDone()); });
        } else {
            auto held = std::make_shared<D>(std::move(request));
            return WaitUntil([held] { return static_cast<bool>(held->isDone()); });
        }
    }
}

template <typename T>
decltype(auto) Routine::promise_type::await_transform(T&& a) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_base_of_v<detail::RoutineAwaitable, D> || std::is_same_v<D, Routine>) {
        return std::forward<T>(a);
    } else if constexpr (detail::HasIsDone<D> || detail::PointsToIsDone<D>) {
        return WaitDone(std::forward<T>(a));
    } else {
        static_assert(std::is_base_of_v<detail::RoutineAwaitable, D>,
                      "a routine can await NextFrame, Seconds, RealSeconds, EndOfFrame, NextStep, "
                      "WaitUntil, WaitDone, a request with isDone() or another Routine");
        return std::forward<T>(a);
    }
}

namespace Routines {
// Starts r on owner; the first step runs before this returns. Refused (empty handle and a
// log line) on a disabled component or an inactive object.
RoutineHandle Start(Component* owner, Routine r);
// Ends the routine and clears the handle. Nothing happens on an empty or finished handle.
// A routine stopping itself keeps running until its next wait, then ends.
void Stop(RoutineHandle& h);
void StopAllFor(Component* owner);
// Frame-loop side.
void ResumeFrame();
void ResumeAfterStep();
void ResumeEndOfFrame();
void Clear();
// Routines that have not finished or been stopped.
size_t Count();
}  // namespace Routines

}  // namespace engine
