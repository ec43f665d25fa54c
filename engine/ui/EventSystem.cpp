/*
 * Turns the frame's pointers from Input into hover, press, drag and click events on UI objects.
 * Process keeps one PointerRecord per pointer id: it fills in position and hit, updates the hover,
 * then runs Press, Move or Release by phase. FindHandler picks a target by asking Deliver without
 * an event, and ExecuteOn sends to that one object. Press fixes the press and drag targets that
 * Move and Release use later, even when the pointer has left them. The focused input field shares
 * this static state and does its editing after the pointers.
 */
#include "engine/ui/EventSystem.h"
#include <SDL.h>
#include <map>
#include "engine/core/Lifecycle.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {

// What is remembered of a pointer between frames. pressed holds from Press to Release; seen is
// cleared at the start of Process, and a record still unseen after the pointer loop is released
// and erased.
struct PointerRecord {
    PointerEventData data;
    bool pressed = false;
    bool seen = false;
};

struct State {
    std::map<int, PointerRecord> pointers;
    Ref<InputField> focused;
};

State& S() {
    static State s;
    return s;
}

const char* HookName(UiEventType t) {
    switch (t) {
        case UiEventType::PointerEnter: return "OnPointerEnter";
        case UiEventType::PointerExit: return "OnPointerExit";
        case UiEventType::PointerDown: return "OnPointerDown";
        case UiEventType::PointerUp: return "OnPointerUp";
        case UiEventType::PointerClick: return "OnPointerClick";
        case UiEventType::InitializePotentialDrag: return "OnInitializePotentialDrag";
        case UiEventType::BeginDrag: return "OnBeginDrag";
        case UiEventType::Drag: return "OnDrag";
        case UiEventType::EndDrag: return "OnEndDrag";
    }
    return "a pointer event";
}

// Whether a component takes an event; when `e` is given, sends it.
bool Deliver(Component& c, UiEventType t, PointerEventData* e) {
    if (!c.isActiveAndEnabled()) return false;
    // The filter is asked before the casts because a component such as EventTrigger implements
    // nearly all the interfaces; the casts alone would make it keep events from its ancestors that
    // it has no entry for.
    if (auto* f = dynamic_cast<IUiEventFilter*>(&c); f && !f->HandlesEvent(t)) return false;
    auto send = [&](auto* handler, auto method) {
        if (!handler) return false;
        if (e) Lifecycle::Guard(c, HookName(t), [&] { (handler->*method)(*e); });
        return true;
    };
    switch (t) {
        case UiEventType::PointerEnter:
            return send(dynamic_cast<IPointerEnterHandler*>(&c), &IPointerEnterHandler::OnPointerEnter);
        case UiEventType::PointerExit:
            return send(dynamic_cast<IPointerExitHandler*>(&c), &IPointerExitHandler::OnPointerExit);
        case UiEventType::PointerDown:
            return send(dynamic_cast<IPointerDownHandler*>(&c), &IPointerDownHandler::OnPointerDown);
        case UiEventType::PointerUp:
            return send(dynamic_cast<IPointerUpHandler*>(&c), &IPointerUpHandler::OnPointerUp);
        case UiEventType::PointerClick:
            return send(dynamic_cast<IPointerClickHandler*>(&c), &IPointerClickHandler::OnPointerClick);
        case UiEventType::InitializePotentialDrag:
            return send(dynamic_cast<IInitializePotentialDragHandler*>(&c),
                        &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        case UiEventType::BeginDrag:
            return send(dynamic_cast<IBeginDragHandler*>(&c), &IBeginDragHandler::OnBeginDrag);
        case UiEventType::Drag: return send(dynamic_cast<IDragHandler*>(&c), &IDragHandler::OnDrag);
        case UiEventType::EndDrag: return send(dynamic_cast<IEndDragHandler*>(&c), &IEndDragHandler::OnEndDrag);
    }
    return false;
}

bool Handles(GameObject& g, UiEventType t) {
    if (!g.activeInHierarchy()) return false;
    for (auto& c : g.components())
        if (Deliver(*c, t, nullptr)) return true;
    return false;
}

// Sends to every component of one object that takes the event (no bubbling).
bool ExecuteOn(GameObject* g, UiEventType t, PointerEventData& e) {
    if (!g || !g->activeInHierarchy()) return false;
    Ref<GameObject> keep(g);
    bool any = false;
    // Index walk: a handler may add components.
    for (size_t i = 0; i < g->components().size() && keep.Get(); ++i) {
        Component* c = g->components()[i].get();
        if (Deliver(*c, t, nullptr)) {
            Deliver(*c, t, &e);
            any = true;
        }
    }
    return any;
}

bool IsSelfOrAncestor(const GameObject* maybeAncestor, const GameObject* g) {
    for (const GameObject* p = g; p; p = p->parent())
        if (p == maybeAncestor) return true;
    return false;
}

// Exit to the old hit and its ancestors up to the shared one, enter to the new.
void SetHover(PointerEventData& d, GameObject* hit) {
    GameObject* old = d.pointerEnter.Get();
    if (old == hit) return;
    GameObject* common = nullptr;
    // Climbs from the new hit to the first object that is the old one or above it. Going from
    // A/B/C to A/B/D gives B, so only C exits and only D enters; going from C up to B exits C and
    // enters nothing. With a null on either side nothing is shared, and the other chain runs to
    // its root.
    if (old && hit)
        for (GameObject* p = hit; p && !common; p = p->parent())
            if (IsSelfOrAncestor(p, old)) common = p;
    // Both chains are collected before any event goes out, since a handler may reparent or destroy
    // objects; ExecuteOn skips a ref that has become null.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* p = old; p && p != common; p = p->parent()) exits.emplace_back(p);
    for (GameObject* p = hit; p && p != common; p = p->parent()) enters.emplace_back(p);
    d.pointerEnter = Ref<GameObject>(hit);
    for (auto& r : exits) ExecuteOn(r.Get(), UiEventType::PointerExit, d);
    for (size_t i = enters.size(); i-- > 0;) ExecuteOn(enters[i].Get(), UiEventType::PointerEnter, d);
}

void Press(PointerRecord& rec, const PointerState& p, GameObject* hit) {
    PointerEventData& d = rec.data;
    rec.pressed = true;
    d.pressPosition = p.pressPosition;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.rawPress = Ref<GameObject>(hit);
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    // A press outside the field being edited ends its edit.
    if (InputField* f = S().focused.Get())
        if (!hit || !IsSelfOrAncestor(f->gameObject(), hit)) EventSystem::SetFocusedField(nullptr);
    if (!hit) return;
    // The drag target may differ from the press target: a button inside a scroll view can take the
    // press while the view takes the drag.
    d.pointerDrag = Ref<GameObject>(EventSystem::FindHandler(hit, UiEventType::Drag));
    EventSystem::Execute(hit, UiEventType::InitializePotentialDrag, d);
    GameObject* pressed = EventSystem::Execute(hit, UiEventType::PointerDown, d);
    // When nothing takes the down event, the nearest click handler still becomes the press target,
    // so a component that handles only clicks gets its click.
    if (!pressed) pressed = EventSystem::FindHandler(hit, UiEventType::PointerClick);
    d.pointerPress = Ref<GameObject>(pressed);
}

void Move(PointerRecord& rec) {
    PointerEventData& d = rec.data;
    float moved = Vec2::Distance(d.position, d.pressPosition);
    // Nothing in Move restores this during the press: from (100, 100) to (106, 108) is exactly 10
    // pixels, so the click is lost even if the pointer comes back.
    if (moved >= EventSystem::kDragThreshold) d.eligibleForClick = false;
    if (!d.dragging && d.pointerDrag.Get()) {
        bool start = d.useDragThreshold ? moved >= EventSystem::kDragThreshold : d.delta != Vec2{};
        if (start) {
            d.dragging = true;
            GameObject* target = d.pointerDrag.Get();
            ExecuteOn(target, UiEventType::BeginDrag, d);
            // The press target loses the press once something else drags.
            GameObject* press = d.pointerPress.Get();
            // An object that holds both the press and the drag keeps the press and gets its
            // PointerUp at release.
            if (press && press != d.pointerDrag.Get()) {
                ExecuteOn(press, UiEventType::PointerUp, d);
                d.pointerPress.Reset();
                d.eligibleForClick = false;
            }
        }
    }
    if (d.dragging && d.delta != Vec2{}) ExecuteOn(d.pointerDrag.Get(), UiEventType::Drag, d);
}

void Release(PointerRecord& rec, bool cancelled) {
    PointerEventData& d = rec.data;
    GameObject* press = d.pointerPress.Get();
    if (press) ExecuteOn(press, UiEventType::PointerUp, d);
    // A cancelled press still gets PointerUp, and EndDrag if it was dragging, so handlers can
    // leave their pressed state, but it gets no click.
    if (!cancelled && d.eligibleForClick && press) {
        GameObject* hit = d.hit.Get();
        // The click handler found under the pointer must be the press target itself. If a child
        // took the down event but only its parent handles clicks, the parent is found, differs
        // from the child, and no click is sent.
        if (hit && EventSystem::FindHandler(hit, UiEventType::PointerClick) == press) {
            ++d.clickCount;
            ExecuteOn(press, UiEventType::PointerClick, d);
        }
    }
    if (d.dragging) ExecuteOn(d.pointerDrag.Get(), UiEventType::EndDrag, d);
    rec.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.rawPress.Reset();
}

}  // namespace

UiRaycastResult EventSystem::Raycast(Vec2 screenPoint) { return UiScene::Raycast(screenPoint); }

bool EventSystem::IsPointerOverUI(int fingerId) {
    Vec2 p;
    if (fingerId < 0) {
        p = Input::mousePosition();
    } else {
        const Touch* t = Input::FindTouch(fingerId);
        if (!t) return false;
        p = t->position;
    }
    return static_cast<bool>(Raycast(p));
}

GameObject* EventSystem::FindHandler(GameObject* g, UiEventType type) {
    for (GameObject* p = g; p; p = p->parent())
        if (Handles(*p, type)) return p;
    return nullptr;
}

GameObject* EventSystem::Execute(GameObject* g, UiEventType type, PointerEventData& e) {
    GameObject* h = FindHandler(g, type);
    if (h) ExecuteOn(h, type, e);
    return h;
}

InputField* EventSystem::focusedField() { return S().focused.Get(); }

void EventSystem::SetFocusedField(InputField* field) {
    State& s = S();
    InputField* old = s.focused.Get();
    if (old == field) return;
    // Replaced before LoseFocus runs, so focusedField() already gives the new field during that
    // call.
    s.focused = Ref<InputField>(field);
    if (old) old->LoseFocus();
    else if (!field) Input::SetTextFocus(false);
}

void EventSystem::Process() {
    State& s = S();
    for (auto& [id, rec] : s.pointers) rec.seen = false;
    for (const PointerState& p : Input::Pointers()) {
        PointerRecord& rec = s.pointers[p.id];
        rec.seen = true;
        PointerEventData& d = rec.data;
        d.pointerId = p.id;
        d.position = p.position;
        d.delta = p.delta;
        UiRaycastResult hit = Raycast(p.position);
        d.hit = Ref<GameObject>(hit.object);
        d.hitPosition = p.position;
        bool ending = p.phase == TouchPhase::Ended || p.phase == TouchPhase::Cancelled;
        if (!p.pressed) {
            SetHover(d, hit.object);
        } else if (!ending) {
            SetHover(d, hit.object);
            // A press starts only in the Began phase. A finger already down when its record is
            // made, as after Reset, just hovers until it lifts.
            if (!rec.pressed && p.phase == TouchPhase::Began) Press(rec, p, hit.object);
            else if (rec.pressed) Move(rec);
        } else {
            if (rec.pressed) {
                // The last movement is applied first, so a jump of 10 pixels or more in the
                // lifting frame still rules out the click and can start a drag.
                Move(rec);
                Release(rec, p.phase == TouchPhase::Cancelled);
            }
            // A lifted finger no longer hovers anything.
            SetHover(d, nullptr);
            rec.seen = false;
        }
    }
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // A pointer that vanished without an end phase counts as cancelled. For one that ended in
        // the loop above, the release and exits are already done, so it is only erased.
        PointerRecord& rec = it->second;
        if (rec.pressed) Release(rec, true);
        SetHover(rec.data, nullptr);
        it = s.pointers.erase(it);
    }
    // Comes after the pointers, so a press that ends or moves the focus takes effect before this
    // frame's editing.
    if (InputField* f = s.focused.Get()) {
        if (!f->isActiveAndEnabled()) SetFocusedField(nullptr);
        else Lifecycle::Guard(*f, "text editing", [f] { f->ProcessEditing(); });
    }
}

// Drops the records without sending up, end drag or exit events, and does not call LoseFocus on
// the field.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    // The field being edited goes with its scene: stop the text input it started.
    if (s.focused.Get() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    s.focused.Reset();
    Input::SetTextFocus(false);
}

}  // namespace engine
