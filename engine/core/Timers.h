#pragma once
// Real-time callbacks, polled on the main thread once per frame (after the frame tweens).
// They belong to no object: capture Ref<T> handles and test them inside the callback.
#include <cstdint>
#include <functional>

namespace engine {

class Timers {
public:
    using Id = uint64_t;
    // Calls callback once realSeconds of unscaled time have passed (it keeps running at time
    // scale 0). A delay of 0 or less runs the callback at once, inside this call. Returns an
    // id for Cancel (0 when the callback is empty).
    static Id After(float realSeconds, std::function<void()> callback);
    // True when a pending timer was cancelled; unknown, fired or cancelled ids do nothing.
    static bool Cancel(Id id);
    // Timers still waiting.
    static size_t Count();

    // Engine side: runs every timer that is due, earliest first. A callback that throws is
    // logged and the others still run.
    static void Poll();
    static void Clear();
};

}  // namespace engine
