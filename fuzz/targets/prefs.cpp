// The preference file (engine/io/Prefs): read as at start, then used as the game uses it at
// start (its typed reads and the session counter it adds to), saved and read back. What the
// store held before the save is what it holds after reading the saved file.
#include <cmath>
#include "FuzzSupport.h"
#include "game/core/prefs/PrefsStore.h"
#include "engine/io/Prefs.h"
#include "engine/serial/JsonValue.h"

using namespace Tumblewick;

namespace {

std::string folder;

struct Seen {
    bool has;
    int i;
    float f;
    std::string s;
    bool operator==(const Seen& o) const {
        return has == o.has && i == o.i && s == o.s && (f == o.f || (std::isnan(f) && std::isnan(o.f)));
    }
};

Seen Look(const std::string& key) {
    return {engine::Prefs::HasKey(key), engine::Prefs::GetInt(key, -7), engine::Prefs::GetFloat(key, -7.5f),
            engine::Prefs::GetString(key, "<none>")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    folder = fuzz::ScratchFolder("tw-fuzz-prefs-");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string why;
    if (!engine::Prefs::LoadText(text, folder, &why)) {
        if (why.empty()) fuzz::Broken("a preference text was refused without a reason");
        return 0;
    }
    // The game's start: its reads, then one more session and some play time.
    (void)PrefsStore::Get<bool>(PrefKey::FirstPlay);
    (void)PrefsStore::IsTutorialShown();
    (void)PrefsStore::IsRated();
    (void)PrefsStore::GetTotalShowRate();
    (void)PrefsStore::Get<std::string>(PrefKey::FreeGoldWathReward);
    PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
    PrefsStore::SetTotalTimePlay(PrefsStore::GetTotalTimePlay() + 0.02f);

    // Every key the text names, and the ones the game wrote, as the store holds them now.
    std::vector<std::string> keys = {"sessionPlay", "totalTimePlay"};
    if (auto doc = engine::JsonValue::Parse(text); doc && doc->IsObject())
        for (const std::string& k : doc->Keys()) keys.push_back(k);
    std::vector<Seen> before;
    for (const std::string& k : keys) before.push_back(Look(k));

    if (!engine::Prefs::Flush(true)) fuzz::Broken("the preferences could not be saved");
    engine::Prefs::Load(folder);
    for (size_t i = 0; i < keys.size(); ++i)
        if (!(Look(keys[i]) == before[i])) fuzz::Broken("preference \"" + keys[i] + "\" changed across a save");
    return 0;
}
