/*
 * Maps layer names to draw positions and back by searching one fixed list, whose order is the
 * drawing order.
 */
#include "engine/render/SortingLayers.h"

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Objects", "Characters",
                                                   "Weapons", "Effects", "Highlight", "Foreground"};
    return names;
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& SortingLayers::NameOf(int index) {
    // Static, because a reference to it is returned.
    static const std::string empty;
    const auto& n = Names();
    return index >= 0 && index < static_cast<int>(n.size()) ? n[index] : empty;
}

// Has to follow the position of "Default" if the list in Names() is reordered.
int SortingLayers::DefaultIndex() { return 1; }

}  // namespace engine
