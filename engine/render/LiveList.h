#pragma once
// The list of live instances of one kind that a module walks every frame. Each instance keeps
// its slot index (-1 while not listed); leaving clears the slot instead of erasing, so the list
// may be walked while entries leave, and Compact drops the cleared slots afterwards.
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
void LiveListAdd(std::vector<T*>& live, T* item, int T::*slot) {
    item->*slot = static_cast<int>(live.size());
    live.push_back(item);
}

template <typename T>
void LiveListRemove(std::vector<T*>& live, T* item, int T::*slot) {
    int& i = item->*slot;
    if (i >= 0 && i < static_cast<int>(live.size()) && live[i] == item) live[i] = nullptr;
    i = -1;
}

template <typename T>
void LiveListCompact(std::vector<T*>& live, int T::*slot) {
    size_t w = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i]) continue;
        live[i]->*slot = static_cast<int>(w);
        live[w++] = live[i];
    }
    live.resize(w);
}

template <typename T>
size_t LiveListCount(const std::vector<T*>& live) {
    size_t n = 0;
    for (const T* x : live)
        if (x) ++n;
    return n;
}

}  // namespace engine
