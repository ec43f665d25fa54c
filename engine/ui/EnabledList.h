#pragma once
// The enabled components of one UI kind, in the order they were enabled. The UI's frame walks
// (canvases, controls, layouts, scroll views) go over these lists instead of the whole scene;
// a component adds itself when enabled and takes itself off when disabled.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class EnabledList {
public:
    static const std::vector<T*>& All() { return Items(); }
    // Adding an item already listed does nothing.
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
