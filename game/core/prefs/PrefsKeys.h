#pragma once
// The one table of preference keys: an enumeration value -> (key format, default). "{0}" in a
// format stands for the first format argument (an enumeration value's member name). An entry
// is told apart by its enumeration type and value, so values of different enumerations never
// collide. Built once, before first use, and never changed.
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include "game/core/prefs/PrefKey.h"

namespace Tumblewick {

struct PrefEntry {
    std::string format;
    // The default in its natural type: a whole number, a flag or a text.
    std::variant<int, bool, std::string> defaultValue;

    // "0", "True", or the text itself.
    std::string DefaultText() const;
};

class PrefsKeys {
public:
    using EntryKey = std::pair<std::type_index, int64_t>;
    static const std::map<EntryKey, PrefEntry>& KeyPrefs();

    // The entry of an enumeration value, or null when the table has none.
    template <typename E>
    static const PrefEntry* Find(E key) {
        auto& table = KeyPrefs();
        auto it = table.find(EntryKey{std::type_index(typeid(E)), static_cast<int64_t>(key)});
        return it == table.end() ? nullptr : &it->second;
    }
};

}  // namespace Tumblewick
