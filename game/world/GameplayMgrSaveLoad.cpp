// Saved maps in the live world: keeping the registry in a slot, and putting a slot's objects
// back beside whatever is on the map.
//
// Putting back runs in two passes. The first makes every object (catalogue items as a tap
// would place them, template copies from the pool) at its saved pose with its saved body
// settings. The second, once every object exists, switches the saved actions on again, hands
// each object its saved parameters (ropes, laths and outfits find their partners by saved name
// there) and poses the objects' parts. While it runs, GetObjectInMap looks first among the
// objects this load made, so a map loaded twice links each copy to its own partners.
//
// Each record stands alone: one that cannot be made is left out with a log line and counted in
// the report, and an object whose own code fails on its parameters keeps its place.
#include <algorithm>
#include <exception>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/objects/base/IParasObject.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/world/ISaveChildObjects.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serial/Number.h"

namespace Tumblewick {
namespace {

// The rangeAttack and offsetAngle the action menu passes when it switches auto-aim on.
constexpr float kLoadAutoAimRange = 6;
constexpr float kLoadAutoAimOffset = 0;

bool Contains(const std::vector<ObjectId>& list, ObjectId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
bool IsLiving(ObjectId id) { return Contains(GameConst::itemsLiving, id); }
bool IsHuman(ObjectId id) { return Contains(GameConst::humansId, id); }

engine::GameObject* PrefabOf(EnumKey key) {
    GameMgr* game = GameMgr::instance;
    return game && game->prefabMgr ? game->prefabMgr->GetPrefab(key) : nullptr;
}

float RotationSpawnZ(ObjectId id) {
    GameMgr* game = GameMgr::instance;
    const DataWeapon* data = game && game->gameDataMgr ? game->gameDataMgr->GetWeaponData(id) : nullptr;
    return data ? data->rotationSpawnZ : 0;
}

// A member name (any case), never number text.
template <engine::NamedEnum E>
std::optional<E> MemberNamed(std::string_view text) {
    std::optional<int64_t> v = engine::EnumInfoOf<E>().ValueOf(text, true);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

std::string SlotText(int slot) { return "Map slot " + engine::FormatInt(slot); }

std::string RecordText(const MapRecordSkip& s) {
    return "record " + engine::FormatInt(s.index) + (s.id.empty() ? std::string() : " (\"" + s.id + "\")");
}

void ApplyBody(engine::GameObject* object, const ModelObjectData& r) {
    if (auto* body = object->GetComponent<engine::Rigidbody2D>()) {
        body->SetGravityScale(r.gravityScale);
        body->SetMass(r.mass);
    }
}

void ApplyPose(engine::Transform* t, const ModelObjectData& r) {
    t->SetLocalPosition(engine::Vec3{r.pos, 0});
    t->SetLocalEulerAngles(r.rot);
    t->SetLocalScale(r.scale);
}

void ApplyActions(engine::GameObject* object, const ModelObjectData& r) {
    if (r.listActiveActions.empty()) return;
    IObjectActions* actions = object->GetComponent<IObjectActions>();
    if (!actions) return;
    for (ObjectAction action : r.listActiveActions) {
        switch (action) {
            case ObjectAction::Active: actions->Active(); break;
            case ObjectAction::AutoAttack: actions->AutoAttack(true); break;
            case ObjectAction::AutoAim: actions->AutoAim(true, kLoadAutoAimRange, kLoadAutoAimOffset); break;
            case ObjectAction::Freeze: actions->Pin(true); break;
            case ObjectAction::Walk: actions->RunAnimWalk(true); break;
            case ObjectAction::Sit: actions->RunAnimSit(true); break;
            default: break;  // kept in the record, not restored
        }
    }
}

// The component a record's values go to: as in the saver, the whole object's answer (the one
// that also keeps the children: a human on its head) first in a top-level record.
IParasObject* ParasOf(engine::GameObject* object, bool part) {
    std::vector<IParasObject*> all = object->GetComponents<IParasObject>();
    if (!part)
        for (IParasObject* p : all)
            if (dynamic_cast<ISaveChildObjects*>(p)) return p;
    return all.empty() ? nullptr : all.front();
}

// Hands the texts to the object. False when the object failed on them: it threw, or said so
// with an error line in the log.
bool ApplyParas(engine::GameObject* object, const ModelObjectData& r, std::string& why, bool part = false) {
    IParasObject* paras = ParasOf(object, part);
    if (!paras) return true;
    int errors = 0;
    const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    bool ok = true;
    try {
        paras->SetParasObject(r.paras, r);
    } catch (const std::exception& e) {
        ok = false;
        why = std::string("threw: ") + e.what();
    } catch (...) {
        ok = false;
        why = "threw";
    }
    engine::Log::RemoveSink(sink);
    if (ok && errors > 0) {
        ok = false;
        why = "reported an error";
    }
    return ok;
}

}  // namespace

// ------------------------------------------------------------------ saving

bool GameplayMgr::SavecurrentMap(int slot) {
    GameMgr* game = GameMgr::instance;
    SaveLoadMapMgr* maps = game ? game->saveLoadMapMgr.get() : nullptr;
    if (!maps) {
        engine::Log::Error(SlotText(slot) + " was not saved: there is no saved-map manager", gameObject());
        return false;
    }
    try {
        return maps->SaveMap(allObjects, slot);
    } catch (const std::exception& e) {
        engine::Log::Error(SlotText(slot) + " was not saved: " + e.what(), gameObject());
    } catch (...) {
        engine::Log::Error(SlotText(slot) + " was not saved", gameObject());
    }
    return false;
}

// ------------------------------------------------------------------ one saved catalogue item

engine::GameObject* GameplayMgr::SpawnSavedObject(const ModelObjectData& r) {
    const std::optional<ObjectId> item = MemberNamed<ObjectId>(r.id);
    if (!item || *item == ObjectId::None) {
        engine::Log::Warning("A saved object names no catalogue item (\"" + r.id + "\"); it is left out", gameObject());
        return nullptr;
    }
    engine::GameObject* prefab = PrefabOf(EnumKey(*item));
    if (!prefab) {
        engine::Log::Warning("The saved " + r.id + " has no template; it is left out", gameObject());
        return nullptr;
    }
    const bool living = IsLiving(*item);
    if (living && layerHumanAvailables.empty()) {
        engine::Log::Warning("The saved " + r.id + " finds every human layer in use; it is left out", gameObject());
        return nullptr;
    }
    // 1
    engine::GameObject* copy = engine::Instantiate(prefab, engine::Vec3{r.pos, 0}, RotationSpawnZ(*item));
    int takenLayer = -1;
    try {
        copy->transform()->SetLocalPosition(engine::Vec3{r.pos, 0});
        if (living) {
            // 2
            const int layer = layerHumanAvailables.front();
            if (ILiveObject* live = copy->GetComponent<ILiveObject>()) {
                live->SetInitLayer(layer);
                live->EndDrag();
            }
            if (IsHuman(*item)) {
                TakeHumanLayer(layer);
                takenLayer = layer;
            }
            livingObjects.push_back(copy);
        } else {
            // 3
            engine::Log::Info("Loading a saved " + r.id);
            if (IObjectItem* objectItem = copy->GetComponent<IObjectItem>()) objectItem->EndDrag();
        }
        // 4
        copy->SetName(r.objectName);
        AddObjectToList(copy, EnumKey(*item));
        copy->transform()->SetLocalEulerAngles(r.rot);
        copy->transform()->SetLocalScale(r.scale);
        return copy;
    } catch (const std::exception& e) {
        engine::Log::Error("The saved " + r.id + " failed while it was made (" + e.what() + "); it is left out", copy);
    } catch (...) {
        engine::Log::Error("The saved " + r.id + " failed while it was made; it is left out", copy);
    }
    allObjects.Remove(engine::Ref<engine::GameObject>(copy));
    livingObjects.Remove(copy);
    if (takenLayer >= 0) ReturnHumanLayer(takenLayer);
    engine::Destroy(copy);
    return nullptr;
}

// ------------------------------------------------------------------ putting a slot back

MapLoadReport GameplayMgr::LoadMap(int slot) {
    MapLoadReport report;
    GameMgr* game = GameMgr::instance;
    SaveLoadMapMgr* maps = game ? game->saveLoadMapMgr.get() : nullptr;
    if (!maps) {
        engine::Log::Error(SlotText(slot) + " was not loaded: there is no saved-map manager", gameObject());
        return report;
    }
    // 1
    MapReadResult read;
    std::optional<ModelMapData> data;
    try {
        data = maps->LoadMap(slot, &read);
    } catch (const std::exception& e) {
        report.hadFile = true;
        report.readable = false;
        report.error = e.what();
        engine::Log::Error(SlotText(slot) + " was not loaded: " + report.error, gameObject());
        return report;
    }
    if (!data) return report;
    report.hadFile = true;
    report.readable = read.readable;
    report.error = read.error;
    report.records = read.records;
    report.notes = read.notes;
    if (!read.readable) {
        engine::Log::Error(SlotText(slot) + " is no saved map (" + read.error + "); nothing was placed", gameObject());
        return report;
    }
    const std::vector<ModelObjectData>& records = data->objects;
    std::vector<MapRecordSkip> skipped = read.skipped;
    auto skip = [&](size_t i, std::string why) {
        const ModelObjectData& r = records[i];
        skipped.push_back({read.fileIndex[i], r.id.size() > 40 ? r.id.substr(0, 40) : r.id, std::move(why)});
    };

    // The objects this load makes are the ones its links find first; the list is emptied
    // however the load ends.
    std::vector<engine::Ref<engine::GameObject>> outerLoad = std::move(objectsOfLoad);
    objectsOfLoad.clear();
    objectsOfLoad.reserve(records.size());
    struct LoadScope {
        GameplayMgr& world;
        std::vector<engine::Ref<engine::GameObject>>& outer;
        ~LoadScope() { world.objectsOfLoad = std::move(outer); }
    } scope{*this, outerLoad};

    // 2-3: every object first.
    std::vector<engine::Ref<engine::GameObject>> made(records.size());
    bool toastShown = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const ModelObjectData& r = records[i];
        if (r.id.empty()) {
            skip(i, "it has no id");
            continue;
        }
        engine::GameObject* object = nullptr;
        try {
            if (r.objectType == SaveLoadMapMgr::kTypeObjectId) {
                const std::optional<ObjectId> item = MemberNamed<ObjectId>(r.id);
                if (!item || !PrefabOf(EnumKey(*item))) {
                    skip(i, "the item has no template");
                    continue;
                }
                if (IsLiving(*item) && layerHumanAvailables.empty()) {
                    ++report.skippedNoHumanLayer;
                    skip(i, "every human layer is in use");
                    if (!toastShown) ShowNoFreeHumanLayerToast();
                    toastShown = true;
                    continue;
                }
                object = SpawnSavedObject(r);
                if (!object) {
                    skip(i, "it failed while it was made");
                    continue;
                }
            } else if (r.objectType == SaveLoadMapMgr::kTypePrefabKey) {
                const std::optional<PrefabKey> key = MemberNamed<PrefabKey>(r.id);
                engine::GameObject* prefab = key ? PrefabOf(EnumKey(*key)) : nullptr;
                if (!prefab) {
                    skip(i, "the template does not load");
                    continue;
                }
                object = ObjectPool::Spawn(prefab, engine::Vec3{0, 0, 0}, 0);
                if (!object) {
                    skip(i, "the template gave no copy");
                    continue;
                }
                object->SetName(r.objectName);
                ApplyPose(object->transform(), r);
                AddObjectToList(object, EnumKey(*key));
            } else {
                skip(i, "unknown kind of id \"" + r.objectType + "\"");
                continue;
            }
            ApplyBody(object, r);
        } catch (const std::exception& e) {
            skip(i, std::string("it failed while it was made (") + e.what() + ")");
            if (object) {
                UnregisterReturningLayer(object);
                engine::Destroy(object);
            }
            continue;
        }
        made[i] = object;
        objectsOfLoad.push_back(made[i]);
        ++report.loaded;
    }

    // 4: actions, parameters and part poses, now that every object exists.
    for (size_t i = 0; i < records.size(); ++i) {
        engine::GameObject* object = made[i].Get();
        if (!object) continue;
        const ModelObjectData& r = records[i];
        std::string why;
        try {
            ApplyActions(object, r);
        } catch (const std::exception& e) {
            engine::Log::Error("Loading " + r.objectName + ": its saved actions failed (" + e.what() + ")", object);
        }
        if (!ApplyParas(object, r, why)) {
            ++report.paraFailures;
            engine::Log::Error("Loading " + r.objectName + ": its saved parameters were not taken (" + why +
                                   "); the object stays",
                               object);
        }
        // The parts as they are now; a part's own parameters may move things around.
        std::vector<engine::Ref<engine::GameObject>> parts(object->children().begin(), object->children().end());
        const size_t n = std::min(r.childObjects.size(), parts.size());
        for (size_t j = 0; j < n; ++j) {
            engine::GameObject* part = parts[j].Get();
            if (!part) continue;
            const ModelObjectData& c = r.childObjects[j];
            ApplyPose(part->transform(), c);
            if (!ApplyParas(part, c, why, true)) {
                ++report.paraFailures;
                engine::Log::Error("Loading " + r.objectName + ": part " + engine::FormatInt(static_cast<int64_t>(j)) +
                                       " did not take its saved parameters (" + why + ")",
                                   part);
            }
        }
    }

    // The report, in file order.
    std::sort(skipped.begin(), skipped.end(), [](const MapRecordSkip& a, const MapRecordSkip& b) { return a.index < b.index; });
    report.skipped = std::move(skipped);
    for (const MapRecordSkip& s : report.skipped)
        engine::Log::Warning(SlotText(slot) + ", " + RecordText(s) + ": " + s.reason + "; left out", gameObject());
    for (const std::string& note : report.notes) engine::Log::Warning(SlotText(slot) + ", " + note, gameObject());
    const std::string summary = SlotText(slot) + " loaded: " + engine::FormatInt(report.loaded) + " of " +
                                engine::FormatInt(report.records) + " records placed, " +
                                engine::FormatInt(static_cast<int64_t>(report.skipped.size())) + " left out, " +
                                engine::FormatInt(report.paraFailures) + " with parameters not taken";
    if (report.complete()) engine::Log::Info(summary, gameObject());
    else engine::Log::Warning(summary, gameObject());
    return report;
}

}  // namespace Tumblewick
