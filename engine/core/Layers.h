#pragma once
// The 32 named layers, layer masks and the tag table.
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
    static void Reset();
};

class Tags {
public:
    static bool IsKnown(const std::string& tag);
    static void Add(const std::string& tag);
    static void Reset();
};

}  // namespace engine
