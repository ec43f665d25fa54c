#pragma once
// Pointer-event listeners added at run time, one entry per event type:
//   auto* trigger = item->AddComponent<EventTrigger>();
//   trigger->AddListener(EventTriggerType::BeginDrag, [](PointerEventData& e) { ... });
// The trigger takes only the events it has entries for; the others go on to its ancestors
// (so a scroll view above an item with only a click entry still scrolls).
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListenerList.h"

namespace engine {

TW_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, BeginDrag, EndDrag)

class EventTrigger final : public Component,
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
    const char* TypeName() const override { return "EventTrigger"; }
    static void DescribeFields(FieldBuilder<EventTrigger>& f) { f.TypeName("EventTrigger"); }

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        ListenerList<PointerEventData&> callback;
    };

    // A new entry for an event type (entries of one type all run, in order).
    Entry& AddEntry(EventTriggerType type);
    // Adds a listener to the first entry of that type, making the entry when there is none.
    ListenerToken AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener);
    // Removes every entry of a type; returns how many went.
    int RemoveEntries(EventTriggerType type);
    void ClearEntries() { entries_.clear(); }
    const std::vector<std::unique_ptr<Entry>>& triggers() const { return entries_; }
    bool HasEntry(EventTriggerType type) const;

    bool HandlesEvent(UiEventType type) const override;
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
