/*
 * Add and RunAll share one process-wide list that is only ever appended to, so each RunAll repeats
 * every hook registered so far, and an exception ends only the hook that threw it.
 */
#include "engine/core/BootHooks.h"
#include <exception>
#include <utility>
#include <vector>
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> hook;
};
// Built on first use: registrations run during static initialisation, in any file order.
std::vector<Entry>& Hooks() {
    static std::vector<Entry> hooks;
    return hooks;
}
}  // namespace

void BootHooks::Add(std::string name, std::function<void()> hook) {
    // An empty function is dropped here, since calling it in RunAll would throw
    // std::bad_function_call.
    if (hook) Hooks().push_back({std::move(name), std::move(hook)});
}

void BootHooks::RunAll() {
    for (const Entry& e : Hooks()) {
        try {
            e.hook();
        } catch (const std::exception& ex) {
            Log::Error("Boot hook \"" + e.name + "\" failed: " + ex.what());
        } catch (...) {
            Log::Error("Boot hook \"" + e.name + "\" failed");
        }
    }
}

size_t BootHooks::Count() { return Hooks().size(); }

}  // namespace engine
