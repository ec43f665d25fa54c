/*
 * Both methods end in AddEntry, which checks the arguments, reuses or adds the trigger and returns
 * the listener's token, or an empty one after a warning.
 */
#include "game/core/utils/UIEventExt.h"
#include "engine/core/Log.h"

namespace Tumblewick {

engine::ListenerToken UIEventExt::AddEntry(engine::GameObject* object, engine::EventTriggerType kind,
                                           std::function<void(engine::PointerEventData&)> callback) {
    if (!object || !callback) {
        engine::Log::Warning("UIEventExt: an event listener needs an object and a callback", object);
        return {};
    }
    auto* trigger = object->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = object->AddComponent<engine::EventTrigger>();
    return trigger->AddEntry(kind).callback.AddListener(std::move(callback));
}

engine::ListenerToken UIEventExt::AddListener(engine::GameObject* object, engine::EventTriggerType kind,
                                              std::function<void()> callback) {
    // An empty callback must be passed on as null: wrapped in the lambda it would pass AddEntry's
    // check and throw when the event fires.
    if (!callback) return AddEntry(object, kind, nullptr);
    return AddEntry(object, kind, [callback = std::move(callback)](engine::PointerEventData&) { callback(); });
}

}  // namespace Tumblewick
