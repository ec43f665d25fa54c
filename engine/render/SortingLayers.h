#pragma once
// The project's ordered list of sorting layers. Earlier layers are drawn first (further back).
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // "Background", "Default", "Objects", "Characters", "Weapons", "Effects", "Highlight", "Foreground".
    static const std::vector<std::string>& Names();
    static int Count() { return static_cast<int>(Names().size()); }
    // Position in the list, or -1 for an unknown name.
    static int IndexOf(const std::string& name);
    // "" for an index outside the list.
    static const std::string& NameOf(int index);
    static int DefaultIndex();  // "Default"
};

}  // namespace engine
