/*
 * Builds the preference table on first use and hands out a constant reference to it. Each row
 * joins an enumeration value with a key format and a typed default, which DefaultText turns into
 * text.
 */
#include "game/core/prefs/PrefsKeys.h"
#include "engine/serial/Number.h"

namespace Tumblewick {

std::string PrefEntry::DefaultText() const {
    if (auto* i = std::get_if<int>(&defaultValue)) return engine::FormatInt(*i);
    if (auto* b = std::get_if<bool>(&defaultValue)) return engine::FormatBool(*b);
    // With int and bool ruled out, the text is what remains. Another type in the variant would
    // need its own branch above, or std::get would throw here.
    return std::get<std::string>(defaultValue);
}

const std::map<PrefsKeys::EntryKey, PrefEntry>& PrefsKeys::KeyPrefs() {
    // Initialised once, even if several threads ask first at the same time; being const
    // afterwards, the entry pointers that Find returns stay valid.
    static const std::map<EntryKey, PrefEntry> table = [] {
        std::map<EntryKey, PrefEntry> t;
        auto add = [&t](PrefKey key, std::string format, std::variant<int, bool, std::string> def) {
            // emplace keeps the first row for a key, so a second add with the same PrefKey would
            // have no effect.
            t.emplace(EntryKey{std::type_index(typeid(PrefKey)), static_cast<int64_t>(key)},
                      PrefEntry{std::move(format), std::move(def)});
        };
        add(PrefKey::FirstPlay, "firstplay", true);
        add(PrefKey::SessionPlay, "sessionPlay", 0);
        add(PrefKey::ShowTut, "showtut", false);
        add(PrefKey::ShowTutPart, "showtut{0}", false);
        add(PrefKey::RateGame, "rated", false);
        add(PrefKey::TotalTimePlay, "totalTimePlay", 0);
        add(PrefKey::TotalShowRate, "totalShowrate", 0);
        add(PrefKey::NewItem, "newitem_{0}", true);
        add(PrefKey::UnlockCategory, "isUnlockedCategory{0}", false);
        // A local date and time ("2024-05-01T10:00:00"): when the free gold reward was last
        // claimed. The default lies long past, so the first claim is available at once.
        add(PrefKey::FreeGoldWathReward, "freeGoldWathReward", std::string("2000-01-01T00:00:00"));
        return t;
    }();
    return table;
}

}  // namespace Tumblewick
