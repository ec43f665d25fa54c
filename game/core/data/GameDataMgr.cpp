/*
 * Loads the item, action and body-part tables into ordered lists and keyed maps, then answers
 * look-ups and item-state questions from them. Both constructors go through LoadTables: ReadRows
 * turns CSV text into records paired with their line numbers, the item loop drops repeats and
 * badly described characters, and LoadCharacter adds a character's parts. Lock, new and hidden
 * lists come later, from LoadItemLock and LoadNewItems, which read the functions held in remote.
 * Those functions must therefore point at their final source before the two loaders run, because
 * each loader works only once.
 */
#include "game/core/data/GameDataMgr.h"
#include <algorithm>
#include <cctype>
#include <optional>
#include "game/core/data/CsvTableReader.h"
#include "game/core/data/MaterialType.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serial/Number.h"

namespace Tumblewick {
namespace {

std::string At(const std::string& source, int line) { return source + ":" + std::to_string(line); }

// The materials a character's body can be made of (those with standing forces), by name in any case.
bool IsCharacterMaterial(const std::string& text) {
    // The first character must be a letter, so numeric text such as "1" and text with a leading
    // space are refused before parsing. The cast matters because isalpha is undefined for negative
    // char values.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    const std::optional<MaterialType> material = engine::ParseEnum<MaterialType>(text);
    // An empty optional equals none of these members, so text that did not parse gives false.
    // None, Concrete and Fabric are real members but are refused too.
    return material == MaterialType::Meat || material == MaterialType::Plastic || material == MaterialType::Wood ||
           material == MaterialType::Metal;
}

// Item names separated by ","; pieces that name no item (and empty ones) are skipped.
std::vector<ObjectId> ParseItemList(const std::string& text) {
    // Repeats are kept and order is preserved. "Javelin, NuclearBomb," is cut at its two commas
    // into "Javelin", " NuclearBomb" and an empty tail; trimming and skipping leave two ids.
    std::vector<ObjectId> ids;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view piece = engine::TrimAscii(
            std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!piece.empty()) {
            auto id = GameUtils::ParseEnum<ObjectId>(piece);
            // A parsed value must also be a declared member, so that a number outside the
            // enumeration cannot enter the list.
            if (id && engine::EnumInfoOf<ObjectId>().IsDefined(static_cast<int64_t>(*id))) ids.push_back(*id);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Every row of a table that reads, in order, with its line. A row whose cell does not convert
// is reported with its file and line and left out; the rows after it still count, so one bad
// cell costs one item rather than the rest of the catalogue. A quote left open swallows the
// rest of the text into the row where it opened: the reader leaves that row out and keeps
// the rows before it. Every row must name its record (keyField): a row without it would
// silently stand for the key's default member.
template <typename T>
CsvRecords<T> ReadRows(const std::string& text, const std::string& source, const char* what, const char* keyField) {
    // records and lines grow together: records[i] was read from lines[i]. Callers rely on this to
    // name the right line when they reject a record later.
    CsvRecords<T> out;
    CsvTable table = CsvTableReader::ParseTable(text, ',', source);
    if (!table.error.empty())
        engine::Log::Error(std::string(what) + ": " + table.error +
                           "; the rows before that line are read, the rest of the text is left out");
    if (table.rows.empty()) {
        // Written only when the parser reported nothing, so that one broken text does not produce
        // two messages.
        if (table.error.empty()) engine::Log::Error(std::string(what) + " \"" + source + "\" is missing or empty");
        return out;
    }
    CsvHeaderMap header;
    std::string error;
    if (!CsvTableReader::BuildHeaderMap(table.rows[0], header, error)) {
        engine::Log::Error(std::string(what) + ": " + table.Where(0) + ": " + error);
        return out;
    }
    const auto key = header.find(keyField);
    if (key == header.end()) {
        engine::Log::Error(std::string(what) + ": " + table.Where(0) + ": no column " + keyField);
        return out;
    }
    const size_t keyColumn = static_cast<size_t>(key->second);
    // Row 0 is the header, so data starts at 1. The length test comes first because a short row
    // may not reach the key column at all.
    for (size_t i = 1; i < table.rows.size(); ++i) {
        if (keyColumn >= table.rows[i].size() || table.rows[i][keyColumn].empty()) {
            engine::Log::Error(std::string(what) + ": " + table.Where(i) + ": the row has no " + keyField +
                               "; the row is left out");
            continue;
        }
        // A new record for each row keeps the values of one row from leaking into the next.
        T record{};
        if (!CsvTableReader::CreateObject(table.rows[i], header, record, error)) {
            engine::Log::Error(std::string(what) + ": " + table.Where(i) + ": " + error + "; the row is left out");
            continue;
        }
        out.records.push_back(std::move(record));
        out.lines.push_back(table.lines[i]);
    }
    return out;
}

}  // namespace

// The values are functions, not stored text, so the source can be swapped after construction. The
// lists are asked for once by their loaders, but unlockDuration is asked again on every lock check
// of a listed item.
GameDataMgr::RemoteValues GameDataMgr::BuiltInRemoteValues() {
    RemoteValues r;
    r.itemLock = [] {
        return std::string(
            "PowerHammer,LightSaberRed,RocketLaucher,TeslaGun,DroneBomb,NavalTurret,ClusterBomb,YonduArrow,TankT90,"
            "OpticBlast,Beowulf");
    };
    r.newItems = [] {
        return std::string(
            "Javelin,NuclearBomb,BlueCathodeLight,RedCathodeLight,ConveyorBelt,LittleHelicopter,Hwacha,WoodenFloor,"
            "WoodenStair,WoodChair");
    };
    r.hideItemAndroid = [] { return std::string(); };
    r.hideItemIOS = [] { return std::string(); };
    r.unlockDuration = [] { return -1.0; };
    return r;
}

GameDataMgr::GameDataMgr(GameMgr* owner) : gameMgr(owner) { LoadTables(TablePaths{}); }

GameDataMgr::GameDataMgr(GameMgr* owner, const TablePaths& paths) : gameMgr(owner) { LoadTables(paths); }

// The manager's own lists and maps are only added to here, never cleared, so this counts on
// running once on a new object, as both constructors do. Items go first because they name the
// body-part tables.
void GameDataMgr::LoadTables(const TablePaths& paths) {
    // The constants' lists describe this table; a second manager does not add to them twice.
    GameConst::itemsLiving.clear();
    GameConst::humansId.clear();

    auto items = ReadRows<DataWeapon>(GameUtils::LoadTextResource(paths.items), paths.items, "Item table", "id");
    auto actions =
        ReadRows<DataAction>(GameUtils::LoadTextResource(paths.actions), paths.actions, "Action table", "actionId");

    std::map<ObjectId, int> itemLine;
    for (size_t i = 0; i < items.records.size(); ++i) {
        const DataWeapon& item = items.records[i];
        const int line = items.lines[i];
        // The line is noted before the material check, so an id belongs to its first readable row
        // even if that row is then left out; a later row with the same id still counts as a
        // repeat.
        auto [it, added] = itemLine.emplace(item.id, line);
        if (!added) {
            engine::Log::Error(At(paths.items, line) + ": item " + engine::ToString(item.id) +
                               " repeats (first at line " + std::to_string(it->second) + "); the repeat is ignored");
            continue;
        }
        // A character (a living item with a body-part table) stands by the forces of its material.
        if (item.groupType == CategoryId::Living && !item.para5.empty() && !IsCharacterMaterial(item.para4)) {
            engine::Log::Error(At(paths.items, line) + ": character " + engine::ToString(item.id) +
                               " needs Meat, Plastic, Wood or Metal in para4, found \"" + item.para4 +
                               "\"; the row is left out");
            continue;
        }
        // The list keeps table order for scans and the map gives look-up by id. They hold separate
        // copies, so a change to one record does not reach the other.
        dataWeapons.push_back(item);
        dictDataWeapons.emplace(item.id, item);
        if (item.groupType != CategoryId::Living) continue;
        GameConst::itemsLiving.push_back(item.id);
        // Unreadable para3 text costs the item only its place in humansId; it stays in the
        // catalogue and its body parts are still loaded.
        if (auto human = engine::ParseBool(item.para3)) {
            if (*human) GameConst::humansId.push_back(item.id);
        } else {
            engine::Log::Error(At(paths.items, line) + ": living item " + engine::ToString(item.id) +
                               " needs True or False in para3 (human or not), found \"" + item.para3 + "\"");
        }
        if (!item.para5.empty()) LoadCharacter(item, line, paths.items);
    }

    // Indexes the same rows by body part for single look-ups, while dictCsvDataChar keeps them in
    // table order for the sums. A table whose rows were all rejected still gets an empty entry
    // here, so its character counts as known.
    for (auto& [id, rows] : dictCsvDataChar) {
        auto& parts = dictDataCharacters[id];
        for (auto& row : rows) parts.emplace(row.bodyType, row);
    }

    for (size_t i = 0; i < actions.records.size(); ++i) {
        const DataAction& action = actions.records[i];
        // The map decides whether an action is new, and only then does the list get it, so both
        // hold the same set of actions.
        if (auto [it, added] = dictDataActions.emplace(action.actionId, action); !added) {
            engine::Log::Error(At(paths.actions, actions.lines[i]) + ": action " + engine::ToString(action.actionId) +
                               " repeats; the repeat is ignored");
            continue;
        }
        dataActions.push_back(action);
    }

    // The map holds its own copies of the menu lists, in the order in which GetActionsOfCategory
    // returns them.
    dictActionOfCategoryItem = {
        {CategoryId::Living, GameConst::actionLiving},       {CategoryId::Stabbing, GameConst::actionStabbing},
        {CategoryId::FireArm, GameConst::actionFireArm},     {CategoryId::Explosive, GameConst::actionExplosive},
        {CategoryId::Material, GameConst::actionMaterial},   {CategoryId::Chemical, GameConst::actionChemical},
        {CategoryId::Vehicle, GameConst::actionVehicle},     {CategoryId::Clothes, GameConst::actionClothes},
        {CategoryId::Mechanics, GameConst::actionMechanics}};
    dictMiniActionOfCategoryItem = {
        {CategoryId::Living, GameConst::miniActionLiving},       {CategoryId::Stabbing, GameConst::miniActionStabbing},
        {CategoryId::FireArm, GameConst::miniActionFireArm},     {CategoryId::Explosive, GameConst::miniActionExplosive},
        {CategoryId::Material, GameConst::miniActionMaterial},   {CategoryId::Chemical, GameConst::miniActionChemical},
        {CategoryId::Vehicle, GameConst::miniActionVehicle},     {CategoryId::Clothes, GameConst::miniActionClothes},
        {CategoryId::Mechanics, GameConst::miniActionMechanics}};
}

// Fills dictCsvDataChar for one character. With missing text it returns before making an entry, so
// later sums log an error and give 0, though the item itself remains. Testing the text here, ahead
// of ReadRows, lets the message name the item and its row.
void GameDataMgr::LoadCharacter(const DataWeapon& item, int line, const std::string& source) {
    const std::string text = GameUtils::LoadTextResource(item.para5);
    if (text.empty()) {
        engine::Log::Error(At(source, line) + ": the body-part table \"" + item.para5 + "\" of " +
                           engine::ToString(item.id) + " is missing or empty");
        return;
    }
    auto parts = ReadRows<DataCharacter>(text, item.para5, "Body-part table", "bodyType");
    std::vector<DataCharacter> rows;
    std::map<BodyPartType, int> partLine;
    for (size_t i = 0; i < parts.records.size(); ++i) {
        const DataCharacter& part = parts.records[i];
        if (auto [it, added] = partLine.emplace(part.bodyType, parts.lines[i]); !added) {
            engine::Log::Error(At(item.para5, parts.lines[i]) + ": body part " + engine::ToString(part.bodyType) +
                               " repeats (first at line " + std::to_string(it->second) + "); the repeat is ignored");
            continue;
        }
        rows.push_back(part);
    }
    dictCsvDataChar[item.id] = std::move(rows);
}

// The pointer leads into the map's own record and stays valid while that entry exists, since
// std::map does not move its elements.
const DataWeapon* GameDataMgr::GetWeaponData(ObjectId id) const {
    auto it = dictDataWeapons.find(id);
    if (it != dictDataWeapons.end()) return &it->second;
    engine::Log::Error("No item data for " + engine::ToString(id));
    return nullptr;
}

CategoryId GameDataMgr::GetCategory(ObjectId id) const {
    for (const DataWeapon& item : dataWeapons)
        if (item.id == id) return item.groupType;
    return CategoryId::FireArm;
}

std::vector<ObjectId> GameDataMgr::GetWeaponsOfGroup(CategoryId category) const {
    std::vector<ObjectId> ids;
    for (const DataWeapon& item : dataWeapons)
        if (item.groupType == category) ids.push_back(item.id);
    return ids;
}

const DataCharacter* GameDataMgr::GetBodyPartData(ObjectId character, BodyPartType part) const {
    auto it = dictDataCharacters.find(character);
    if (it != dictDataCharacters.end()) {
        auto p = it->second.find(part);
        if (p != it->second.end()) return &p->second;
    }
    engine::Log::Error("No body-part data for " + engine::ToString(part) + " of " + engine::ToString(character));
    return nullptr;
}

// Adds the rows kept at loading, so a repeated body part counts once. A known character with no
// rows gives 0 without a log line.
float GameDataMgr::GetTotalMass(ObjectId character) const {
    auto it = dictCsvDataChar.find(character);
    if (it == dictCsvDataChar.end()) {
        engine::Log::Error("No body-part table for " + engine::ToString(character));
        return 0;
    }
    float sum = 0;
    for (auto& row : it->second) sum += row.mass;
    return sum;
}

float GameDataMgr::GetTotalHealth(ObjectId character) const {
    auto it = dictCsvDataChar.find(character);
    if (it == dictCsvDataChar.end()) {
        engine::Log::Error("No body-part table for " + engine::ToString(character));
        return 0;
    }
    float sum = 0;
    for (auto& row : it->second) sum += row.health;
    return sum;
}

// Returns 0 without logging, because a character may lack a part. GetLegMass and GetArmMass check
// the character first, so an unknown one is still reported.
float GameDataMgr::PartMass(ObjectId character, BodyPartType part) const {
    auto it = dictDataCharacters.find(character);
    if (it == dictDataCharacters.end()) return 0;
    auto p = it->second.find(part);
    return p == it->second.end() ? 0 : p->second.mass;
}

float GameDataMgr::GetLegMass(ObjectId character) const {
    if (!dictDataCharacters.count(character)) {
        engine::Log::Error("No body-part table for " + engine::ToString(character));
        return 0;
    }
    // Each part type has one row, so it counts once: UpperLeg 4, LowerLeg 3 and no Foot give 7.
    return PartMass(character, BodyPartType::UpperLeg) + PartMass(character, BodyPartType::LowerLeg) +
           PartMass(character, BodyPartType::Foot);
}

float GameDataMgr::GetArmMass(ObjectId character) const {
    if (!dictDataCharacters.count(character)) {
        engine::Log::Error("No body-part table for " + engine::ToString(character));
        return 0;
    }
    return PartMass(character, BodyPartType::Arm) + PartMass(character, BodyPartType::Hand);
}

const DataAction* GameDataMgr::GetActionData(ObjectAction action) const {
    auto it = dictDataActions.find(action);
    if (it != dictDataActions.end()) return &it->second;
    engine::Log::Error("No action data for " + engine::ToString(action));
    return nullptr;
}

std::vector<DataAction> GameDataMgr::GetActionsOfCategory(CategoryId category) const {
    std::vector<DataAction> out;
    auto it = dictActionOfCategoryItem.find(category);
    if (it == dictActionOfCategoryItem.end()) {
        engine::Log::Warning("The category " + engine::ToString(category) + " has no action menu");
        return out;
    }
    // A menu action without a row in the action table is logged by GetActionData and skipped, so
    // the result can be shorter than the menu.
    for (ObjectAction action : it->second)
        if (const DataAction* data = GetActionData(action)) out.push_back(*data);
    return out;
}

void GameDataMgr::LoadItemLock() {
    if (isLoadedItemLock) return;
    // Set before the remote values are read, so an empty answer also counts as loaded and is not
    // asked for again.
    isLoadedItemLock = true;
    // An unset function is replaced by empty text, since calling an empty std::function throws.
    // emplace leaves an existing entry alone, so an item already given another lock time keeps it.
    for (ObjectId id : ParseItemList(remote.itemLock ? remote.itemLock() : std::string()))
        lockItems.emplace(id, kLockedFromStart);
    hideItemsAndroid = ParseItemList(remote.hideItemAndroid ? remote.hideItemAndroid() : std::string());
    hideItemsIOS = ParseItemList(remote.hideItemIOS ? remote.hideItemIOS() : std::string());
}

void GameDataMgr::LoadNewItems() {
    if (isLoadedItemNew) return;
    isLoadedItemNew = true;
    for (ObjectId id : ParseItemList(remote.newItems ? remote.newItems() : std::string())) newItems.push_back(id);
}

bool GameDataMgr::IsItemLocked(ObjectId id) const { return IsItemLocked(id, engine::Time::time()); }

bool GameDataMgr::IsItemLocked(ObjectId id, double now) const {
    auto it = lockItems.find(id);
    if (it == lockItems.end()) return false;
    const double duration = remote.unlockDuration ? remote.unlockDuration() : -1.0;
    // With duration -1 at time 10, kLockedFromStart gives an elapsed time of 2147483658, which is
    // greater, so the item is locked; kUnlockedForRun gives -2147483638, so it is not. The
    // comparison is strict: an elapsed time equal to the duration is not locked.
    return duration < now - static_cast<double>(it->second);
}

bool GameDataMgr::IsNewItem(ObjectId id) const {
    return std::find(newItems.begin(), newItems.end(), id) != newItems.end();
}

bool GameDataMgr::IsItemHidden(ObjectId id) const {
    // Searches the map directly because GetWeaponData would log an error for an id without a row.
    auto it = dictDataWeapons.find(id);
    if (it != dictDataWeapons.end() && it->second.isHideItem) return true;
    return std::find(hideItemsAndroid.begin(), hideItemsAndroid.end(), id) != hideItemsAndroid.end();
}

// A null record is dropped. Neither the record nor its name is compared with those present, so a
// caller that needs unique names asks HasMobFileNamed first.
void GameDataMgr::AddMobFile(std::shared_ptr<DataMobFile> mob) {
    if (mob) dataMob.push_back(std::move(mob));
}

bool GameDataMgr::HasMobFileNamed(const std::string& name) const {
    for (auto& mob : dataMob)
        if (mob && mob->itemName == name) return true;
    return false;
}

}  // namespace Tumblewick
