#pragma once
// The catalogue data: the item table, every character's body-part table and the action table,
// read once when the manager is created, plus the run-time state of the catalogue that the
// remote configuration drives (locked, new and hidden items) and the player's mob files.
//
// A table row that does not read (a cell that does not convert, no id, a repeated id) is
// reported with its file and line and left out; the other rows load as usual, so a damaged
// table never stops the start.
//
// Look-ups of something a table lacks return null (or an empty list, or 0 for the sums) and
// write a log line; GetCategory alone falls back to FireArm.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "game/core/data/BodyPartType.h"
#include "game/core/data/CategoryId.h"
#include "game/core/data/DataAction.h"
#include "game/core/data/DataCharacter.h"
#include "game/core/data/DataMobFile.h"
#include "game/core/data/DataWeapon.h"
#include "game/core/data/ObjectAction.h"
#include "game/core/data/ObjectId.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class GameDataMgr : public BuildOrder {
public:
    // Resource paths of the shipped tables. A living item names its body-part table in para5.
    static constexpr const char* kItemTablePath = "Data/Items";
    static constexpr const char* kActionTablePath = "Data/Actions";
    struct TablePaths {
        std::string items = kItemTablePath;
        std::string actions = kActionTablePath;
    };

    // The remote values the catalogue reads. They answer the remote configuration's built-in
    // defaults until GameMgr points them at its remoteConfigMgr.
    struct RemoteValues {
        std::function<std::string()> itemLock;         // "LockItems": names of locked items
        std::function<std::string()> newItems;         // "NewItems": names of new items
        std::function<std::string()> hideItemAndroid;  // "HideItemAndroid"
        std::function<std::string()> hideItemIOS;      // "HideItemIOS"
        std::function<double()> unlockDuration;        // "UnlockDuration": seconds, <= 0 for the whole run
    };
    static RemoteValues BuiltInRemoteValues();

    // Lock times of items locked from the start, and of items unlocked for the rest of the run.
    static constexpr float kLockedFromStart = -2147483648.0f;
    static constexpr float kUnlockedForRun = 2147483648.0f;

    explicit GameDataMgr(GameMgr* gameMgr);
    // Reads other tables (tests).
    GameDataMgr(GameMgr* gameMgr, const TablePaths& paths);

    GameMgr* gameMgr = nullptr;
    RemoteValues remote = BuiltInRemoteValues();

    std::vector<DataWeapon> dataWeapons;
    std::map<ObjectId, DataWeapon> dictDataWeapons;
    std::map<ObjectId, std::vector<DataCharacter>> dictCsvDataChar;
    std::map<ObjectId, std::map<BodyPartType, DataCharacter>> dictDataCharacters;
    std::vector<DataAction> dataActions;
    std::map<ObjectAction, DataAction> dictDataActions;
    std::map<CategoryId, std::vector<ObjectAction>> dictActionOfCategoryItem;
    std::map<CategoryId, std::vector<ObjectAction>> dictMiniActionOfCategoryItem;

    // Item -> lock time in seconds of the game clock. Never stored: every run starts locked.
    std::map<ObjectId, float> lockItems;
    bool isLoadedItemLock = false;
    std::vector<ObjectId> newItems;
    bool isLoadedItemNew = false;
    std::vector<ObjectId> hideItemsAndroid;
    std::vector<ObjectId> hideItemsIOS;

    // The player's mob files in the order they were added, and the one open in the mod editor.
    std::vector<std::shared_ptr<DataMobFile>> dataMob;
    std::shared_ptr<DataMobFile> mobFileLoaded;

    const DataWeapon* GetWeaponData(ObjectId id) const;
    // The groupType of the item's row; FireArm when the table has no row for it.
    CategoryId GetCategory(ObjectId id) const;
    // Ids of the category's items, in table order.
    std::vector<ObjectId> GetWeaponsOfGroup(CategoryId category) const;
    const DataCharacter* GetBodyPartData(ObjectId character, BodyPartType part) const;
    // Sums over the character's table.
    float GetTotalMass(ObjectId character) const;
    float GetTotalHealth(ObjectId character) const;
    // UpperLeg + LowerLeg + Foot, and Arm + Hand (parts the character lacks count 0).
    float GetLegMass(ObjectId character) const;
    float GetArmMass(ObjectId character) const;
    const DataAction* GetActionData(ObjectAction action) const;
    // The records of the category's action-menu actions, in menu order (none for Power and Tool).
    std::vector<DataAction> GetActionsOfCategory(CategoryId category) const;

    // Fill the lock and hidden lists, and the new list, once per run.
    void LoadItemLock();
    void LoadNewItems();
    // Locked while listed and the unlock duration is shorter than the time since the lock time.
    bool IsItemLocked(ObjectId id) const;
    bool IsItemLocked(ObjectId id, double now) const;
    bool IsNewItem(ObjectId id) const;
    // The record's isHideItem, or the item is on this platform's remote hidden list.
    bool IsItemHidden(ObjectId id) const;

    void AddMobFile(std::shared_ptr<DataMobFile> mob);
    // Some mob file has exactly that itemName (case-sensitive).
    bool HasMobFileNamed(const std::string& name) const;

private:
    void LoadTables(const TablePaths& paths);
    void LoadCharacter(const DataWeapon& item, int line, const std::string& source);
    float PartMass(ObjectId character, BodyPartType part) const;
};

}  // namespace Tumblewick
