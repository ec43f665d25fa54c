#pragma once
// Engine-side bookkeeping of the component lifecycle: activation walks, the update list,
// pending starts and deferred destruction.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

class Lifecycle {
public:
    // Recomputes active-in-hierarchy below (and including) g and runs the hooks of every
    // object whose state changed, in pre-order.
    static void Refresh(GameObject& g);
    static void BringLive(Component& c);
    static void TakeDown(Component& c);
    static void RunPendingStarts();
    static void RunStepHooks();
    static void RunFrameHooks();
    static void QueueDestroy(GameObject& g);
    static void QueueDestroy(Component& c);
    static void ProcessDestroyQueue();
    // Runs f on every live component in creation order (a throw is logged naming the hook).
    static void ForEachLive(const char* hook, const std::function<void(Component&)>& f);
    // Calls a hook and logs (with the object's name) anything it throws.
    static void Guard(Component& c, const char* hook, const std::function<void()>& f);
    static size_t LiveCount();
    static void Clear();
    // Destroys objects at once, running their hooks (scene unload, shutdown).
    static void DestroyNow(GameObject& g);
    // Takes a component off the update list without any hook (it is being deleted).
    static void Forget(Component& c);

private:
    static void RefreshWalk(GameObject& g, bool parentActive);
    // Clears the component's slot in the update list (compacted later).
    static void LeaveUpdateList(Component& c);
    // Runs one per-step or per-frame hook on every live, started component.
    static void RunUpdateHooks(void (Component::*hook)(), const char* hookName);
    static void Compact();
};

// The scene's root objects and its name.
class Scene {
public:
    static const std::vector<GameObject*>& Roots();
    static const std::string& Name();
    static void SetName(const std::string& n);
    // Destroys every root that does not survive scene loads, at once, with their hooks.
    static void UnloadCurrent();
    // Destroys everything (shutdown).
    static void Clear();
    static void AddRoot(GameObject* g);
    static void RemoveRoot(GameObject* g);
    static int RootIndex(const GameObject* g);
    static void MoveRoot(GameObject* g, int index);
};

}  // namespace engine
