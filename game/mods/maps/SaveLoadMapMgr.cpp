/*
 * Turns the registered objects of the live world into one JSON slot file, and a slot file back
 * into checked records. Saving goes from SaveMap through BuildMap, which renames everything before
 * MakeRecord reads the first object, to ToText and one write. Loading goes from LoadMap through
 * ReadMapText to ReadRecord, which judges each entry alone and gives either a record or a reason.
 * Nothing is spawned here; the caller gets the records. The saving and reading steps keep no state
 * between calls.
 */
#include "game/mods/maps/SaveLoadMapMgr.h"
#include <cmath>
#include <exception>
#include <limits>
#include "game/core/assets/PrefabKey.h"
#include "game/core/data/ObjectId.h"
#include "game/core/utils/FileUtils.h"
#include "game/objects/base/IObjectActions.h"
#include "game/world/ISaveChildObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serial/Json.h"
#include "engine/serial/Number.h"

namespace Tumblewick {
namespace {

bool IsGone(engine::GameObject* object) { return !object || object->IsDestroying(); }

// Only catalogue items and template copies are kept in a saved map.
bool IsSavedKind(const EnumKey& key) { return key.Is<ObjectId>() || key.Is<PrefabKey>(); }

// Bounds how much of a file's text gets into a message: with n = 60, a text of 75 bytes becomes
// its first 60 plus "...", and one of 60 comes back whole.
std::string Clip(std::string_view text, size_t n = 60) {
    if (text.size() <= n) return std::string(text);
    return std::string(text.substr(0, n)) + "...";
}

// A member name of the enumeration (any case), never number text.
template <engine::NamedEnum E>
std::optional<E> MemberNamed(std::string_view text) {
    std::optional<int64_t> v = engine::EnumInfoOf<E>().ValueOf(text, true);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

// Checks one entry of the file's list and converts it. False with the reason when it cannot be
// put back; notes collects values dropped from a record that is kept.
bool ReadRecord(const engine::JsonValue& value, ModelObjectData& out, std::string& why,
                std::vector<std::string>& notes, int index) {
    // out is written only at the very end and notes only after the last refusal, so a refused
    // entry leaves no half-read record and no notes behind, just the reason in why.
    if (!value.IsObject()) {
        why = std::string("the record is ") + engine::JsonValue::KindName(value.kind()) + ", not an object";
        return false;
    }
    engine::FieldReadContext ctx;
    ModelObjectData record;
    if (!engine::FieldCodec<ModelObjectData>::Read(value, record, ctx)) {
        why = ctx.error().empty() ? std::string("unreadable record") : ctx.error();
        return false;
    }
    // The id is looked up in the enumeration that objectType names, so the same text can be valid
    // for one kind and refused for the other. A record with an empty id passes without this check.
    if (!record.id.empty()) {
        if (record.objectType == SaveLoadMapMgr::kTypeObjectId) {
            std::optional<ObjectId> item = MemberNamed<ObjectId>(record.id);
            // None is a member too, so the lookup alone would accept it, though it names no
            // catalogue item.
            if (!item || *item == ObjectId::None) {
                why = "\"" + Clip(record.id) + "\" is no catalogue item";
                return false;
            }
        } else if (record.objectType == SaveLoadMapMgr::kTypePrefabKey) {
            if (!MemberNamed<PrefabKey>(record.id)) {
                why = "\"" + Clip(record.id) + "\" is no object template";
                return false;
            }
        } else {
            why = "unknown kind of id \"" + Clip(record.objectType) + "\"";
            return false;
        }
    }
    // Actions this game does not have are not restored.
    auto known = [](ObjectAction a) { return engine::EnumInfoOf<ObjectAction>().IsDefined(static_cast<int64_t>(a)); };
    auto dropActions = [&](ModelObjectData& r, const std::string& where) {
        const size_t before = r.listActiveActions.size();
        std::erase_if(r.listActiveActions, [&](ObjectAction a) { return !known(a); });
        if (r.listActiveActions.size() != before)
            notes.push_back("record " + std::to_string(index) + where + ": " +
                            std::to_string(before - r.listActiveActions.size()) + " unknown action(s) dropped");
    };
    // A record written without a scale (by hand) keeps the object's size instead of shrinking
    // it to nothing.
    auto keepSize = [&](const engine::JsonValue* v, ModelObjectData& r, const std::string& where) {
        // The record cannot show this itself: its scale is (0, 0, 0) both when the key is missing
        // and when the file says zero. So the JSON is asked, and a zero scale that was really
        // written stays zero.
        if (v && v->IsObject() && !v->Find("scale")) {
            r.scale = {1, 1, 1};
            notes.push_back("record " + std::to_string(index) + where + ": no scale, kept at 1");
        }
    };
    dropActions(record, "");
    keepSize(&value, record, "");
    // The raw JSON of the same children, matched by position: element j belongs to
    // record.childObjects[j]. Where there is no such element, keepSize gets null and leaves the
    // scale alone.
    const engine::JsonValue* parts = value.Find("childObjects");
    for (size_t j = 0; j < record.childObjects.size(); ++j) {
        ModelObjectData& child = record.childObjects[j];
        const std::string where = " part " + std::to_string(j);
        dropActions(child, where);
        keepSize(parts && parts->IsArray() && j < parts->size() ? &parts->Items()[j] : nullptr, child, where);
        // Parts keep no parts of their own.
        if (!child.childObjects.empty()) {
            notes.push_back("record " + std::to_string(index) + where + ": its own part records are ignored");
            child.childObjects.clear();
        }
    }
    out = std::move(record);
    return true;
}

// The component whose values an object's record keeps. A human's root is also its head, a body
// part with values of its own: the whole object's answer (the one that also keeps the children)
// goes first in a top-level record.
IParasObject* ParasOf(engine::GameObject* object, bool part) {
    std::vector<IParasObject*> all = object->GetComponents<IParasObject>();
    if (!part)
        for (IParasObject* p : all)
            if (dynamic_cast<ISaveChildObjects*>(p)) return p;
    // A top-level object without an ISaveChildObjects component falls back to its first
    // IParasObject, as a part does. Null means there are no parameters to record.
    return all.empty() ? nullptr : all.front();
}

// The short id of an entry for messages, when it has a text id.
std::string IdOf(const engine::JsonValue& value) {
    // Called for entries that ReadRecord refused, so nothing about their form can be assumed: a
    // non-object, a missing id or a number as id gives an empty text.
    if (!value.IsObject()) return {};
    const engine::JsonValue* id = value.Find("id");
    return id && id->IsString() ? Clip(id->Text(), 40) : std::string();
}

}  // namespace

SaveLoadMapMgr::SaveLoadMapMgr(GameMgr* game) : gameMgr(game) {}

std::string SaveLoadMapMgr::SlotPath(int slot) {
    return engine::Files::DataDir() + kSlotFolderAndPrefix + engine::FormatInt(slot) + kSlotExtension;
}

// ------------------------------------------------------------------ saving

ModelObjectData SaveLoadMapMgr::MakeRecord(engine::GameObject* object, EnumKey id) {
    ModelObjectData r;
    if (!object) return r;
    // Children are recorded further down with an empty id, whose info is null. A part therefore
    // never reaches the child loop, and the recursion ends after one level.
    const bool part = id.info == nullptr;
    if (!part) {
        r.id = id.info->Format(id.value);
        r.objectType = id.TypeName();
        r.objectName = object->name();
    }
    engine::Transform* t = object->transform();
    r.pos = t->localPosition().xy();
    r.rot = t->localEulerAngles();
    r.scale = t->localScale();
    if (auto* body = object->GetComponent<engine::Rigidbody2D>()) {
        r.gravityScale = body->gravityScale();
        r.mass = body->mass();
    }
    // The object's own answers; one that fails costs only that aspect of its record.
    if (auto* actions = object->GetComponent<IObjectActions>()) {
        try {
            for (const auto& [action, on] : actions->GetStateAllAction())
                if (on) r.listActiveActions.push_back(action);
        } catch (const std::exception& e) {
            // Actions collected before the exception go too, so the list is complete or empty,
            // never a random part of the real states.
            r.listActiveActions.clear();
            engine::Log::Error(std::string("Saving a map: the action states could not be read: ") + e.what(), object);
        }
    }
    if (auto* paras = ParasOf(object, part)) {
        try {
            // The texts carry no names. Their order is all that tells which parameter is which, so
            // ParaTexts must keep it.
            if (std::optional<ParasList> values = paras->GetParasObject()) r.paras = ParaTexts(*values);
        } catch (const std::exception& e) {
            r.paras.clear();
            engine::Log::Error(std::string("Saving a map: the parameters could not be read: ") + e.what(), object);
        }
    }
    if (!part && object->GetComponent<ISaveChildObjects>()) {
        r.childObjects.reserve(object->children().size());
        for (engine::GameObject* child : object->children()) r.childObjects.push_back(MakeRecord(child, {}));
    }
    return r;
}

ModelMapData SaveLoadMapMgr::BuildMap(const Registry& allObjects) {
    // Every name first, so the parameters recorded below already name the saved names.
    int counter = 0;
    // counter moves only for objects that will be saved: for A, a destroyed entry and B, the names
    // are MapObject_0 for A and MapObject_1 for B, without a gap.
    for (const auto& [ref, id] : allObjects) {
        engine::GameObject* object = ref.Get();
        if (IsGone(object) || !IsSavedKind(id)) continue;
        object->SetName(kSavedNamePrefix + engine::FormatInt(counter++));
    }
    ModelMapData map;
    map.objects.reserve(static_cast<size_t>(counter));
    for (const auto& [ref, id] : allObjects) {
        engine::GameObject* object = ref.Get();
        // This filter must match the one in the first pass, or an object would be recorded under
        // its old name.
        if (IsGone(object) || !IsSavedKind(id)) continue;
        map.objects.push_back(MakeRecord(object, id));
    }
    return map;
}

std::string SaveLoadMapMgr::ToText(const ModelMapData& map) { return engine::ToJson(map); }

bool SaveLoadMapMgr::SaveMap(const Registry& allObjects, int slot) {
    const std::string path = SlotPath(slot);
    // The file is touched only once the whole text exists, and an exception on the way becomes a
    // false result. The objects keep their new names even when the save fails.
    try {
        const ModelMapData map = BuildMap(allObjects);
        const std::string text = ToText(map);
        engine::Log::Info(kLogSavedMap + text);
        if (!FileUtils::WriteText(path, text, true)) {
            engine::Log::Error("Map slot " + engine::FormatInt(slot) + " was not saved to \"" + path +
                               "\"; the slot keeps what it had");
            return false;
        }
        engine::Log::Info("Map slot " + engine::FormatInt(slot) + " saved: " + engine::FormatInt(map.objects.size()) +
                          " objects");
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Map slot " + engine::FormatInt(slot) + " was not saved: " + e.what());
    } catch (...) {
        engine::Log::Error("Map slot " + engine::FormatInt(slot) + " was not saved");
    }
    return false;
}

// ------------------------------------------------------------------ reading

MapReadResult SaveLoadMapMgr::ReadMapText(std::string_view text) {
    MapReadResult out;
    if (engine::TrimAscii(text).empty()) return out;
    std::string parseError;
    std::optional<engine::JsonValue> doc = engine::JsonValue::Parse(text, &parseError);
    if (!doc) {
        out.readable = false;
        out.error = "the text is not JSON (" + parseError + ")";
        return out;
    }
    if (!doc->IsObject()) {
        out.readable = false;
        out.error = std::string("the text holds ") + engine::JsonValue::KindName(doc->kind()) + ", not a saved map";
        return out;
    }
    const engine::JsonValue* list = doc->Find("objects");
    // A missing or null list is an empty map, while a value of another kind, such as a string,
    // makes the whole text unreadable.
    if (!list || list->IsNull()) return out;
    if (!list->IsArray()) {
        out.readable = false;
        out.error = std::string("\"objects\" is ") + engine::JsonValue::KindName(list->kind()) + ", not a list";
        return out;
    }
    // Counts good and bad entries alike, so at the end it equals map.objects.size() plus
    // skipped.size(). With three entries of which the second is refused, records is 3, fileIndex
    // is {0, 2} and skipped holds index 1.
    out.records = static_cast<int>(list->size());
    out.map.objects.reserve(list->size());
    out.fileIndex.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::JsonValue& entry = list->Items()[i];
        const int index = static_cast<int>(i);
        ModelObjectData record;
        std::string why;
        if (!ReadRecord(entry, record, why, out.notes, index)) {
            // record is still empty here, because ReadRecord fills it only on success, so the id
            // for the message comes from the raw entry.
            out.skipped.push_back({index, IdOf(entry), std::move(why)});
            continue;
        }
        out.map.objects.push_back(std::move(record));
        out.fileIndex.push_back(index);
    }
    return out;
}

std::optional<ModelMapData> SaveLoadMapMgr::LoadMap(int slot, MapReadResult* details) {
    const std::string path = SlotPath(slot);
    // Only a missing file ends here. A failed read goes on with readable = false and is reported
    // below in the same way as text that is no map.
    if (!FileUtils::Exists(path)) return std::nullopt;
    MapReadResult result;
    std::string text;
    if (!FileUtils::ReadText(path, text)) {
        result.readable = false;
        result.error = "the file \"" + path + "\" could not be read";
    } else {
        result = ReadMapText(text);
    }
    // Copied before result is moved into details; taken afterwards, the map would come from a
    // moved-from object.
    ModelMapData map = result.readable ? result.map : ModelMapData{};
    if (details) {
        *details = std::move(result);
    } else {
        // Nobody else will tell what was left out.
        if (!result.readable) engine::Log::Error("Map slot " + engine::FormatInt(slot) + " is no saved map: " + result.error);
        for (const MapRecordSkip& s : result.skipped)
            engine::Log::Warning("Map slot " + engine::FormatInt(slot) + ", record " + engine::FormatInt(s.index) +
                                 ": " + s.reason + "; left out");
    }
    return map;
}

// ------------------------------------------------------------------ parameter texts

std::string SaveLoadMapMgr::ParaText(const ParasValue& value) {
    // The text does not show its type: the string "5" and the int 5 both give 5. Whoever reads it
    // back must know which of ParaFloat, ParaInt or ParaBool belongs to that position.
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* f = std::get_if<float>(&value)) {
        // Special values are named before FormatFloat is reached, so that the infinities get
        // exactly the texts that ParaFloat compares with.
        if (std::isnan(*f)) return kParaNaN;
        if (std::isinf(*f)) return *f > 0 ? kParaInfinity : kParaNegativeInfinity;
        return engine::FormatFloat(*f);
    }
    if (const auto* i = std::get_if<int>(&value)) return engine::FormatInt(*i);
    // The checks above leave only bool. If ParasValue gained another type, std::get would throw
    // std::bad_variant_access here.
    return engine::FormatBool(std::get<bool>(value));
}

std::vector<std::string> SaveLoadMapMgr::ParaTexts(const ParasList& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const ParasValue& v : values) texts.push_back(ParaText(v));
    return texts;
}

std::optional<float> SaveLoadMapMgr::ParaFloat(std::string_view text) {
    const std::string_view t = engine::TrimAscii(text);
    if (t == kParaInfinity || t == "+Infinity") return std::numeric_limits<float>::infinity();
    if (t == kParaNegativeInfinity) return -std::numeric_limits<float>::infinity();
    return engine::ParseFloat(t);
}

std::optional<int> SaveLoadMapMgr::ParaInt(std::string_view text) { return engine::ParseInt(text); }

std::optional<bool> SaveLoadMapMgr::ParaBool(std::string_view text) { return engine::ParseBool(text); }

}  // namespace Tumblewick
