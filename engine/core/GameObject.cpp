/*
 * Keeps the tree of scene objects and drives their components through creation, enabling,
 * starting, per-frame hooks and teardown. An object's effective activity follows from its parent's
 * activity and its own flags; when it changes, its components join or leave one shared update
 * list. Queues of starts and destructions hold weak references, because hooks may delete what is
 * queued. Destroy only queues: ProcessDestroyQueue later runs the hooks, deletes and compacts the
 * list. A copy is built detached, marked as a scene object, attached and only then refreshed, so
 * its hooks find it in place. The shared state sits in function statics without locks, so callers
 * must stay on one thread.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Clone.h"
#include "engine/core/Routine.h"
#include <algorithm>
#include <exception>
#include <unordered_set>

namespace engine {

// ---------------------------------------------------------------- handles

namespace {
// Serials start at 1 and are not reused, unlike slot indexes, so sorting by them gives creation
// order.
uint64_t& SerialCounter() {
    static uint64_t n = 0;
    return n;
}
}  // namespace

// Built on first use, so an object constructed during static initialization elsewhere still finds
// the table ready.
std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s(1);  // index 0 is never handed out
    return s;
}
std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}
// Reuses the most recently freed slot before growing the table. The generation is only read here
// because Release has already advanced it: if the last holder of slot 7 had generation 3, the next
// one gets 4, and an old (7, 3) pair no longer matches.
uint32_t HandleTable::Acquire(Object* o, uint32_t& generationOut) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t idx;
    if (!f.empty()) {
        idx = f.back();
        f.pop_back();
    } else {
        idx = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[idx].object = o;
    generationOut = s[idx].generation;
    return idx;
}
void HandleTable::Release(uint32_t index) {
    auto& s = slots();
    if (index == 0 || index >= s.size()) return;
    s[index].object = nullptr;
    s[index].generation++;
    // After 4294967295 the increment wraps to 0; moving on to 1 means a released slot is never
    // left with generation 0.
    if (s[index].generation == 0) s[index].generation = 1;
    freeList().push_back(index);
}
size_t HandleTable::LiveCount() {
    size_t n = 0;
    for (auto& sl : slots()) n += sl.object != nullptr;
    return n;
}

Object::Object() {
    index_ = HandleTable::Acquire(this, generation_);
    serial_ = ++SerialCounter();
}
// A base destructor runs after the derived ones, so the slot still points at the object while its
// derived destructor is working.
Object::~Object() { HandleTable::Release(index_); }

// ---------------------------------------------------------------- lifecycle state

namespace {
// A component leaving updateList has its slot set to null instead of erased, so the stored
// updateIndex_ of the others and any walk in progress stay valid. nullSlots counts those holes
// until Compact removes them.
struct LifeState {
    std::vector<Component*> updateList;
    size_t nullSlots = 0;
    std::vector<WeakRef> pendingStarts;
    std::vector<WeakRef> destroyQueue;
    bool processingDestroy = false;
    int iterating = 0;  // a walk over the update list is on the stack: no compaction
};
LifeState& L() {
    static LifeState s;
    return s;
}
void NotifyModulesDisabled(Component& c) {
    for (auto& m : Engine::Get().modules()) m->ComponentDisabled(c);
}
void NotifyModulesDeactivated(GameObject& g) {
    for (auto& m : Engine::Get().modules()) m->ObjectDeactivated(g);
}
void NotifyModulesDestroyed(GameObject& g) {
    for (auto& m : Engine::Get().modules()) m->ObjectDestroyed(g);
}
}  // namespace

void Lifecycle::Guard(Component& c, const char* hook, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " threw: " + e.what(), c.gameObject());
    } catch (...) {
        Log::Error(std::string(hook) + " threw an unknown exception", c.gameObject());
    }
}

// An exception from one hook is logged and swallowed, so the hooks after it still run. The
// handlers read c after the call, so a component has to outlive its own hook; Destroy fits this by
// queueing. The do/while wrapper makes the macro a single statement, usable after an if without
// braces.
#define TW_GUARD(c, hookName, call)                                                   \
    do {                                                                              \
        try {                                                                         \
            call;                                                                     \
        } catch (const std::exception& e) {                                           \
            Log::Error(std::string(hookName) + " threw: " + e.what(), (c).gameObject()); \
        } catch (...) {                                                               \
            Log::Error(std::string(hookName) + " threw", (c).gameObject());           \
        }                                                                             \
    } while (0)

// Hook order is OnCreated, then OnEnabled, then OnStarted from a later RunPendingStarts. OnCreated
// runs once the object is active even if the component itself is disabled; the rest waits for
// enabled_.
void Lifecycle::BringLive(Component& c) {
    GameObject* g = c.gameObject_;
    if (!g || c.live_ || c.destroying_ || !g->activeInHierarchy_) return;
    if (!c.created_) {
        // Set before the hook, so a nested call made from inside OnCreated cannot run it twice.
        c.created_ = true;
        TW_GUARD(c, "OnCreated", c.OnCreated());
        // OnCreated may have switched the object off, queued the component for destruction or
        // already made it live through a nested call; each case ends the work here.
        if (c.live_ || c.destroying_ || !g->activeInHierarchy_) return;
    }
    if (!c.enabled_) return;
    // The flag and the list entry are in place before OnEnabled, so a hook that switches its own
    // component off again gives TakeDown a complete state to undo.
    c.live_ = true;
    auto& s = L();
    c.updateIndex_ = static_cast<int>(s.updateList.size());
    s.updateList.push_back(&c);
    // A component enabled, disabled and enabled again before its start keeps its one queue entry,
    // because startQueued_ is still set.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        s.pendingStarts.emplace_back(&c);
    }
    TW_GUARD(c, "OnEnabled", c.OnEnabled());
}

void Lifecycle::LeaveUpdateList(Component& c) {
    auto& s = L();
    // The slot must really hold this component before it is nulled. A stale index could otherwise
    // wipe another component's entry and upset the nullSlots count.
    if (c.updateIndex_ >= 0 && c.updateIndex_ < static_cast<int>(s.updateList.size()) &&
        s.updateList[c.updateIndex_] == &c) {
        s.updateList[c.updateIndex_] = nullptr;
        s.nullSlots++;
    }
    c.updateIndex_ = -1;
}

// live_ is cleared first, so a nested call from OnDisabled returns at once. Routines are stopped
// after the hook, which also covers those started inside it.
void Lifecycle::TakeDown(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    LeaveUpdateList(c);
    TW_GUARD(c, "OnDisabled", c.OnDisabled());
    Routines::StopAllFor(&c);
    NotifyModulesDisabled(c);
}

void Lifecycle::RefreshWalk(GameObject& g, bool parentActive) {
    bool now = parentActive && g.activeSelf_ && g.inScene_ && !g.prototype_;
    // A child's state depends only on this result and its own flags, so an unchanged object means
    // the subtree needs no visit. A child with activeSelf_ false stays inactive when its parent is
    // switched on, and the walk ends there.
    if (now == g.activeInHierarchy_) return;
    g.activeInHierarchy_ = now;
    if (now) {
        // Indexed, with the size read again each time: a hook may attach a component and
        // reallocate the vector, which would break iterators.
        for (size_t i = 0; i < g.components_.size(); ++i) {
            BringLive(*g.components_[i]);
            // The nested switch-off has already walked the children, so there is nothing left to
            // pass down.
            if (!g.activeInHierarchy_) return;  // a hook switched the object off again
        }
    } else {
        for (size_t i = 0; i < g.components_.size(); ++i) TakeDown(*g.components_[i]);
        NotifyModulesDeactivated(g);
    }
    // Passes the current flag and not the local result, since a hook or a module may have changed
    // the object in the meantime.
    for (size_t i = 0; i < g.children_.size(); ++i) RefreshWalk(*g.children_[i], g.activeInHierarchy_);
}

void Lifecycle::Refresh(GameObject& g) {
    // A root has no parent to hold it back, so it counts as having an active one.
    bool parentActive = g.parent_ ? g.parent_->activeInHierarchy_ : true;
    RefreshWalk(g, parentActive);
}

void Lifecycle::RunPendingStarts() {
    auto& s = L();
    // Starts queued while running these go to the next frame.
    std::vector<WeakRef> batch;
    batch.swap(s.pendingStarts);
    // Creation order, whatever order the components became live in (an object switched on
    // later, a component enabled again before its start).
    std::stable_sort(batch.begin(), batch.end(), [](const WeakRef& a, const WeakRef& b) {
        Object* oa = a.Get();
        Object* ob = b.Get();
        // Dead references sort to the end and compare equal to each other, which keeps the
        // ordering consistent for the sort.
        if (!oa || !ob) return oa != nullptr && ob == nullptr;
        return oa->creationSerial() < ob->creationSerial();
    });
    for (auto& w : batch) {
        auto* c = static_cast<Component*>(w.Get());
        if (!c) continue;
        // Cleared before the checks below: a component skipped because it is off must be able to
        // queue again in BringLive.
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->live_) continue;  // queued again the next time it is enabled
        c->started_ = true;
        TW_GUARD(*c, "OnStarted", c->OnStarted());
    }
}

void Lifecycle::RunUpdateHooks(void (Component::*hook)(), const char* hookName) {
    auto& s = L();
    // A count and not a flag, so the end of a nested walk does not allow compaction while an outer
    // walk still holds an index. TW_GUARD stops exceptions from the hooks, so the matching
    // decrement is reached.
    s.iterating++;
    // Components added during the walk wait for the next one.
    size_t n = s.updateList.size();
    // The second bound covers a hook that shrinks the list, as Clear does.
    for (size_t i = 0; i < n && i < s.updateList.size(); ++i) {
        Component* c = s.updateList[i];
        // Hooks of this kind wait for OnStarted; a live component whose start is still pending is
        // passed over.
        if (c && c->live_ && c->started_) TW_GUARD(*c, hookName, (c->*hook)());
    }
    s.iterating--;
}

void Lifecycle::RunStepHooks() { RunUpdateHooks(&Component::OnStep, "OnStep"); }

void Lifecycle::RunFrameHooks() { RunUpdateHooks(&Component::OnFrame, "OnFrame"); }

// Asks only for live_, not started_, so a component can get this call between OnEnabled and
// OnStarted.
void Lifecycle::ForEachLive(const char* hook, const std::function<void(Component&)>& f) {
    auto& s = L();
    // A snapshot in creation order; a component switched off (or destroyed) by an earlier
    // call is skipped, one switched on during the walk waits for the next time.
    std::vector<Component*> live;
    live.reserve(s.updateList.size());
    for (Component* c : s.updateList)
        if (c && c->live_) live.push_back(c);
    std::sort(live.begin(), live.end(),
              [](const Component* a, const Component* b) { return a->creationSerial() < b->creationSerial(); });
    // The raw pointers are good only until the first call, which may delete components; from here
    // on each is looked up through its weak reference.
    std::vector<WeakRef> weak(live.begin(), live.end());
    for (auto& w : weak) {
        auto* c = static_cast<Component*>(w.Get());
        if (c && c->live_) TW_GUARD(*c, hook, f(*c));
    }
}

size_t Lifecycle::LiveCount() { return L().updateList.size() - L().nullSlots; }

// Slides the entries down in order and rewrites each updateIndex_, which LeaveUpdateList relies
// on. With [A, null, B, null, C], A keeps 0, B moves to 1, C to 2, and the list shrinks to 3.
void Lifecycle::Compact() {
    auto& s = L();
    if (s.nullSlots == 0 || s.iterating > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < s.updateList.size(); ++r) {
        Component* c = s.updateList[r];
        if (!c) continue;
        c->updateIndex_ = static_cast<int>(w);
        s.updateList[w++] = c;
    }
    s.updateList.resize(w);
    s.nullSlots = 0;
}

// The flag makes repeated requests harmless. It is set on the named object alone, which is why
// IsDestroying climbs through the parents.
void Lifecycle::QueueDestroy(GameObject& g) {
    if (g.destroying_) return;
    g.destroying_ = true;
    L().destroyQueue.emplace_back(&g);
}
// The flag keeps BringLive from enabling the component again, but one that is live already goes on
// getting hooks until the queue is processed.
void Lifecycle::QueueDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    L().destroyQueue.emplace_back(&c);
}

// Works at once, without the queue: up to four passes run the teardown hooks over the tree, then
// what remains is forgotten silently, unlinked and deleted. The root is held weakly because a hook
// may delete it, and then there is nothing left to do.
void Lifecycle::DestroyNow(GameObject& g) {
    WeakRef self(&g);
    // Objects below are dying too: nothing may reach them through events any more.
    g.destroying_ = true;
    // Hooks first (pre-order), with the object still in place, then the deletion. A hook may
    // hang new objects under the dying tree (an effect spawned from OnDestroyed): another walk
    // takes those the same way, so nothing live is deleted behind the update list's back.
    std::unordered_set<WeakRef> seen;
    // Stops early when a pass meets no new component. An effect spawned under the tree in the
    // first pass is handled in the second, and the third finds nothing and ends the loop. The
    // limit keeps hooks that spawn on every pass from looping forever.
    for (int pass = 0; pass < 4; ++pass) {
        auto* root = static_cast<GameObject*>(self.Get());
        if (!root) return;
        std::vector<WeakRef> order;
        root->WalkPreOrder(true, [&](const GameObject& o) {
            order.emplace_back(&o);
            return true;
        });
        bool any = false;
        for (auto& w : order) {
            auto* o = static_cast<GameObject*>(w.Get());
            if (!o) continue;
            // Moved out of the dying tree by an earlier hook (a fragment set free): it lives on.
            if (o != root && !o->IsDescendantOf(root)) continue;
            // seen holds objects and components alike. Later passes visit the same objects again,
            // yet each component gets its teardown once and the modules hear of each object once.
            const bool firstVisit = seen.insert(w).second;
            for (size_t k = 0; k < o->components().size(); ++k) {
                Component& c = *o->components()[k];
                if (!seen.insert(WeakRef(&c)).second) continue;
                any = true;
                TakeDown(c);
                // A component whose object was never active had no OnCreated, so it gets no
                // OnDestroyed either.
                if (c.IsCreated()) TW_GUARD(c, "OnDestroyed", c.OnDestroyed());
            }
            // With the object marked inactive, AttachComponent no longer brings a component live
            // on it.
            o->activeInHierarchy_ = false;
            if (firstVisit) NotifyModulesDestroyed(*o);
        }
        if (!any) break;
    }
    auto* still = static_cast<GameObject*>(self.Get());
    if (!still) return;
    // Whatever hooks kept adding past that goes without hooks.
    still->WalkPreOrder(true, [](const GameObject& o) {
        auto& m = const_cast<GameObject&>(o);
        m.activeInHierarchy_ = false;
        for (auto& c : m.components_) Forget(*c);
        return true;
    });
    // The destructor does not unlink the object from its parent or from the scene roots, so this
    // must come before the delete or a dangling pointer would stay in that list.
    still->DetachFromParent();
    delete still;
}

// The silent counterpart of TakeDown: no OnDisabled and no word to the modules, just enough to
// leave no raw pointer in the update list and no routine running.
void Lifecycle::Forget(Component& c) {
    LeaveUpdateList(c);
    if (c.live_) {
        c.live_ = false;
        Routines::StopAllFor(&c);
    }
}

void Lifecycle::ProcessDestroyQueue() {
    auto& s = L();
    // A nested call returns at once; whatever it wanted destroyed is picked up by the outer loop.
    if (s.processingDestroy) return;
    s.processingDestroy = true;
    // OnDestroyed may destroy more: keep going until the queue is empty.
    while (!s.destroyQueue.empty()) {
        std::vector<WeakRef> batch;
        batch.swap(s.destroyQueue);
        for (auto& w : batch) {
            // Null when an earlier entry already deleted it, as when a component and its object
            // were both queued and the object came first.
            Object* o = w.Get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject();
                TakeDown(*c);
                if (c->IsCreated()) TW_GUARD(*c, "OnDestroyed", c->OnDestroyed());
                if (!WeakRef(owner).Alive()) continue;
                auto& comps = owner->components_;
                for (size_t i = 0; i < comps.size(); ++i)
                    if (comps[i].get() == c) {
                        // Moved out before the erase, so the component's destructor runs when the
                        // vector is whole again and no longer lists it.
                        auto keep = std::move(comps[i]);
                        comps.erase(comps.begin() + static_cast<long>(i));
                        keep.reset();
                        break;
                    }
            }
        }
    }
    s.processingDestroy = false;
    Compact();
}

// Empties the lists without running hooks or deleting objects. Components keep their old
// updateIndex_, which LeaveUpdateList tolerates because it compares the slot with the component.
void Lifecycle::Clear() {
    auto& s = L();
    s.updateList.clear();
    s.nullSlots = 0;
    s.pendingStarts.clear();
    s.destroyQueue.clear();
}

// ---------------------------------------------------------------- scene roots

namespace {
struct SceneState {
    std::vector<GameObject*> roots;
    std::string name;
};
SceneState& S() {
    static SceneState s;
    return s;
}
}  // namespace

const std::vector<GameObject*>& Scene::Roots() { return S().roots; }
const std::string& Scene::Name() { return S().name; }
void Scene::SetName(const std::string& n) { S().name = n; }
void Scene::AddRoot(GameObject* g) { S().roots.push_back(g); }
void Scene::RemoveRoot(GameObject* g) { std::erase(S().roots, g); }
int Scene::RootIndex(const GameObject* g) {
    auto& r = S().roots;
    auto it = std::find(r.begin(), r.end(), g);
    return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}
// The index is the final position, counted after the removal: with [A, B, C], moving A to 1 gives
// [B, A, C], and an index of 5 is clamped to the end.
void Scene::MoveRoot(GameObject* g, int index) {
    auto& r = S().roots;
    std::erase(r, g);
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, g);
}
// Modules are told before anything is destroyed. The doomed roots are collected first as weak
// references, since each DestroyNow edits the root list and its hooks may destroy other roots.
// Processing the queue afterwards makes objects that those hooks destroyed go in the same unload.
void Scene::UnloadCurrent() {
    for (auto& m : Engine::Get().modules()) m->SceneUnloading();
    std::vector<WeakRef> doomed;
    for (GameObject* g : S().roots)
        if (!g->surviveSceneLoad()) doomed.emplace_back(g);
    for (auto& w : doomed)
        if (auto* g = static_cast<GameObject*>(w.Get())) Lifecycle::DestroyNow(*g);
    Lifecycle::ProcessDestroyQueue();
}
// Unlike UnloadCurrent, takes roots marked to survive a scene load as well, and does not notify
// the modules of an unload.
void Scene::Clear() {
    std::vector<WeakRef> doomed(S().roots.begin(), S().roots.end());
    for (auto& w : doomed)
        if (auto* g = static_cast<GameObject*>(w.Get())) Lifecycle::DestroyNow(*g);
    Lifecycle::ProcessDestroyQueue();
    S().roots.clear();
}

// ---------------------------------------------------------------- game object

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // Attached by hand because AttachComponent refuses a Transform. It takes index 0, and the
    // destructor removes components from the back, so transform_ stays valid while the others are
    // destroyed.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Runs no lifecycle hooks and leaves the parent's child list alone; whoever deletes an object must
// see to both first.
GameObject::~GameObject() {
    // Children first, then components, last to first.
    auto kids = std::move(children_);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        (*it)->parent_ = nullptr;
        delete *it;
    }
    while (!components_.empty()) components_.pop_back();
    transform_ = nullptr;
}

void GameObject::SetTag(const std::string& tag) {
    if (!Tags::IsKnown(tag)) {
        Log::Error("Unknown tag \"" + tag + "\"", this);
        return;
    }
    tag_ = tag;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("Layer index out of range: " + std::to_string(layer), this);
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    // The hook sees the new layer, and is called only for a real change on an object in the scene.
    if (onLayerChanged && inScene_) onLayerChanged(*this);
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Template masters and detached objects just record the flag; it counts once a copy is
    // refreshed in the scene.
    if (prototype_ || !inScene_) return;
    // Under an inactive parent the effective state stays false, so this changes nothing and runs
    // no hooks until the parent is switched on.
    Lifecycle::Refresh(*this);
    if (on && transform_) transform_->NotifyUserChange();
}

// Takes ownership. On an active object the component goes live before this returns, so OnCreated
// and OnEnabled may already have run; otherwise it waits for the object to become active.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Error("An object has exactly one Transform", this);
        return nullptr;
    }
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_) Lifecycle::BringLive(*raw);
    return raw;
}

int GameObject::ComponentIndex(const Component* c) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return static_cast<int>(i);
    return -1;
}

// Leaves the object in no list while inScene_ keeps its value, so the caller must link it again or
// delete it.
void GameObject::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (inScene_) {
        Scene::RemoveRoot(this);
    }
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* p, bool keepWorld) {
    if (p == parent_) return;
    // A cycle would make every climb through parent_ endless, Root and IsDescendantOf included.
    if (p == this || (p && p->IsDescendantOf(this))) {
        Log::Error("Cannot parent an object under itself or its descendant", this);
        return;
    }
    // The two flags are not converted here, so both sides must agree on them already.
    if (p && (p->prototype_ != prototype_ || p->inScene_ != inScene_)) {
        Log::Error("Cannot mix template masters and scene objects in one hierarchy", this);
        return;
    }
    // Read while the old parent is still linked; after the change the same calls would answer for
    // the new one.
    Vec3 wp = transform_->position();
    float wr = transform_->WorldRotationRaw();
    Vec3 ws = transform_->lossyScale();
    Vec3 eul = transform_->localEuler_;
    DetachFromParent();
    parent_ = p;
    if (p) p->children_.push_back(this);
    else if (inScene_) Scene::AddRoot(this);
    transform_->InvalidateWorld();
    // Without keepWorld the local values stay and the object moves with its new parent: local (1,
    // 0) under an unrotated, unscaled parent at (5, 0) ends at (6, 0).
    if (keepWorld) {
        transform_->localEuler_ = eul;
        transform_->SetPosition(wp);
        transform_->SetRotation(wr);
        transform_->SetLossyScale(ws);
    }
    // Needs the new parent_ link, because activity is derived from it. The hook below then finds
    // the activity already settled.
    if (inScene_ && !prototype_) Lifecycle::Refresh(*this);
    if (onParentChanged && inScene_) onParentChanged(*this);
    transform_->NotifyUserChange();
}

int GameObject::GetSiblingIndex() const {
    if (parent_) {
        auto& c = parent_->children_;
        return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
    }
    return inScene_ ? Scene::RootIndex(this) : 0;
}

// The index counts after the object is taken out: with [A, B, C, D], moving A to 2 gives [B, C, A,
// D]. Values out of range are clamped to the first or last place.
void GameObject::SetSiblingIndex(int i) {
    if (parent_) {
        auto& c = parent_->children_;
        std::erase(c, this);
        i = std::clamp(i, 0, static_cast<int>(c.size()));
        c.insert(c.begin() + i, this);
    } else if (inScene_) {
        Scene::MoveRoot(this, i);
    }
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
    if (GameObject* c = FindChild(name)) return c;
    for (GameObject* c : children_)
        if (GameObject* d = c->FindDescendant(name)) return d;
    return nullptr;
}

GameObject* GameObject::FindPath(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "/a/b", "a//b" and "a/b/" all lead to the same object, and
        // an empty path gives this object itself.
        if (!part.empty()) cur = cur->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

// Collects names upward, then joins them in reverse. If ancestor is null or not above this object,
// the climb ends at the root and the result is the full path with the root's name.
std::string GameObject::PathFrom(const GameObject* ancestor) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = this; g && g != ancestor; g = g->parent_) chain.push_back(g);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

bool GameObject::IsDestroying() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->destroying_) return true;
    return false;
}

// ---------------------------------------------------------------- scene operations

GameObject* CreateObject(const std::string& name, GameObject* parent) {
    // Diverted so that a master's tree holds masters only.
    if (parent && parent->prototype_) return CreatePrototype(name, parent);
    auto* g = new GameObject(name);
    g->inScene_ = true;
    if (parent) {
        g->parent_ = parent;
        parent->children_.push_back(g);
    } else {
        Scene::AddRoot(g);
    }
    // The object is linked by now, so this brings its Transform live if the parent is active, and
    // leaves it inactive otherwise.
    Lifecycle::Refresh(*g);
    return g;
}

// No Refresh here, so activeInHierarchy_ stays false and no component goes live.
GameObject* CreatePrototype(const std::string& name, GameObject* parent) {
    auto* g = new GameObject(name);
    g->prototype_ = true;
    if (parent) {
        g->parent_ = parent;
        parent->children_.push_back(g);
    }
    return g;
}

void DestroyPrototype(GameObject* object) {
    if (!object || !object->isPrototype()) return;
    // Unlinked first, because the destructor would leave the pointer in the parent's list.
    if (object->parent()) std::erase(const_cast<std::vector<GameObject*>&>(object->parent()->children()), object);
    delete object;
}

namespace {
// The copy, live and attached under parent (or as a root), before any hook has run.
GameObject* PlaceCopy(const GameObject* source, GameObject* parent) {
    if (!source) {
        Log::Error("Instantiate: no source object");
        return nullptr;
    }
    if (parent && parent->isPrototype()) {
        Log::Error("Instantiate: a copy cannot be parented under a template master");
        return nullptr;
    }
    GameObject* copy = CloneTree(*source);
    if (!copy) return nullptr;
    CloneAccess::SetSceneState(*copy);
    CloneAccess::Attach(*copy, parent);
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* source, Vec3 position, float rotation, GameObject* parent) {
    GameObject* copy = PlaceCopy(source, parent);
    if (!copy) return nullptr;
    // Place first: the hooks see the final pose.
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    // This is where the copy's components go live, top down, with the whole tree already attached.
    Lifecycle::Refresh(*copy);
    return copy;
}

// Under a parent the copy keeps the source's local pose.
GameObject* Instantiate(const GameObject* source, GameObject* parent) {
    GameObject* copy = PlaceCopy(source, parent);
    if (copy) Lifecycle::Refresh(*copy);
    return copy;
}

void Destroy(GameObject* object) {
    // Masters have no part in the queue; DestroyPrototype deletes them directly.
    if (!object || object->isPrototype()) return;
    Lifecycle::QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (!component) return;
    if (!component->IsRemovable()) {
        Log::Error("This component cannot be removed", component->gameObject());
        return;
    }
    Lifecycle::QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // UnloadCurrent looks at roots alone, so marking a child keeps the whole tree it belongs to.
    GameObject* root = object->Root();
    root->surviveSceneLoad_ = true;
}

GameObject* FindObject(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* r : Scene::Roots()) {
        r->WalkPreOrder(true, [&](const GameObject& g) {
            if (g.name() == name) found = const_cast<GameObject*>(&g);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

// ---------------------------------------------------------------- clone access

void CloneAccess::SetSceneState(GameObject& root) {
    root.WalkPreOrder(true, [](const GameObject& o) {
        auto& g = const_cast<GameObject&>(o);
        g.prototype_ = false;
        g.inScene_ = true;
        // Must start false: Refresh acts on a change only, and a copy already marked active would
        // never have its components brought live.
        g.activeInHierarchy_ = false;
        g.destroying_ = false;
        g.surviveSceneLoad_ = false;
        return true;
    });
}
// Links without refreshing, so the caller can still set the pose before it calls Refresh.
void CloneAccess::Attach(GameObject& g, GameObject* parent) {
    g.parent_ = parent;
    if (parent) parent->children_.push_back(&g);
    else Scene::AddRoot(&g);
    g.transform()->InvalidateWorld();
}
// Copies activeSelf_ but not the effective activity, which depends on where the copy ends up.
void CloneAccess::CopyObjectState(const GameObject& from, GameObject& to) {
    to.name_ = from.name_;
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.transform_->CopyPoseFrom(*from.transform_);
}
void CloneAccess::CopyComponentState(const Component& from, Component& to) { to.enabled_ = from.enabled_; }
// This and the two raw setters below skip the checks, the refresh and the layer hook of the public
// setters, so the values passed must already be valid.
void CloneAccess::SetActiveSelfRaw(GameObject& g, bool on) { g.activeSelf_ = on; }
void CloneAccess::SetLayerRaw(GameObject& g, int layer) { g.layer_ = layer; }
void CloneAccess::SetTagRaw(GameObject& g, const std::string& tag) { g.tag_ = tag; }

namespace {
CloneTreeFn& CloneFn() {
    static CloneTreeFn fn = nullptr;
    return fn;
}
}  // namespace
void SetCloneTreeFunction(CloneTreeFn fn) { CloneFn() = fn; }

GameObject* CloneTree(const GameObject& source) {
    // A registered function takes over the whole copy. The code below is the fallback and returns
    // a detached master.
    if (CloneFn()) return CloneFn()(source);
    // Without a component registry only the bare hierarchy can be copied.
    GameObject* copy = CreatePrototype(source.name());
    CloneAccess::CopyObjectState(source, *copy);
    for (GameObject* child : source.children()) {
        GameObject* c = CloneTree(*child);
        if (!c) continue;
        // Both sides are masters outside the scene, so SetParent accepts the pair. Passing false
        // keeps the local pose just copied, where keeping the world pose would shift the child
        // once its parent is offset.
        c->SetParent(copy, false);
    }
    if (source.components().size() > 1)
        Log::Warning("Instantiate without a component registry copies no components", &source);
    return copy;
}

}  // namespace engine
