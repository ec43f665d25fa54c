// The preference file (engine/io/Prefs): read as at start, then used as the game uses it at
// start (its typed reads and the session counter it adds to), saved and read back. A number
// the store drops is kept in a copy of the file, and what the store held before the save is
// what it holds after reading the saved file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Reads text as the file and checks that a copy of it is kept beside the file; empties the
// folder again.
void CheckKeptAside(std::string_view text, const std::string& dropped) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(folder) / engine::Prefs::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    engine::Prefs::Load(folder);
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path() == file) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        kept = kept || copy == text;
    }
    if (!kept) fuzz::Broken("preference " + dropped + " was dropped and no copy of the file was kept");
    engine::Prefs::Reset();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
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
    // A number the store cannot hold may be dropped, but not without a copy of the file kept
    // aside: the next save would lose it for good. The file reader keeps such copies.
    auto doc = engine::JsonValue::Parse(text);
    if (!doc || !doc->IsObject()) fuzz::Broken("a text that is not a JSON object loaded");
    for (size_t i = 0; i < doc->size(); ++i) {
        if (!doc->Items()[i].IsNumber() || engine::Prefs::HasKey(doc->Keys()[i])) continue;
        CheckKeptAside(text, doc->Keys()[i] + " = " + doc->Items()[i].Text());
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
    for (const std::string& k : doc->Keys()) keys.push_back(k);
    std::vector<Seen> before;
    for (const std::string& k : keys) before.push_back(Look(k));

    if (!engine::Prefs::Flush(true)) fuzz::Broken("the preferences could not be saved");
    engine::Prefs::Load(folder);
    for (size_t i = 0; i < keys.size(); ++i)
        if (!(Look(keys[i]) == before[i])) fuzz::Broken("preference \"" + keys[i] + "\" changed across a save");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
