#pragma once
// The stand-in services' mailbox: callbacks posted during a frame (or between frames) run in
// the services module's update phase of a later frame, on the main thread. A callback that
// throws is logged with the service's name and the others still run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class ServiceCalls {
public:
    // Runs f in the services' update phase of the next frame (never inside this call).
    static void Post(std::string_view who, std::function<void()> f);
    // Engine side: runs every call posted before the current frame began, oldest first.
    static void Run();
    static size_t Pending();
    static void Clear();

    // Calls f, logging anything it throws as "<who>: <what> threw: <message>".
    // Returns false when it threw.
    static bool Guard(std::string_view who, std::string_view what, const std::function<void()>& f);

    // Wall-clock helpers for the record files.
    static int64_t UnixNow();
    // "2024-05-01T10:00:00Z"
    static std::string UtcText(int64_t unixSeconds);
};

}  // namespace engine
