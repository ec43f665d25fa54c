#pragma once
// The 32 named layers, layer masks and the tag table. The names come from the project's
// settings (Settings/Layers.json, read at boot); before that only layer 0 "Default" and the
// tag "Untagged" exist.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // Index of a named layer, or -1 (with a log line) for an unknown name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed slot.
    static const std::string& LayerToName(int layer);
    // Names a free slot; a 33rd name is refused (returns -1).
    static int Add(const std::string& name);
    // Bit n stands for layer n; unknown names are logged and skipped.
    static uint32_t MaskFromNames(const std::vector<std::string>& names);
    static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    // Layers flagged as left out of default queries (none by default).
    static void SetExcludedFromDefaultQueries(int layer, bool excluded);
    static uint32_t DefaultQueryMask();
    // Back to the engine's own table: layer 0 "Default" and nothing else.
    static void Reset();
    // The project's table ("" for a free slot); nothing is left out of default queries.
    static void Load(const std::array<std::string, kCount>& names);
    // Changes whenever a name changes, so a mask worked out from names knows when to redo it.
    static uint64_t Revision();
};

class Tags {
public:
    static bool IsKnown(const std::string& tag);
    static void Add(const std::string& tag);
    // Back to the engine's own tag, "Untagged", which every new object carries.
    static void Reset();
    // The project's tags; "Untagged" is always known.
    static void Load(const std::vector<std::string>& tags);
};

}  // namespace engine
