#pragma once
// Wiring pointer events of the interface to callbacks, and removing components of one type
// from a scene object or its whole subtree. Destruction takes effect at the end of the frame,
// like every destroy.
//
//   UIEventExt::AddListener(btFire, engine::EventTriggerType::PointerDown, [this] { StartFire(); });
#include <functional>
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace Tumblewick {

class UIEventExt {
public:
    // Gives the object an event trigger when it has none and appends an entry for the event
    // kind whose handler calls the callback (the event data is dropped). Nothing for a null
    // object or an empty callback.
    static engine::ListenerToken AddListener(engine::GameObject* object, engine::EventTriggerType kind,
                                             std::function<void()> callback);
    // The same with a callback that receives the event data.
    static engine::ListenerToken AddEntry(engine::GameObject* object, engine::EventTriggerType kind,
                                          std::function<void(engine::PointerEventData&)> callback);

    // Every T on the object and on all its descendants, inactive ones included.
    template <typename T>
    static void RemoveComponentsInChildren(engine::GameObject* object) {
        if (!object) return;
        for (T* c : object->GetComponentsInChildren<T>(true)) engine::Destroy(static_cast<engine::Component*>(c));
    }
    // Every T on the object itself.
    template <typename T>
    static void RemoveComponents(engine::GameObject* object) {
        if (!object) return;
        for (T* c : object->GetComponents<T>()) engine::Destroy(static_cast<engine::Component*>(c));
    }
    // The first T found on the object or its descendants, if any.
    template <typename T>
    static void RemoveComponentInChildren(engine::GameObject* object) {
        if (!object) return;
        if (T* c = object->GetComponentInChildren<T>(true)) engine::Destroy(static_cast<engine::Component*>(c));
    }
    // The object's own T, if it has one.
    template <typename T>
    static void RemoveComponent(engine::GameObject* object) {
        if (!object) return;
        if (T* c = object->GetComponent<T>()) engine::Destroy(static_cast<engine::Component*>(c));
    }
};

}  // namespace Tumblewick
