#pragma once
// Scene objects: name, tag, layer, active flag, a Transform, components and children.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject final : public Object {
public:
    // Use CreateObject / Instantiate; objects are owned by the scene or their parent.
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    // An unknown tag logs an error and keeps the old one.
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer on this object and every descendant, inactive ones included.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }

    // Components.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds an already constructed component (the template registry uses this).
    Component* AttachComponent(std::unique_ptr<Component> c);
    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        WalkPreOrder(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        WalkPreOrder(includeInactive, [&](const GameObject& g) {
            for (auto& c : g.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int ComponentIndex(const Component* c) const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
    void SetParent(GameObject* p, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    GameObject* FindChild(const std::string& name) const;
    // Direct child first; failing that the same search in each child's subtree, in child order.
    GameObject* FindDescendant(const std::string& name) const;
    // "a/b/c" walks direct children.
    GameObject* FindPath(const std::string& path) const;
    // Relative path from ancestor (exclusive) to this object, "" for the ancestor itself.
    std::string PathFrom(const GameObject* ancestor) const;
    bool IsDescendantOf(const GameObject* ancestor) const;
    GameObject* Root() { GameObject* g = this; while (g->parent_) g = g->parent_; return g; }

    // Pre-order walk; the visitor returns false to stop. Inactive subtrees are skipped unless asked.
    template <typename F> bool WalkPreOrder(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return true;
        if (!includeInactive && !activeSelf_) return true;
        if (!f(*this)) return false;
        for (size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->WalkPreOrder(includeInactive, f)) return false;
        return true;
    }

    // Marked for destruction at the end of this frame (itself or an ancestor).
    bool IsDestroying() const;
    bool surviveSceneLoad() const { return surviveSceneLoad_; }
    // Engine hooks: the physics world re-attaches colliders and refilters fixtures through these.
    using ObjectHook = void (*)(GameObject&);
    static inline ObjectHook onParentChanged = nullptr;
    static inline ObjectHook onLayerChanged = nullptr;

    // Prototypes are the inactive master copies held by templates; they get no hooks.
    bool isPrototype() const { return prototype_; }
    bool inScene() const { return inScene_; }

private:
    friend class Lifecycle;
    friend class CloneAccess;
    friend class Scene;
    friend class Transform;
    friend GameObject* CreateObject(const std::string&, GameObject*);
    friend GameObject* CreatePrototype(const std::string&, GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    void DetachFromParent();
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool prototype_ = false;
    bool inScene_ = false;
    bool destroying_ = false;
    bool surviveSceneLoad_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;  // owned
    std::vector<std::unique_ptr<Component>> components_;
};

// --- scene-level operations ---
// An empty, active object at the parent's origin (or the world origin), layer 0, tag "Untagged".
GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
// A detached, inactive master copy (templates). It never gets hooks and is never in the scene.
GameObject* CreatePrototype(const std::string& name, GameObject* parent = nullptr);
// Deep copy of a template prototype or a live object; references inside are remapped to the copy.
GameObject* Instantiate(const GameObject* source, Vec3 position, float rotation, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* source, GameObject* parent = nullptr);
// Destruction happens at the end of the frame; repeating it or passing null does nothing.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys a prototype tree at once (templates being unloaded).
void DestroyPrototype(GameObject* object);
void DontDestroyOnLoad(GameObject* object);
// First object with that exact name: roots in order, each subtree depth-first, inactive included.
GameObject* FindObject(const std::string& name);

// Templated lookups of Component.
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }

}  // namespace engine
