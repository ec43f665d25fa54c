#pragma once
// Functions run at the start of every engine boot, before the modules start. Code above the
// engine registers here the state it keeps for the whole run, so that a second boot in the same
// process (a restart) starts as fresh as the first; the engine knows nothing of what they do.
// Register from a static initialiser; hooks run in the order they were added.
//
//   namespace { const engine::BootHook reset("my statics", &MyStatics::Reset); }
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class BootHooks {
public:
    static void Add(std::string name, std::function<void()> hook);
    // Runs every hook; one that throws is logged with its name and the others still run.
    static void RunAll();
    static size_t Count();
};

// Registers a boot hook when constructed (a namespace-scope constant in the registering file).
struct BootHook {
    BootHook(std::string name, std::function<void()> hook) { BootHooks::Add(std::move(name), std::move(hook)); }
};

}  // namespace engine
