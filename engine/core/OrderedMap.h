#pragma once
// A map that iterates in insertion order. Erasing a key leaves the order of the others as it
// was; setting an existing key keeps its place; a key inserted again after an erase goes to
// the end. Iterators and element addresses stay valid until their own element is erased.
//
//   OrderedMap<int, Ref<GameObject>> allObjects;
//   allObjects.Set(id, obj);
//   for (auto& [id, obj] : allObjects) ...          // save order
//   for (auto it = m.begin(); it != m.end();)       // erasing while walking
//       it = done(it->second) ? m.Erase(it) : std::next(it);
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using List = std::list<value_type>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (auto& kv : init) Set(kv.first, kv.second);
    }
    OrderedMap(const OrderedMap& o) : items_(o.items_) { Reindex(); }
    OrderedMap& operator=(const OrderedMap& o) {
        if (this != &o) {
            items_ = o.items_;
            Reindex();
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    size_t Count() const { return items_.size(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }

    // Inserts at the end, or replaces the value in place. Returns the stored value.
    V& Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::move(value);
            return it->second->second;
        }
        items_.emplace_back(key, std::move(value));
        auto last = std::prev(items_.end());
        index_.emplace(key, last);
        return last->second;
    }
    // Inserts only when the key is new; false (and nothing changes) when it was there.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    // The value, default-constructed at the end when the key is new.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return it->second->second;
        return Set(key, V{});
    }
    // Null when the key is not there.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    bool TryGetValue(const K& key, V& out) const {
        const V* v = Find(key);
        if (!v) return false;
        out = *v;
        return true;
    }

    // Returns whether the key was there.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        items_.erase(it->second);
        index_.erase(it);
        return true;
    }
    // Erases the element and returns the one after it.
    iterator Erase(iterator pos) {
        index_.erase(pos->first);
        return items_.erase(pos);
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(items_.size());
        for (auto& kv : items_) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(items_.size());
        for (auto& kv : items_) out.push_back(kv.second);
        return out;
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void Reindex() {
        index_.clear();
        for (auto it = items_.begin(); it != items_.end(); ++it) index_.emplace(it->first, it);
    }
    List items_;
    std::unordered_map<K, iterator, Hash, Eq> index_;
};

}  // namespace engine
