// Saved-map slot files (game/mods/maps/SaveLoadMapMgr): any text is either refused as a whole
// with a message, or split into records that can be put back and records left out with a
// reason. Every kept record holds finite numbers, a known kind for its id, known actions and
// parts without parts; the kept records written out again read back unchanged and complete.
#include <cmath>
#include "FuzzSupport.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/data/ObjectId.h"
#include "game/mods/maps/SaveLoadMapMgr.h"

using namespace Tumblewick;

namespace {

bool Finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckRecord(const ModelObjectData& r, bool part) {
    if (!Finite(r.pos) || !Finite(r.rot) || !Finite(r.scale) || !std::isfinite(r.gravityScale) ||
        !std::isfinite(r.mass))
        fuzz::Broken("a kept record holds a number that is not finite");
    for (ObjectAction a : r.listActiveActions)
        if (!engine::EnumInfoOf<ObjectAction>().IsDefined(static_cast<int64_t>(a)))
            fuzz::Broken("a kept record holds an action the game does not have");
    if (part) {
        if (!r.childObjects.empty()) fuzz::Broken("a part record kept parts of its own");
        return;
    }
    if (!r.id.empty()) {
        const std::optional<int64_t> value = engine::EnumInfoOf<ObjectId>().ValueOf(r.id, true);
        const bool item = r.objectType == SaveLoadMapMgr::kTypeObjectId && value &&
                          *value != static_cast<int64_t>(ObjectId::None);
        const bool copy = r.objectType == SaveLoadMapMgr::kTypePrefabKey &&
                          engine::EnumInfoOf<PrefabKey>().ValueOf(r.id, true).has_value();
        if (!item && !copy) fuzz::Broken("a kept record names no item or template: " + r.objectType + " " + r.id);
    }
    for (const ModelObjectData& c : r.childObjects) CheckRecord(c, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    fuzz::OnReaderStack([&] {
        const MapReadResult r = SaveLoadMapMgr::ReadMapText(text);
        if (!r.readable) {
            if (r.error.empty()) fuzz::Broken("a refused text has no message");
            if (!r.map.objects.empty() || !r.skipped.empty()) fuzz::Broken("a refused text kept records");
            return;
        }
        if (r.fileIndex.size() != r.map.objects.size()) fuzz::Broken("kept records and their places disagree");
        if (r.map.objects.size() + r.skipped.size() != static_cast<size_t>(r.records))
            fuzz::Broken("a record was neither kept nor left out");
        int last = -1;
        for (int index : r.fileIndex) {
            if (index <= last || index >= r.records) fuzz::Broken("kept records are out of file order");
            last = index;
        }
        for (const MapRecordSkip& s : r.skipped) {
            if (s.reason.empty()) fuzz::Broken("a record was left out without a reason");
            if (s.index < 0 || s.index >= r.records) fuzz::Broken("a left-out record has no place in the file");
        }
        for (const ModelObjectData& record : r.map.objects) CheckRecord(record, false);

        // What was kept is a map the game could have written: it reads back whole and equal.
        const std::string again = SaveLoadMapMgr::ToText(r.map);
        const MapReadResult back = SaveLoadMapMgr::ReadMapText(again);
        if (!back.readable || !back.skipped.empty() || !back.notes.empty())
            fuzz::Broken("the kept records, written out, do not read back whole:\n" + again);
        if (!(back.map == r.map)) fuzz::Broken("the kept records changed on a round trip:\n" + again);
        if (SaveLoadMapMgr::ToText(back.map) != again) fuzz::Broken("the written text changed on a second round");
    });
    return 0;
}
