/*
 * Turns a preference's format into its stored name and offers named accessors over the Get and Set
 * templates. Flags rest on whether a key exists, which is why IsNewItem negates the lookup.
 * Marking an item or category writes the key first and raises the event afterwards, so a handler
 * already reads the new state.
 */
#include "game/core/prefs/PrefsStore.h"
#include "game/core/events/GameEvents.h"

namespace Tumblewick {

// Inserted text is not scanned again, so braces inside an argument stay literal. Braces without a
// plain number, such as "{}" or "{x}", are copied as written. A number with no matching argument
// vanishes: "a{0}b{1}" with the single argument "x" gives "axb".
std::string PrefsStore::FormatKey(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    const char c = format[k];
                    digits = digits && c >= '0' && c <= '9';
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (digits) {
                    if (index < args.size()) out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

int PrefsStore::GetTotalShowRate() { return Get<int>(PrefKey::TotalShowRate); }
void PrefsStore::SetTotalShowRate(int count) { Set<int>(PrefKey::TotalShowRate, count); }
float PrefsStore::GetTotalTimePlay() { return Get<float>(PrefKey::TotalTimePlay); }
void PrefsStore::SetTotalTimePlay(float seconds) { Set<float>(PrefKey::TotalTimePlay, seconds); }
bool PrefsStore::IsTutorialShown() { return Get<bool>(PrefKey::ShowTut); }
void PrefsStore::SetTutorialShown(bool shown) { Set<bool>(PrefKey::ShowTut, shown); }
bool PrefsStore::IsTutorialPartShown(TutorialType page) { return Get<bool>(PrefKey::ShowTutPart, page); }
void PrefsStore::SetTutorialPartShown(TutorialType page) { Set<bool>(PrefKey::ShowTutPart, true, page); }
bool PrefsStore::IsRated() { return Get<bool>(PrefKey::RateGame); }
void PrefsStore::SetRated(bool rated) { Set<bool>(PrefKey::RateGame, rated); }
bool PrefsStore::IsNewItem(ObjectId id) { return !Get<bool>(PrefKey::NewItem, id); }

void PrefsStore::SetItemSeen(ObjectId id) {
    if (!IsNewItem(id)) return;
    // Presence of the key ends the "new" state; the stored false is never read as a value by
    // IsNewItem.
    Set<bool>(PrefKey::NewItem, false, id);
    if (eventHub) eventHub->onClickNewItem.Raise(id);
}

// Unlike SetItemSeen there is no early return, so the event is raised again for a category already
// unlocked.
void PrefsStore::SetCategoryUnlocked(CategoryId category) {
    Set<bool>(PrefKey::UnlockCategory, true, category);
    if (eventHub) eventHub->onUnlockCategory.Raise(category);
}

}  // namespace Tumblewick
