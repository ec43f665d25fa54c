#pragma once
// Multicast event: handlers run in subscription order; removing one during a raise is safe.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "engine/core/Ref.h"

namespace engine {

namespace EventDetail {
// A handler that throws is logged, with the name of its owner's object when it has one; the
// other handlers still run.
void LogHandlerFailure(const char* what, const Object* owner);
}

// Subscription token: Remove(token) takes the handler off again (subscriptions are made and
// removed in pairs). Remove clears the token, so a second Remove does nothing.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler h) {
        EventToken t{++nextId};
        entries.push_back({t.id, std::move(h), {}, false});
        return t;
    }
    // A handler bound to a weak owner is skipped (and dropped) once the owner is gone.
    EventToken Add(WeakRef owner, Handler h) {
        EventToken t{++nextId};
        entries.push_back({t.id, std::move(h), owner, true});
        return t;
    }
    bool Remove(EventToken& t) {
        if (!t) return false;
        for (auto& e : entries)
            if (e.id == t.id && e.handler) {
                e.handler = nullptr;
                dirty = true;
                t.id = 0;
                if (depth == 0) Compact();
                return true;
            }
        t.id = 0;
        return false;
    }
    void Clear() {
        for (auto& e : entries) e.handler = nullptr;
        dirty = true;
        if (depth == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries) n += e.handler != nullptr && (!e.owned || e.owner.Alive());
        return n;
    }
    void Raise(Args... args) {
        ++depth;
        // Handlers added during the raise are not called this time.
        size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries[i].handler) continue;
            if (entries[i].owned && !entries[i].owner.Alive()) {
                entries[i].handler = nullptr;
                dirty = true;
                continue;
            }
            Handler h = entries[i].handler;  // copy: the handler may remove itself
            const WeakRef owner = entries[i].owner;  // copy: the handler may add handlers
            try {
                h(args...);
            } catch (const std::exception& e) {
                EventDetail::LogHandlerFailure(e.what(), owner.Get());
            } catch (...) {
                EventDetail::LogHandlerFailure("unknown exception", owner.Get());
            }
        }
        if (--depth == 0 && dirty) Compact();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        WeakRef owner;
        bool owned;
    };
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return !e.handler; });
        dirty = false;
    }
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int depth = 0;
    bool dirty = false;
};

}  // namespace engine
