#include "engine/services/ServiceCalls.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <exception>
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct PendingCall {
    long frame;  // frame count when posted; runs once the count has moved on
    std::string who;
    std::function<void()> f;
};
std::deque<PendingCall>& Queue() {
    static std::deque<PendingCall> q;
    return q;
}
}  // namespace

void ServiceCalls::Post(std::string_view who, std::function<void()> f) {
    if (!f) return;
    Queue().push_back({Time::frameCount(), std::string(who), std::move(f)});
}

void ServiceCalls::Run() {
    auto& q = Queue();
    const long now = Time::frameCount();
    // Calls posted by the callbacks below carry this frame's count and wait for the next one.
    while (!q.empty() && q.front().frame < now) {
        PendingCall call = std::move(q.front());
        q.pop_front();
        Guard(call.who, "a callback", call.f);
    }
}

size_t ServiceCalls::Pending() { return Queue().size(); }

void ServiceCalls::Clear() { Queue().clear(); }

bool ServiceCalls::Guard(std::string_view who, std::string_view what, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(who) + ": " + std::string(what) + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(who) + ": " + std::string(what) + " threw an unknown exception");
    }
    return false;
}

int64_t ServiceCalls::UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string ServiceCalls::UtcText(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return "1970-01-01T00:00:00Z";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace engine
