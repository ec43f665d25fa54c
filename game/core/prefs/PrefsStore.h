#pragma once
// The only access to the engine's preference store. A preference is named by a key of the
// key table (PrefsKeys) plus optional format arguments; the storage type follows the value
// type asked for: int and float are stored as such, everything else as text. A bool is a
// presence flag: it reads true exactly when the key exists, whatever was written.
//
//   PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
//   PrefsStore::Get<bool>(PrefKey::NewItem, ObjectId::Javelin);   // key "newitem_Javelin"
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/data/ObjectId.h"
#include "game/core/prefs/PrefKey.h"
#include "game/core/prefs/PrefsKeys.h"
#include "game/core/utils/TextConvert.h"
#include "game/core/startup/TutorialType.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"

namespace Tumblewick {

class GameEvents;

class PrefsStore {
public:
    // The hub that SetItemSeen and SetCategoryUnlocked raise their events on. GameMgr points it
    // at its gameEvents when it creates the hub; null means nobody is told.
    static inline GameEvents* eventHub = nullptr;

    // The format with "{0}", "{1}", ... replaced by the arguments' text forms.
    static std::string FormatKey(std::string_view format, const std::vector<std::string>& args);

    template <typename T, typename E, typename... A>
    static T Get(E key, const A&... args) {
        const PrefEntry* entry = Entry(key);
        if (!entry) return T{};
        const std::string name = FormatKey(entry->format, {TextConvert::ToText(args)...});
        if constexpr (std::is_same_v<T, int>) {
            return engine::Prefs::GetInt(name, DefaultAs<int>(*entry, name));
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::Prefs::GetFloat(name, DefaultAs<float>(*entry, name));
        } else if constexpr (std::is_same_v<T, bool>) {
            return engine::Prefs::HasKey(name);
        } else {
            const std::string text = engine::Prefs::GetString(name, entry->DefaultText());
            auto value = TextConvert::FromText<T>(text);
            if (!value) {
                engine::Log::Error("Preference \"" + name + "\" holds \"" + text + "\", which does not convert");
                return T{};
            }
            return *value;
        }
    }

    template <typename T, typename E, typename... A>
    static void Set(E key, const T& value, const A&... args) {
        const PrefEntry* entry = Entry(key);
        if (!entry) return;
        const std::string name = FormatKey(entry->format, {TextConvert::ToText(args)...});
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, int>) {
            engine::Prefs::SetInt(name, value);
        } else if constexpr (std::is_same_v<V, float>) {
            engine::Prefs::SetFloat(name, value);
        } else {
            engine::Prefs::SetString(name, TextConvert::ToText(value));
        }
    }

    // Adds to the stored number (int and float only; other types do nothing). A sum past the
    // type's range stops at its end (the largest or smallest int, the largest finite float),
    // with a warning: a counter never wraps round.
    template <typename T, typename E, typename... A>
    static void Add(E key, const T& value, const A&... args) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float>) {
            using Wide = std::conditional_t<std::is_same_v<V, int>, long long, double>;
            const V current = Get<V>(key, args...);
            const Wide sum = static_cast<Wide>(current) + static_cast<Wide>(value);
            const Wide top = static_cast<Wide>(std::numeric_limits<V>::max());
            const Wide bottom = static_cast<Wide>(std::numeric_limits<V>::lowest());
            V result;
            if (sum > top || sum < bottom) {
                result = sum > top ? std::numeric_limits<V>::max() : std::numeric_limits<V>::lowest();
                engine::Log::Warning("Preference \"" + KeyName(key, args...) + "\" stops at " +
                                     TextConvert::ToText(result) + ": adding " + NumberText(value) + " to " +
                                     TextConvert::ToText(current) + " is out of range");
            } else {
                result = static_cast<V>(sum);  // a NaN goes through, for SetFloat to refuse
            }
            Set<V>(key, result, args...);
        }
    }

    static int GetTotalShowRate();
    static void SetTotalShowRate(int count);
    static float GetTotalTimePlay();
    static void SetTotalTimePlay(float seconds);
    static bool IsTutorialShown();
    static void SetTutorialShown(bool shown);
    static bool IsTutorialPartShown(TutorialType page);
    static void SetTutorialPartShown(TutorialType page);
    static bool IsRated();
    static void SetRated(bool rated);
    // True while the item's "seen" key is absent.
    static bool IsNewItem(ObjectId id);
    // Marks a new item as seen and raises onClickNewItem; nothing for an item already seen.
    static void SetItemSeen(ObjectId id);
    // Marks the category unlocked and raises onUnlockCategory.
    static void SetCategoryUnlocked(CategoryId category);

private:
    template <typename N>
    static std::string NumberText(N value) {
        if constexpr (std::is_floating_point_v<N>)
            if (!std::isfinite(value)) return value > 0 ? "infinity" : "minus infinity";
        return TextConvert::ToText(value);
    }
    template <typename E, typename... A>
    static std::string KeyName(E key, const A&... args) {
        const PrefEntry* entry = PrefsKeys::Find(key);
        return entry ? FormatKey(entry->format, {TextConvert::ToText(args)...}) : std::string();
    }
    template <typename E>
    static const PrefEntry* Entry(E key) {
        const PrefEntry* entry = PrefsKeys::Find(key);
        if (!entry) engine::Log::Error("Preference key " + TextConvert::ToText(key) + " is not in the key table");
        return entry;
    }
    template <typename N>
    static N DefaultAs(const PrefEntry& entry, const std::string& name) {
        auto v = TextConvert::FromText<N>(entry.DefaultText());
        if (!v) {
            engine::Log::Error("Preference \"" + name + "\" has a default that is not a number");
            return N{};
        }
        return *v;
    }
};

}  // namespace Tumblewick
