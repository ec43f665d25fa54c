#pragma once
// The listeners of a widget event (a button's click, a slider's value change...). Listeners
// run in the order they were added. One that throws is logged with the widget's object name
// and the others still run. Adding or removing listeners from inside a listener is safe:
// the ones added are first called on the next Invoke, the ones removed are not called again.
//
//   button->onClick.AddListener([] { OpenShop(); });
//   slider->onValueChanged.AddListener([](float v) { SetVolume(v); });
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

struct ListenerToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerToken&) const = default;
};

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    // Copies start with no listeners: listeners belong to one widget (copies of a widget get
    // their listeners from the code that made them).
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    ListenerToken AddListener(Listener listener) {
        if (!listener) return {};
        ListenerToken t{++nextId_};
        entries_.push_back({t.id, std::make_shared<Listener>(std::move(listener))});
        return t;
    }
    bool RemoveListener(ListenerToken& token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == token.id && token.id != 0) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                token.id = 0;
                return true;
            }
        token.id = 0;
        return false;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }

    // Runs every listener. `owner` names the object in the log when one throws.
    void Invoke(Args... args) const { InvokeFor(owner_.Get(), args...); }
    // The object whose name is logged when a listener throws (set by the widget).
    void SetOwner(const GameObject* owner) { owner_ = Ref<GameObject>(const_cast<GameObject*>(owner)); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> fn;
    };
    void InvokeFor(const GameObject* owner, Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            bool stillThere = false;
            for (const Entry& cur : entries_)
                if (cur.id == e.id) stillThere = true;
            if (!stillThere) continue;
            try {
                (*e.fn)(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("A UI listener threw: ") + ex.what(), owner);
            } catch (...) {
                Log::Error("A UI listener threw", owner);
            }
        }
    }
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    Ref<GameObject> owner_;
};

}  // namespace engine
