/*
 * Maps each event name to a list of handlers, at most one per class, and calls them on an object's
 * components. Send works on copies of the handlers and weak references to the components, then
 * picks one handler per component, so changes made by a called method cannot upset the loop.
 */
#include "engine/render/AnimationEvents.h"
#include <unordered_map>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Handler {
    std::type_index type;
    bool (*matches)(Component&);
    std::function<void(Component&)> call;
};

// Created on first use, because classes register from static initialisers, which may run before
// this source's own globals are ready.
std::unordered_map<std::string, std::vector<Handler>>& Table() {
    static std::unordered_map<std::string, std::vector<Handler>> table;
    return table;
}

}  // namespace

void AnimationEvents::Add(const std::string& name, std::type_index type, Matches matches, Call call) {
    if (name.empty()) {
        Log::Error("an animation event needs a name");
        return;
    }
    auto& list = Table()[name];
    for (auto& h : list) {
        if (h.type == type) {
            h.call = std::move(call);
            return;
        }
    }
    list.push_back(Handler{type, matches, std::move(call)});
}

bool AnimationEvents::IsRegistered(const std::string& name) {
    auto it = Table().find(name);
    return it != Table().end() && !it->second.empty();
}

void AnimationEvents::Unregister(const std::string& name) { Table().erase(name); }

int AnimationEvents::Send(GameObject& object, const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end() || it->second.empty()) return 0;
    // Copy the handlers and hold the components weakly: a method may register events, add or
    // remove components, or destroy and deactivate things.
    std::vector<Handler> handlers = it->second;
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (auto& c : object.components()) targets.emplace_back(c.get());
    int called = 0;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // Checked just before each call rather than when the list is made, since an earlier method
        // may have destroyed, disabled or detached this component.
        if (!c || !c->isActiveAndEnabled() || c->gameObject() != &object) continue;
        const Handler* pick = nullptr;
        std::type_index exact(typeid(*c));
        // The exact class needs a full pass of its own: in a single pass, a base class registered
        // earlier would win over it.
        for (auto& h : handlers) {
            if (h.type == exact) {
                pick = &h;
                break;
            }
        }
        if (!pick) {
            // When several base classes registered the name, the one registered first is taken,
            // not the nearest.
            for (auto& h : handlers) {
                if (h.matches(*c)) {
                    pick = &h;
                    break;
                }
            }
        }
        if (!pick) continue;
        // Counted before the call, so a method that throws is included in the result.
        ++called;
        const std::string hook = "animation event " + name;
        Lifecycle::Guard(*c, hook.c_str(), [&] { pick->call(*c); });
    }
    return called;
}

}  // namespace engine
