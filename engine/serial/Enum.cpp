/*
 * Holds the name tables behind the enum macros and converts between member names, numbers and
 * text. MakeEnumEntries pairs the macro's stringified members with their values, EnumInfo searches
 * the result, and EnumRegistry finds a table by C++ type or type name.
 */
#include "engine/serial/Enum.h"
#include "engine/serial/Number.h"
#include <map>

namespace engine {
namespace {

// Folds only A to Z; other bytes must be equal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

struct Registry {
    std::map<std::type_index, const EnumInfo*> byType;
    std::vector<const EnumInfo*> inOrder;
};
Registry& GetRegistry() {
    // Created on first use, since the macros call Add while globals are still being initialised,
    // in no fixed order across source files.
    static Registry r;
    return r;
}

}  // namespace

EnumInfo::EnumInfo(std::string typeName, std::vector<Entry> entries)
    : typeName_(std::move(typeName)), entries_(std::move(entries)) {}

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (auto& e : entries_)
        if (e.value == value) return &e.name;
    return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name, bool anyCase) const {
    for (auto& e : entries_)
        if (e.name == name) return e.value;
    // A second pass, so an exact match later in the list beats an earlier one that differs in
    // case.
    if (anyCase)
        for (auto& e : entries_)
            if (EqualsNoCase(e.name, name)) return e.value;
    return std::nullopt;
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text, bool anyCase) const {
    text = TrimAscii(text);
    if (text.empty()) return std::nullopt;
    // Names go first; number text is the fallback.
    if (auto v = ValueOf(text, anyCase)) return v;
    return ParseInt64(text);
}

std::string EnumInfo::Format(int64_t value) const {
    if (auto n = NameOf(value)) return *n;
    return FormatInt(value);
}

namespace EnumRegistry {
bool Add(std::type_index type, const EnumInfo* info) {
    auto& r = GetRegistry();
    // The first table for a type wins, and a repeat is left out of both containers.
    if (r.byType.emplace(type, info).second) r.inOrder.push_back(info);
    // The constant result lets the macros run this call as a variable's initialiser.
    return true;
}
const EnumInfo* Find(std::type_index type) {
    auto& r = GetRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}
const EnumInfo* FindByName(std::string_view typeName) {
    for (auto* info : GetRegistry().inOrder)
        if (info->typeName() == typeName) return info;
    return nullptr;
}
}  // namespace EnumRegistry

namespace detail {
std::vector<EnumInfo::Entry> MakeEnumEntries(const char* memberText, std::initializer_list<int64_t> values) {
    std::vector<EnumInfo::Entry> out;
    std::string_view text(memberText);
    auto value = values.begin();
    // Members are split at top-level commas; an initialiser such as "A = f(1, 2)" keeps its commas.
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // A made-up comma at the end closes the last member.
        char c = i < text.size() ? text[i] : ',';
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        if (c != ',' || depth > 0) continue;
        std::string_view piece = text.substr(start, i - start);
        start = i + 1;
        size_t eq = piece.find('=');
        if (eq != std::string_view::npos) piece = piece.substr(0, eq);
        piece = TrimAscii(piece);
        // A trailing comma leaves an empty piece, which must not use up a value. "None = 0,
        // Javelin = 12, Shotgun" with values 0, 12, 13 gives Shotgun 13.
        if (piece.empty() || value == values.end()) continue;
        out.push_back({std::string(piece), *value++});
    }
    return out;
}
}  // namespace detail

}  // namespace engine
