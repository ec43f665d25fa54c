#pragma once
// Base class of every behaviour attached to a GameObject, with the lifecycle hooks.
#include <string>
#include <vector>
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Joint2D;
struct Collision2D;
struct Trigger2D;
class Routine;
struct RoutineHandle;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    // The component's own switch. A disabled component gets no hooks or events.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy, and created.
    bool isActiveAndEnabled() const { return live_; }
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }
    // Marked for destruction at the end of the frame (itself or its object).
    bool IsDestroying() const;

    // Lookups relative to this component's object.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines (C++20 coroutines) owned by this component. The first step runs at once.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    // --- hooks ---
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnContactBegin(const Collision2D&) {}
    virtual void OnContactEnd(const Collision2D&) {}
    virtual void OnTriggerEntered(const Trigger2D&) {}
    virtual void OnTriggerExited(const Trigger2D&) {}
    virtual void OnJointBroken(Joint2D&) {}
    virtual void OnParticleHit(GameObject&) {}
    virtual void OnAppBackground(bool) {}
    virtual void OnAppQuit() {}

    // The registered type name (set by the component registry; "" for unregistered classes).
    virtual const char* TypeName() const { return ""; }
    // Engine components that must not be removed (Transform) say so.
    virtual bool IsRemovable() const { return true; }

    // --- engine side ---
    // Index in the engine's update list, -1 when not listed.
    int updateIndex_ = -1;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class CloneAccess;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;       // between OnEnabled and OnDisabled
    bool destroying_ = false; // this component alone was destroyed
    bool startQueued_ = false;
};

}  // namespace engine
