#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include <array>
#include <set>

namespace engine {
namespace {
struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    uint32_t excluded = 0;
    LayerTable() { Fill(); }
    void Fill() {
        static const char* shipped[] = {"Default", "UI", "NoTriggerAll", "TriggerGround", "Ground", "Human",
                                        "Human1", "Human2", "Human3", "Human4", "Human5", "Human6", "Human7",
                                        "Human8", "Human9", "Human10", "Human11", "Human12", "Human13", "Weapon",
                                        "InsideBody", "TeamRed", "TeamGreen", "TeamYellow", "Clothes", "Water",
                                        "BodyPart", "Object", "Effect"};
        names = {};
        for (size_t i = 0; i < std::size(shipped); ++i) names[i] = shipped[i];
        excluded = 0;
    }
};
LayerTable& Table() {
    static LayerTable t;
    return t;
}
std::set<std::string>& TagSet() {
    static std::set<std::string> tags;
    if (tags.empty()) {
        for (const char* t : {"Untagged", "BodyPart", "Blade", "Ground", "Saw", "Bloom", "Water", "Acid", "Lava",
                              "Chair", "Sheep", "Gate", "MainCamera", "EditorOnly", "Player"})
            tags.insert(t);
    }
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
    for (int i = 0; i < kCount; ++i)
        if (t.names[i] == name) return i;
    for (int i = 0; i < kCount; ++i)
        if (t.names[i].empty()) {
            t.names[i] = name;
            return i;
        }
    Log::Error("No free layer slot for \"" + name + "\"");
    return -1;
}
uint32_t Layers::MaskFromNames(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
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
void Layers::Reset() { Table().Fill(); }

bool Tags::IsKnown(const std::string& tag) { return TagSet().count(tag) != 0; }
void Tags::Add(const std::string& tag) {
    if (!tag.empty()) TagSet().insert(tag);
}
void Tags::Reset() {
    TagSet().clear();
    TagSet();
}

}  // namespace engine
