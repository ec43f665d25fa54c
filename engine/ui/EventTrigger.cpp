/*
 * Keeps a list of entries, each pairing an event type with its listeners, and runs the matching
 * ones when a pointer event arrives. HandlesEvent tells the event system which events to offer,
 * judged by the entries present at that moment, so adding or removing entries changes what passes
 * on to the ancestors. The On... handlers all lead to Run.
 */
#include "engine/ui/EventTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

TW_REGISTER_COMPONENT(EventTrigger)

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    auto e = std::make_unique<Entry>();
    e->eventID = type;
    e->callback.SetOwner(gameObject());
    entries_.push_back(std::move(e));
    return *entries_.back();
}

ListenerToken EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener) {
    for (auto& e : entries_)
        if (e->eventID == type) return e->callback.AddListener(std::move(listener));
    return AddEntry(type).callback.AddListener(std::move(listener));
}

int EventTrigger::RemoveEntries(EventTriggerType type) {
    int n = 0;
    // Walks backwards so that an erase does not shift entries still to be checked.
    for (size_t i = entries_.size(); i-- > 0;)
        if (entries_[i]->eventID == type) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            ++n;
        }
    return n;
}

bool EventTrigger::HasEntry(EventTriggerType type) const {
    for (auto& e : entries_)
        if (e->eventID == type) return true;
    return false;
}

bool EventTrigger::HandlesEvent(UiEventType type) const {
    switch (type) {
        case UiEventType::PointerEnter: return HasEntry(EventTriggerType::PointerEnter);
        case UiEventType::PointerExit: return HasEntry(EventTriggerType::PointerExit);
        case UiEventType::PointerDown: return HasEntry(EventTriggerType::PointerDown);
        case UiEventType::PointerUp: return HasEntry(EventTriggerType::PointerUp);
        case UiEventType::PointerClick: return HasEntry(EventTriggerType::PointerClick);
        case UiEventType::BeginDrag: return HasEntry(EventTriggerType::BeginDrag);
        // A drag is taken by a trigger that listens to any part of it.
        case UiEventType::Drag:
        // The drag target is looked up by Drag alone, and BeginDrag and EndDrag then go straight
        // to it. A trigger with only an EndDrag entry must therefore answer true for Drag, or it
        // would never be chosen.
        case UiEventType::EndDrag:
            return HasEntry(EventTriggerType::Drag) || HasEntry(EventTriggerType::BeginDrag) ||
                   HasEntry(EventTriggerType::EndDrag);
        case UiEventType::InitializePotentialDrag: return false;
    }
    return false;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Entries may be added or removed by a listener: walk a snapshot of the entries by index.
    std::vector<Entry*> matching;
    for (auto& en : entries_)
        if (en->eventID == type) matching.push_back(en.get());
    for (Entry* en : matching) {
        bool still = false;
        // Only addresses are compared, so an entry that an earlier listener removed is skipped
        // without being dereferenced.
        for (auto& cur : entries_) still |= cur.get() == en;
        if (still) en->callback.Invoke(e);
    }
}

}  // namespace engine
