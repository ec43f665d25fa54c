/*
 * Keeps the layer names, the default-query exclusion bits and the known tags in function-local
 * statics built on first use. Lookups scan the name table, and masks are built from the slot
 * indexes they return. Adding a new name, resetting or loading moves the revision on; changing an
 * exclusion bit does not.
 */
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include <array>
#include <set>

namespace engine {
namespace {
struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    uint32_t excluded = 0;
    uint64_t revision = 1;
    LayerTable() { Clear(); }
    void Clear() {
        names = {};
        names[0] = "Default";
        excluded = 0;
        // The constructor also comes through here, so the first revision a caller sees is 2 and a
        // cache starting at 0 counts as stale.
        ++revision;
    }
};
LayerTable& Table() {
    static LayerTable t;
    return t;
}
constexpr const char* kUntagged = "Untagged";
std::set<std::string>& TagSet() {
    static std::set<std::string> tags{kUntagged};
    return tags;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& t = Table();
    for (int i = 0; i < kCount; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    Log::Warning("Unknown layer name \"" + name + "\"");
    return -1;
}
const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Table().names[layer] : empty;
}
int Layers::Add(const std::string& name) {
    auto& t = Table();
    // The whole table is searched before a slot is taken: with "Default", "", "Enemy", adding
    // "Enemy" returns 2 and leaves slot 1 free.
    for (int i = 0; i < kCount; ++i)
        if (t.names[i] == name) return i;
    for (int i = 0; i < kCount; ++i)
        if (t.names[i].empty()) {
            t.names[i] = name;
            ++t.revision;
            return i;
        }
    Log::Error("No free layer slot for \"" + name + "\"");
    return -1;
}
uint32_t Layers::MaskFromNames(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
        // Names on layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}
void Layers::SetExcludedFromDefaultQueries(int layer, bool excluded) {
    if (layer < 0 || layer >= kCount) return;
    if (excluded) Table().excluded |= 1u << layer;
    else Table().excluded &= ~(1u << layer);
}
uint32_t Layers::DefaultQueryMask() { return ~Table().excluded; }
void Layers::Reset() { Table().Clear(); }
void Layers::Load(const std::array<std::string, kCount>& names) {
    auto& t = Table();
    // Clear drops the exclusion bits and bumps the revision, which assigning the names alone would
    // not do.
    t.Clear();
    t.names = names;
}
uint64_t Layers::Revision() { return Table().revision; }

bool Tags::IsKnown(const std::string& tag) { return TagSet().count(tag) != 0; }
void Tags::Add(const std::string& tag) {
    if (!tag.empty()) TagSet().insert(tag);
}
void Tags::Reset() { TagSet() = {kUntagged}; }
void Tags::Load(const std::vector<std::string>& tags) {
    Reset();
    for (const std::string& t : tags) Add(t);
}

}  // namespace engine
