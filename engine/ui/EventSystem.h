#pragma once
// Pointer events for the UI, handled each frame before game code (the UI events phase).
//
// Every touch (and the hovering mouse) is a pointer of its own, so two fingers can hold two
// controls at once. The pointer is tested against the raycast-target graphics of the enabled
// canvases, topmost first (higher canvas order, then later in drawing order). An event goes
// to the first object, from the one hit up through its ancestors, with an enabled component
// that handles it:
//   enter / exit    when the hovered handler changes (touches enter on press, exit on release)
//   down            on press; the object that took it (or else the nearest click handler)
//                   is the press target
//   up              on release (or when a drag starts elsewhere), to the press target
//   click           on release over the press target, if the pointer never moved 10 px or
//                   more from the press point
//   begin drag      once the pointer has moved 10 px from the press point, to the nearest
//                   drag handler under the press point; drag every frame it moves after that;
//                   end drag on release
// A drag handler can give its drag to the nearest scroll view above it (see
// ScrollView::PassDragToParent), so a list scrolls when an item does not start a drag-out.
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class InputField;

struct PointerEventData {
    int pointerId = 0;         // finger id, or -1 for the hovering mouse
    Vec2 position;             // screen pixels
    Vec2 delta;                // movement since the last frame
    Vec2 pressPosition;        // where the press began
    Ref<GameObject> hit;       // what the pointer is over now (null off the UI)
    Vec2 hitPosition;          // where it hits (screen pixels)
    Ref<GameObject> pointerEnter;  // the hovered handler
    Ref<GameObject> pointerPress;  // the press target
    Ref<GameObject> rawPress;      // what the press hit
    Ref<GameObject> pointerDrag;   // the drag handler
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this (in OnInitializePotentialDrag) to drag from the first
    // movement, as sliders do.
    bool useDragThreshold = true;
    int clickCount = 0;
};

// Handler interfaces. A component implements the ones it wants.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent to the drag handler on press, before any drag starts.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class UiEventType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, InitializePotentialDrag,
                         BeginDrag, Drag, EndDrag };

// A component that implements many handler interfaces but wants only some events (the event
// trigger handles only the events it has entries for); the others pass on to its ancestors.
class IUiEventFilter {
public:
    virtual ~IUiEventFilter() = default;
    virtual bool HandlesEvent(UiEventType type) const = 0;
};

struct UiRaycastResult {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The topmost raycast target under a screen point, or an empty result.
    static UiRaycastResult Raycast(Vec2 screenPoint);
    // Whether a raycast target of an enabled canvas lies under that finger (-1: the mouse).
    static bool IsPointerOverUI(int fingerId);
    static bool IsPointerOverUI() { return IsPointerOverUI(0); }

    // The nearest object, from g up, with an enabled component handling the event.
    static GameObject* FindHandler(GameObject* g, UiEventType type);
    // Sends an event to the nearest handler from g up; returns the object that took it.
    static GameObject* Execute(GameObject* g, UiEventType type, PointerEventData& e);

    // The input field being edited (null when none).
    static InputField* focusedField();

    // --- engine side ---
    // One frame of pointer handling (the UI events phase).
    static void Process();
    // Forgets every pointer (shutdown, scene changes).
    static void Reset();
    static void SetFocusedField(InputField* field);
};

}  // namespace engine
