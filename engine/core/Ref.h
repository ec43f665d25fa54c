#pragma once
// Generational weak handles to engine objects (game objects and components).
// A handle tests false and dereferences to null once its target has been destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// The slot table behind every handle. Slots are reused with a new generation.
class HandleTable {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Acquire(Object* o, uint32_t& generationOut);
    static void Release(uint32_t index);
    static Object* Get(uint32_t index, uint32_t generation) {
        auto& s = slots();
        if (index >= s.size()) return nullptr;
        const Slot& sl = s[index];
        return sl.generation == generation ? sl.object : nullptr;
    }
    static size_t LiveCount();

private:
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

// Base of everything a handle can point at.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }
    // Creation order across the whole run (stable tie-breaker for sorting).
    uint64_t creationSerial() const { return serial_; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    uint64_t serial_ = 0;
};

// Untyped weak handle.
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const Object* o) {
        if (o) {
            index = o->handleIndex();
            generation = o->handleGeneration();
        }
    }
    Object* Get() const { return generation ? HandleTable::Get(index, generation) : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    bool operator==(const WeakRef& o) const { return index == o.index && generation == o.generation; }
    bool operator<(const WeakRef& o) const { return index != o.index ? index < o.index : generation < o.generation; }
    bool IsEmpty() const { return generation == 0; }
    uint32_t index = 0;
    uint32_t generation = 0;
};

// Typed weak handle. T may be a concrete class or an interface implemented by a component.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p) {
        if (p) {
            const Object* o = ToObject(p);
            if (o) handle = WeakRef(o);
            else ptr = nullptr;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle(other.handle), ptr(other.ptr) {}

    T* Get() const { return handle.generation && handle.Alive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    // Identity comparison: two handles are equal when they were made from the same object.
    template <typename U>
    bool operator==(const Ref<U>& o) const { return handle == o.handle; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <typename U>
    bool operator<(const Ref<U>& o) const { return handle < o.handle; }
    void Reset() { handle = {}; ptr = nullptr; }
    // Whether the handle was ever set (even if its target has gone since).
    bool IsEmpty() const { return handle.IsEmpty(); }
    const WeakRef& Weak() const { return handle; }

    template <typename U>
    Ref<U> As() const {
        T* p = Get();
        return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
    }

private:
    template <typename U> friend class Ref;
    static const Object* ToObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(p);
        else return dynamic_cast<const Object*>(p);
    }
    WeakRef handle;
    T* ptr = nullptr;
};

}  // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (static_cast<size_t>(r.Weak().index) << 32) ^ r.Weak().generation;
    }
};
template <>
struct std::hash<engine::WeakRef> {
    size_t operator()(const engine::WeakRef& r) const noexcept {
        return (static_cast<size_t>(r.index) << 32) ^ r.generation;
    }
};
