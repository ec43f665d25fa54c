#pragma once
// Helpers shared by the UI tests: canvases, plain rectangles and pointer gestures injected
// through the input system.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Ui.h"
#include "support/Harness.h"

namespace uitest {

using namespace engine;

// A canvas scaled like the game's (reference 1100 x 600, match width).
inline Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* g = CreateUiObject(name, nullptr);
    g->AddComponent<CanvasScaler>();
    Canvas* c = g->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    c->Refresh();
    return c;
}

// A rectangle anchored at its parent's centre.
inline GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* g = CreateUiObject(name, parent);
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return g;
}

// The same with an Image (a raycast target).
inline Image* MakeImage(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                        Color color = Color::White()) {
    GameObject* g = MakeRect(name, parent, position, size);
    Image* img = g->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

// Screen position of a UI object's pivot.
inline Vec2 ScreenOf(GameObject* g) { return Vec2(g->transform()->position()); }

// Finger gestures; each step is one frame.
struct Finger {
    test::Harness& h;
    int device = 0;
    Vec2 at{};
    void Down(Vec2 p) {
        at = p;
        Input::InjectTouchDown(device, p);
        h.RunFrames(1);
    }
    void Move(Vec2 p) {
        at = p;
        Input::InjectTouchMove(device, p);
        h.RunFrames(1);
    }
    void Up() {
        Input::InjectTouchUp(device, at);
        h.RunFrames(1);
    }
    // Moves in `steps` frames to p.
    void MoveTo(Vec2 p, int steps) {
        Vec2 from = at;
        for (int i = 1; i <= steps; ++i) Move(from + (p - from) * (float(i) / float(steps)));
    }
    void Tap(Vec2 p) {
        Down(p);
        Up();
    }
};

inline void Type(test::Harness& h, const std::string& text) {
    Input::InjectText(text);
    h.RunFrames(1);
}

inline void Press(test::Harness& h, KeyCode key) {
    Input::InjectKey(key, true);
    Input::InjectKey(key, false);
    h.RunFrames(1);
}

}  // namespace uitest

namespace uitest {

// Records every pointer event it takes as "<Event> <object>", into a shared log. `handles`
// lists the events it takes (others pass on to its ancestors).
class Recorder final : public Component,
                       public IUiEventFilter,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<UiEventType> handles{UiEventType::PointerEnter, UiEventType::PointerExit, UiEventType::PointerDown,
                                     UiEventType::PointerUp,    UiEventType::PointerClick, UiEventType::BeginDrag,
                                     UiEventType::Drag,         UiEventType::EndDrag};
    PointerEventData last;

    bool HandlesEvent(UiEventType t) const override {
        return std::find(handles.begin(), handles.end(), t) != handles.end();
    }
    void Note(const char* what, PointerEventData& e) {
        last = e;
        if (log) log->push_back(std::string(what) + " " + name());
    }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
};

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace uitest
