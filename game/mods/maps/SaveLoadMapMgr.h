#pragma once
// Keeps what is on the map in numbered slots. GameMgr builds one at start-up; the live world
// (GameplayMgr::SavecurrentMap and GameplayMgr::LoadMap) is its only caller.
//
// A slot is one single-line JSON file, "<data folder>/Maps/map_slot_<slot>.json"; any integer
// is a slot, negative ones too. Saving first gives every registered object a fresh numbered
// name, so the parameter texts of one object can name another, then writes one record per
// object through a temporary file that replaces the old slot file only once it is complete.
//
// Reading never trusts the file: the text is read as a JSON tree and each record is converted
// on its own, so one bad record (wrong types, a number out of range, an unknown id or kind) is
// left out and reported while the others load.
//
//   MapReadResult r = SaveLoadMapMgr::ReadMapText(text);   // pure: no engine state needed
//   if (!r.readable) ... r.error;  for (auto& s : r.skipped) ... s.index, s.reason;
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/data/EnumKey.h"
#include "game/core/startup/BuildOrder.h"
#include "game/mods/maps/ModelObjectData.h"
#include "game/objects/base/IParasObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tumblewick {

class GameMgr;

// A record of a slot file that was left out, and why.
struct MapRecordSkip {
    // Its place in the file's "objects" list.
    int index = 0;
    // Its id text when it had a readable one (for messages).
    std::string id;
    std::string reason;
};

// A slot file's text read into records.
struct MapReadResult {
    // The records that can be put back, in file order.
    ModelMapData map;
    // For each record of map.objects, its place in the file's "objects" list.
    std::vector<int> fileIndex;
    // False when the text is no saved map at all (not JSON, or not of this form); then map is
    // empty and error says why.
    bool readable = true;
    std::string error;
    // Entries of the file's "objects" list.
    int records = 0;
    std::vector<MapRecordSkip> skipped;
    // Values dropped inside records that were kept (an unknown action, grandchild records).
    std::vector<std::string> notes;
};

// What putting a slot back did (GameplayMgr::LoadMap).
struct MapLoadReport {
    // The slot had a file; without one nothing else is set.
    bool hadFile = false;
    // False when the file was no saved map: nothing was spawned.
    bool readable = true;
    std::string error;
    // Entries in the file, and the objects made from them.
    int records = 0;
    int loaded = 0;
    // Records left out, in file order, from reading and from spawning.
    std::vector<MapRecordSkip> skipped;
    // Records left out because every human layer was in use.
    int skippedNoHumanLayer = 0;
    // Objects (or parts) whose saved parameters could not be applied; they stay on the map.
    int paraFailures = 0;
    std::vector<std::string> notes;
    // Everything in the file came back.
    bool complete() const { return hadFile && readable && skipped.empty() && paraFailures == 0; }
};

class SaveLoadMapMgr : public BuildOrder {
public:
    using ModelObjectData = ::Tumblewick::ModelObjectData;
    using ModelMapData = ::Tumblewick::ModelMapData;
    using Registry = engine::OrderedMap<engine::Ref<engine::GameObject>, EnumKey>;

    // The two kinds of id a record names.
    static constexpr const char* kTypeObjectId = "ObjectId";
    static constexpr const char* kTypePrefabKey = "PrefabKey";
    // The slot path: the data folder, then this, the slot number and the extension.
    static constexpr const char* kSlotFolderAndPrefix = "Maps/map_slot_";
    static constexpr const char* kSlotExtension = ".json";
    // The names saving gives the registered objects: the prefix and a counter from 0.
    static constexpr const char* kSavedNamePrefix = "MapObject_";
    // The log line written with a saved map's text.
    static constexpr const char* kLogSavedMap = "Saved map text: ";
    // How an infinite number is kept in a parameter text.
    static constexpr const char* kParaInfinity = "Infinity";
    static constexpr const char* kParaNegativeInfinity = "-Infinity";
    static constexpr const char* kParaNaN = "NaN";

    explicit SaveLoadMapMgr(GameMgr* gameMgr);
    SaveLoadMapMgr(const SaveLoadMapMgr&) = delete;
    SaveLoadMapMgr& operator=(const SaveLoadMapMgr&) = delete;

    GameMgr* gameMgr = nullptr;

    // Renames and records the registry's objects and writes the slot file. False when it could
    // not be written (logged); the slot's old file is then left as it was.
    bool SaveMap(const Registry& allObjects, int slot);
    // Nothing when the slot has no file. Otherwise its records; details (when given) tell what
    // was left out and whether the file was readable at all (an unreadable one gives no records);
    // without them, what was left out is logged here.
    std::optional<ModelMapData> LoadMap(int slot, MapReadResult* details = nullptr);

    static std::string SlotPath(int slot);

    // The saving steps on their own: renames every object that still exists (and has an
    // ObjectId or PrefabKey), then makes its record. Destroyed entries use no name.
    static ModelMapData BuildMap(const Registry& allObjects);
    // The record of one object; an empty id makes a part record (no id, kind or name).
    static ModelObjectData MakeRecord(engine::GameObject* object, EnumKey id);
    // The slot file's text.
    static std::string ToText(const ModelMapData& map);
    // Reads a slot file's text. An empty text is an empty map.
    static MapReadResult ReadMapText(std::string_view text);

    // --- parameter texts, shared by every object that keeps parameters ---
    // A value's text: texts unchanged, numbers in their shortest exact form (infinite ones as
    // "Infinity" / "-Infinity"), switches "True" / "False".
    static std::string ParaText(const ParasValue& value);
    static std::vector<std::string> ParaTexts(const ParasList& values);
    // A number text back, "Infinity" and "-Infinity" included; nothing for anything else (NaN too).
    static std::optional<float> ParaFloat(std::string_view text);
    static std::optional<int> ParaInt(std::string_view text);
    static std::optional<bool> ParaBool(std::string_view text);
};

}  // namespace Tumblewick
