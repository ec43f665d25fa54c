#pragma once
// How Instantiate copies an object tree. The component registry supplies the function that
// builds the copy (components and field values, references remapped inside the copy); the
// core then places the copy in the scene and runs its lifecycle.
#include <string>

namespace engine {

class GameObject;
class Component;

// Builds a detached copy of source's tree with CreatePrototype; no hooks run.
using CloneTreeFn = GameObject* (*)(const GameObject& source);
void SetCloneTreeFunction(CloneTreeFn fn);
GameObject* CloneTree(const GameObject& source);

// Raw state access for the registry and the template loader (no hooks, no notifications).
class CloneAccess {
public:
    static void CopyObjectState(const GameObject& from, GameObject& to);  // name, tag, layer, active flag, local pose
    static void CopyComponentState(const Component& from, Component& to); // enabled flag
    static void SetActiveSelfRaw(GameObject& g, bool on);
    static void SetLayerRaw(GameObject& g, int layer);
    static void SetTagRaw(GameObject& g, const std::string& tag);
    // Placing finished copies in the scene (Instantiate and the scene loader): SetSceneState
    // makes the whole tree scene objects, Attach hangs it under parent (or among the roots).
    static void SetSceneState(GameObject& root);
    static void Attach(GameObject& g, GameObject* parent);
};

}  // namespace engine
