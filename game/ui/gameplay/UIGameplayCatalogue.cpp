// The catalogue item menus: a tab and a list per category, an item button per catalogue item
// that has a picture and a template, the lock marks and new badges the remote lists ask for,
// the player's custom creatures, and the pointer component that tells the live world a
// finger went down on a button (where a drag-out may start).
#include <algorithm>
#include <cmath>
#include <set>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/RectTransformExt.h"
#include "game/core/utils/TrackingUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace Tumblewick {
namespace {

// Builds the item lists from the catalogue data and keeps their marks in step with what the player
// does. BuildCatalogue must run first, since it fills the tab, group and button maps that the
// clicks, lock refreshes and custom creature buttons look widgets up in. A click passes through
// the lock mark, then the chosen mark, then the live world, and ends in the onClickItem event. The
// marks on the buttons are themselves the state: clicks read locked and chosen back from the
// widgets. Pointer presses bypass the screen and go straight to the world.
GameMgr* Game() { return GameMgr::instance; }

// Null when there is no game object or no live gameplay, so callers test the result before each
// use.
GameplayMgr* World() {
    GameMgr* game = Game();
    return game ? game->gameplayMgr.Get() : nullptr;
}

GameDataMgr* Data() {
    GameMgr* game = Game();
    return game ? game->gameDataMgr.get() : nullptr;
}

// This split picks the tab map, the container and the templates of a category. The member
// menuSideRight is not read here, so changing that list alone moves no category.
bool IsRight(CategoryId c) { return c == CategoryId::Power || c == CategoryId::Tool; }

bool IsLiquidLevel(ObjectId item) {
    return item == ObjectId::LevelWater || item == ObjectId::LevelAcid || item == ObjectId::LevelLava;
}

// Builds the name searched for in the template, so the Power category needs a child called
// "tab_Power". Renaming a category's enum value therefore means renaming its tab as well.
std::string TabName(CategoryId c) { return std::string(UIGameplay::kTabPrefix) + engine::ToString(c); }

// The item's template file, as the template table names it ("" when it has none).
bool HasTemplate(ObjectId item) {
    GameMgr* game = Game();
    if (!game || !game->prefabMgr) return false;
    auto it = game->prefabMgr->dictPrefabs.find(EnumKey(item));
    if (it == game->prefabMgr->dictPrefabs.end()) return false;
    // A template already held in memory counts at once; otherwise only the file's presence is
    // looked up, and nothing is loaded here.
    if (it->second._prefab) return true;
    return !engine::Resources::FindFile(typeid(engine::GameObject), it->second.resoucePath).empty();
}

engine::Image* IconOf(engine::GameObject* button) {
    engine::Transform* t = button ? TransformExt::FindDeep(button->transform(), UIGameplay::kItemIconName) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

bool UIGameplay::IsMarkShown(engine::GameObject* button, const char* markName) {
    engine::Transform* t = button ? TransformExt::FindDeep(button->transform(), markName) : nullptr;
    // Reads the child's own active flag, not whether it is visible on screen, so a mark keeps its
    // answer while its list or tab is closed. A missing button or child counts as not shown.
    return t && t->gameObject()->activeSelf();
}

// Does nothing when the button is null or its template lacks the named child, so callers pass
// lookup results without testing them.
void UIGameplay::SetMark(engine::GameObject* button, const char* markName, bool on) {
    if (engine::Transform* t = button ? TransformExt::FindDeep(button->transform(), markName) : nullptr)
        t->gameObject()->SetActive(on);
}

// Plain items are stored under an empty name and custom creatures under their own, so the same
// item can have several buttons. The stored handle is tested too, because an entry may outlive its
// widget.
engine::GameObject* UIGameplay::ItemButton(const ItemButtonKey& key) const {
    auto it = dictButtonWeapons.find(key);
    return it != dictButtonWeapons.end() && it->second ? it->second->gameObject() : nullptr;
}

// Searches with find rather than the index operator, so asking for an absent tab adds no empty
// entry to the map.
engine::GameObject* UIGameplay::TabOf(CategoryId category) const {
    const auto& tabs = IsRight(category) ? dictTabMenuRight : dictTabMenuLeft;
    auto it = tabs.find(category);
    return it != tabs.end() ? it->second.Get() : nullptr;
}

// ------------------------------------------------------------------------------- building
void UIGameplay::BuildCatalogue() {
    // May be null; the tabs and group menus are still built then, only without item buttons.
    GameDataMgr* data = Data();
    for (CategoryId c : engine::EnumValues<CategoryId>()) {
        const bool right = IsRight(c);
        // 1. The tab.
        engine::GameObject* holder = right ? goBottomRight.Get() : goContainTabItem.Get();
        engine::Transform* tabT = holder ? TransformExt::FindDeep(holder->transform(), TabName(c)) : nullptr;
        engine::Button* tabButton = tabT ? tabT->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (tabT) (right ? dictTabMenuRight : dictTabMenuLeft)[c] = tabT->gameObject();
        else engine::Log::Error("UIGameplay: the template has no tab \"" + TabName(c) + "\"");
        // The category is captured by value because the loop variable is gone by the time of the
        // click. A click by the player is never silent, so it also requests an interstitial.
        if (tabButton) tabButton->onClick.AddListener([this, c] { SelectCategoryTab(c, false); });
        // 2. The group menu, filling its container.
        engine::GameObject* groupPrefab = (right ? menuToolPrefab : menuItemPrefab).get();
        engine::RectTransform* container = right ? rectContainMenuTool.Get() : rectContainMenuItem.Get();
        if (!groupPrefab || !container) continue;
        engine::GameObject* group = engine::Instantiate(groupPrefab, container->gameObject());
        group->SetName(std::string(groupPrefab->name()) + "_" + engine::ToString(c));
        if (engine::Transform* label = TransformExt::FindDeep(group->transform(), kGroupLabelName))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetText(engine::ToString(c));
        engine::RectTransform* groupRect = engine::RectOf(group);
        groupRect->SetOffsetMin({0, 0});
        groupRect->SetOffsetMax({0, 0});
        engine::Transform* contentT = TransformExt::FindDeep(group->transform(), kGroupContentName);
        engine::RectTransform* content = contentT ? engine::RectOf(contentT->gameObject()) : nullptr;
        // Stored before the checks below, so the tab can still open its group when the content
        // child or the data is missing.
        dictMenuGroupItems[c] = MenuGroup{tabButton, group, content};
        if (!content || !data) continue;
        // 3. The item buttons.
        engine::GameObject* buttonPrefab = (right ? itemToolPrefab : itemPrefab).get();
        if (!buttonPrefab) continue;
        for (ObjectId item : data->GetWeaponsOfGroup(c)) {
            const DataWeapon* record = data->GetWeaponData(item);
            if (!record || record->spriteUIPath.empty()) continue;
            std::shared_ptr<engine::Sprite> picture;
            // The file is looked up first and LoadSprite is called only when it is found.
            // Otherwise the picture stays null and the item is logged and skipped below.
            const bool hasPicture = !engine::Resources::FindFile(typeid(engine::Sprite), record->spriteUIPath).empty();
            if (hasPicture) picture = GameUtils::LoadSprite(record->spriteUIPath);
            if (!picture || !HasTemplate(item)) {
                engine::Log::Info("UIGameplay: no catalogue button for " + engine::ToString(item) + ": its " +
                                  (picture ? "template" : "picture \"" + record->spriteUIPath + "\"") +
                                  " does not load");
                continue;
            }
            engine::GameObject* button = engine::Instantiate(buttonPrefab, content->gameObject());
            button->SetName(engine::ToString(item));
            // A hidden item still gets its button and its map entry; the button is merely
            // inactive, so later lookups and mark changes reach it.
            if (data->IsItemHidden(item)) button->SetActive(false);
            if (engine::Image* icon = IconOf(button)) icon->SetSprite(picture);
            SetMark(button, kItemLockName, data->IsItemLocked(item, engine::Time::time()));
            const bool fresh = IsItemNewBadge(item);
            SetMark(button, kItemBadgeName, fresh);
            // One fresh item is enough to light the tab's badge. Items that are not fresh leave it
            // alone, so a later item cannot clear what an earlier one set.
            if (fresh) SetMark(tabT ? tabT->gameObject() : nullptr, kTabBadgeName, true);
            SetMark(button, kItemChosenName, false);
            if (auto* b = button->GetComponent<engine::Button>())
                b->onClick.AddListener([this, c, item] { OnClickItem(c, item); });
            if (auto* pointer = button->GetComponent<ItemUIEventController>()) {
                pointer->idItem = item;
                // With no creature file set, a press on this button reports the item alone to the
                // world.
                pointer->mobFile.reset();
            }
            dictButtonWeapons[{item, ""}] = button->transform();
        }
    }
}

void UIGameplay::SetListHeights() {
    for (auto& [category, group] : dictMenuGroupItems) {
        if (!group.content) continue;
        engine::GameObject* parent = group.content->gameObject()->parent();
        if (!parent) continue;
        const int n = group.content->gameObject()->childCount();
        // The division is done in float so that a part-filled row counts as a whole one: 7 buttons
        // give ceil(2.33) = 3 rows, and 3 * 83 + 150 = 399. An empty list keeps the extra 150. The
        // height goes to the content's parent, whose width is kept.
        const float height = std::ceil(n / static_cast<float>(kItemsPerRow)) * kItemRowHeight + kItemListExtra;
        engine::RectTransform* rect = engine::RectOf(parent);
        RectTransformExt::SetSizeDelta(rect, rect->sizeDelta().x, height);
    }
}

// --------------------------------------------------------------------------------- tabs
void UIGameplay::SelectCategoryTab(CategoryId category, bool silent) {
    // Silent only leaves out the interstitial request; the analytics event below is logged either
    // way.
    if (!silent) RequestInterstitial();
    TrackingUtils::LogEventParams(kEventTab, {{kEventParam, engine::ToString(category)}});
    if (IsRight(category)) {
        // The right side closes whatever is active in its container, and leaves categorySelected
        // and the left-hand marks untouched.
        if (rectContainMenuTool)
            for (engine::GameObject* child : rectContainMenuTool->gameObject()->children())
                if (child->activeSelf()) child->SetActive(false);
        for (auto& [c, tab] : dictTabMenuRight) SetMark(tab.Get(), kTabSelectedName, false);
        SetMark(TabOf(category), kTabSelectedName, true);
        activedMenuRight = category;
    } else {
        categorySelected = category;
        if (rectContainMenuItem) rectContainMenuItem->gameObject()->SetActive(true);
        if (rectContainMenuAction) rectContainMenuAction->gameObject()->SetActive(false);
        // This map holds the groups of both sides, so choosing a left tab closes an open
        // right-hand list too. The chosen group is switched on again after the branches.
        for (auto& [c, group] : dictMenuGroupItems)
            if (group.group && group.group->activeSelf()) group.group->SetActive(false);
        for (auto& [c, tab] : dictTabMenuLeft) SetMark(tab.Get(), kTabSelectedName, false);
        SetMark(TabOf(category), kTabSelectedName, true);
        activedMenuLeft = category;
    }
    auto it = dictMenuGroupItems.find(category);
    if (it != dictMenuGroupItems.end() && it->second.group) it->second.group->SetActive(true);
    ShowMenuItem(true);
    // Lock state depends on the time, so the marks are worked out again whenever a tab is opened.
    RefreshCategoryLockMarks(category);
}

// -------------------------------------------------------------------------------- clicks
void UIGameplay::OnClickItem(CategoryId category, ObjectId item) {
    // The first click on an item selects it, a second click deselects it and a third selects it
    // again. The second sends the world ObjectId::None, while lastWeaponSelected stays on the
    // item, so the third click takes the same branch and finds the chosen mark off. Only a change
    // to a different item shows the toast and records the item as seen.
    TrackingUtils::LogEventParams(kEventItem, {{kEventParam, engine::ToString(item)}});
    engine::GameObject* button = ItemButton({item, ""});
    GameplayMgr* world = World();
    // A locked item stops here: the selection, the world and the onClickItem event are left alone,
    // and no interstitial is requested.
    if (IsMarkShown(button, kItemLockName)) {
        TrackingUtils::LogEventParams(kEventLockedItem, {{kEventParam, engine::ToString(item)}});
        OpenUnlockPopup(category, item);
        return;
    }
    RequestInterstitial();
    if (lastWeaponSelected == ItemButtonKey{item, ""}) {
        // Read before the mark is flipped below, because this value decides both what the world is
        // told and the new state of the mark.
        const bool chosen = IsMarkShown(button, kItemChosenName);
        if (world) {
            if (chosen) world->ClickItem(CategoryId::Living, ObjectId::None);
            else world->ClickItem(category, item);
        }
        SetMark(button, kItemChosenName, !chosen);
    } else {
        PrefsStore::SetItemSeen(item);
        const DataWeapon* record = Data() ? Data()->GetWeaponData(item) : nullptr;
        ShowToast(record ? record->name : engine::ToString(item));
        // None with an empty name is the starting value, meaning nothing was selected yet and
        // there is no old mark to clear.
        if (!(lastWeaponSelected.first == ObjectId::None && lastWeaponSelected.second.empty()))
            SetMark(ItemButton(lastWeaponSelected), kItemChosenName, false);
        SetMark(button, kItemChosenName, true);
        if (world) world->ClickItem(category, item);
        lastWeaponSelected = {item, ""};
    }
    // Hiding comes before the liquid check, so a level item clicked under Power ends with its
    // panel open if it was just chosen. In the reverse order the panel would be closed again at
    // once.
    if (category == CategoryId::Power) HidePanelChangeLevelLiquid();
    if (IsLiquidLevel(item)) {
        if (IsMarkShown(button, kItemChosenName)) ShowPanelChangeLevelLiquid(0);
        else HidePanelChangeLevelLiquid();
    }
    // Raised last, so listeners find the marks and lastWeaponSelected already updated. It is
    // raised for a deselecting click as well.
    if (GameMgr* game = Game(); game && game->gameEvents) game->gameEvents->onClickItem.Raise(item);
}

void UIGameplay::OpenUnlockPopup(CategoryId category, ObjectId item) {
    GameMgr* game = Game();
    if (!game) return;
    // Cleared first, so a mode that names no scope cannot leave the reward of an earlier popup in
    // place.
    pendingUnlockReward = nullptr;
    const std::string mode = game->remoteConfigMgr ? game->remoteConfigMgr->Get<std::string>(RemoteConfigKey::UnlockMode)
                                                   : std::string("single");
    // A scope name only ("single", "group", "all"); a number is no name.
    const bool numeric = !mode.empty() && std::all_of(mode.begin(), mode.end(), [](char ch) {
        return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+';
    });
    const auto scope = numeric ? std::nullopt : engine::ParseEnum<UnlockMode>(mode, true);
    if (scope) {
        pendingUnlockScope = *scope;
        switch (*scope) {
        // The rewards capture the item or category by value, since they run later, after this call
        // has returned.
        case UnlockMode::single: pendingUnlockReward = [this, item] { RefreshItemLock(item); }; break;
        case UnlockMode::group: pendingUnlockReward = [this, category] { RefreshCategoryItemLocks(category); }; break;
        case UnlockMode::all: pendingUnlockReward = [this] { RefreshAllItemLocks(); }; break;
        }
    }
    if (game->popupMgr) game->popupMgr->ShowUI(UIType::PopupUnlockItem, CanvasType::CanvasPopupGameplay);
    // Tested after ShowUI, so a callback that the popup links while opening still receives this
    // reward. The reward may be empty, so the receiver has to test it before calling it.
    if (onUnlockPopupOpened) onUnlockPopupOpened(pendingUnlockReward, pendingUnlockScope);
}

void UIGameplay::OnClickMobItem(CategoryId category, ObjectId item, std::shared_ptr<DataMobFile> file) {
    if (!file) return;
    TrackingUtils::LogEventParams(kEventMobItem, {{kEventParam, engine::ToString(item)}});
    RequestInterstitial();
    // The creature's name is part of the key, so two creatures built on the same item are told
    // apart and selecting one clears the mark of the other. The toggling matches OnClickItem, but
    // there is no lock check and nothing is recorded as seen.
    const ItemButtonKey key{item, file->itemName};
    engine::GameObject* button = ItemButton(key);
    GameplayMgr* world = World();
    if (lastWeaponSelected == key) {
        const bool chosen = IsMarkShown(button, kItemChosenName);
        if (world) {
            if (chosen) world->ClickItem(CategoryId::Living, ObjectId::None);
            else world->ClickItem(category, item, file);
        }
        SetMark(button, kItemChosenName, !chosen);
    } else {
        ShowToast(file->itemName);
        if (!(lastWeaponSelected.first == ObjectId::None && lastWeaponSelected.second.empty()))
            SetMark(ItemButton(lastWeaponSelected), kItemChosenName, false);
        SetMark(button, kItemChosenName, true);
        if (world) world->ClickItem(category, item, file);
        lastWeaponSelected = key;
    }
    if (category == CategoryId::Power) HidePanelChangeLevelLiquid();
    if (GameMgr* game = Game(); game && game->gameEvents) game->gameEvents->onClickItem.Raise(item);
}

// ------------------------------------------------------------------------ locks and badges
bool UIGameplay::IsItemNewBadge(ObjectId item) const {
    GameDataMgr* data = Data();
    // Both the stored preferences and the catalogue data must call the item new; without data
    // there is no badge.
    return data && PrefsStore::IsNewItem(item) && data->IsNewItem(item);
}

void UIGameplay::RefreshCategoryLockMarks(CategoryId category) {
    GameDataMgr* data = Data();
    if (!data) return;
    // One time is taken for the whole pass, so all the items are judged at the same moment. Custom
    // creatures are not touched, because the lookup uses the empty name.
    const double now = engine::Time::time();
    for (ObjectId item : data->GetWeaponsOfGroup(category))
        if (engine::GameObject* button = ItemButton({item, ""}))
            SetMark(button, kItemLockName, data->IsItemLocked(item, now));
}

void UIGameplay::RefreshItemLock(ObjectId item) {
    GameDataMgr* data = Data();
    if (!data) return;
    // Without a duration source the value is -1, and zero or less unlocks the item for the rest of
    // the run. A positive duration stores the current time instead, as the start of the unlock.
    // The mark is cleared directly, without asking IsItemLocked.
    const double duration = data->remote.unlockDuration ? data->remote.unlockDuration() : -1;
    data->lockItems[item] = duration <= 0 ? GameDataMgr::kUnlockedForRun : static_cast<float>(engine::Time::time());
    SetMark(ItemButton({item, ""}), kItemLockName, false);
}

void UIGameplay::RefreshCategoryItemLocks(CategoryId category) {
    GameDataMgr* data = Data();
    if (!data) return;
    // Only items that have a button and already have an entry in lockItems are unlocked, so the
    // reward adds no entries for other items.
    for (ObjectId item : data->GetWeaponsOfGroup(category))
        if (ItemButton({item, ""}) && data->lockItems.count(item)) RefreshItemLock(item);
}

void UIGameplay::RefreshAllItemLocks() {
    GameDataMgr* data = Data();
    if (!data) return;
    std::vector<ObjectId> items;
    // The empty name leaves out custom creatures, whose entries share this map but carry no lock.
    for (auto& [key, button] : dictButtonWeapons)
        if (key.second.empty() && button && data->lockItems.count(key.first)) items.push_back(key.first);
    for (ObjectId item : items) RefreshItemLock(item);
}

void UIGameplay::OnItemSeen(ObjectId item) {
    // This badge goes off before the scan below, or the item would find its own mark and the tab
    // would stay lit. With two fresh items in a category, seeing the first leaves the tab's badge
    // on and seeing the second turns it off.
    SetMark(ItemButton({item, ""}), kItemBadgeName, false);
    GameDataMgr* data = Data();
    if (!data) return;
    const CategoryId category = data->GetCategory(item);
    for (ObjectId other : data->GetWeaponsOfGroup(category))
        if (IsMarkShown(ItemButton({other, ""}), kItemBadgeName)) return;
    SetMark(TabOf(category), kTabBadgeName, false);
}

// ------------------------------------------------------------------------ custom creatures
void UIGameplay::RefreshMobItems() {
    // Works in two passes: the first makes buttons for files that have none yet, the second
    // updates the buttons of all known files. Calling it again is therefore cheap on widgets and
    // makes no second button for the same file object.
    GameDataMgr* data = Data();
    if (!data || !itemPrefab) return;
    for (const std::shared_ptr<DataMobFile>& file : data->dataMob) {
        if (!file || dictMobItems.count(file)) continue;
        auto group = dictMenuGroupItems.find(file->category);
        if (group == dictMenuGroupItems.end() || !group->second.content) {
            // Only once per file: the list is walked at every entry into gameplay.
            if (unplacedMobFiles_.insert(file.get()).second)
                engine::Log::Warning("UIGameplay: the creature \"" + file->itemName + "\" names category " +
                                     std::to_string(static_cast<int>(file->category)) +
                                     ", which has no list; it gets no button");
            continue;
        }
        engine::GameObject* button = engine::Instantiate(itemPrefab.get(), group->second.content->gameObject());
        button->SetName("Mob_" + file->itemName);
        const CategoryId category = file->category;
        const ObjectId item = file->idItem;
        // The click listener holds the file weakly and does nothing once the file is gone. The
        // pointer component and the dictMobItems key hold it strongly, so the file lives at least
        // as long as its map entry.
        std::weak_ptr<DataMobFile> weak = file;
        if (auto* b = button->GetComponent<engine::Button>())
            b->onClick.AddListener([this, category, item, weak] {
                if (auto f = weak.lock()) OnClickMobItem(category, item, f);
            });
        if (auto* pointer = button->GetComponent<ItemUIEventController>()) {
            pointer->idItem = item;
            pointer->mobFile = file;
        }
        dictButtonWeapons[{item, file->itemName}] = button->transform();
        dictMobItems[file] = button;
        SetMark(button, kItemLockName, false);
        SetMark(button, kItemBadgeName, false);
        SetMark(button, kItemChosenName, false);
    }
    for (auto& [file, button] : dictMobItems) {
        if (!button) continue;
        // The picture and the visibility are taken from the file on every call, so an edited
        // creature, or one switched on or off, shows correctly without a new button.
        if (engine::Image* icon = IconOf(button.Get())) icon->SetSprite(GameUtils::SpriteFromBytes(file->iconData));
        button->SetActive(file->isUsing);
    }
}

// The file is taken by value, so it stays alive when the map drops its own reference. The button
// entry is found through idItem and itemName, so these must still be what they were when the
// button was made. An unknown file is ignored.
void UIGameplay::RemoveMobItem(std::shared_ptr<DataMobFile> file) {
    auto it = dictMobItems.find(file);
    if (it == dictMobItems.end()) return;
    if (it->second) engine::Destroy(it->second.Get());
    dictButtonWeapons.erase({file->idItem, file->itemName});
    dictMobItems.erase(it);
}

// ---------------------------------------------------------------------- the pointer component
void ItemUIEventController::OnPointerDown(engine::PointerEventData&) {
    GameMgr* game = Game();
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    if (!world) return;
    // The file goes along only for a custom creature, so that a drag starting here brings that
    // creature and not the plain item.
    if (mobFile) world->OnPointerDownItem(idItem, mobFile);
    else world->OnPointerDownItem(idItem);
}

void ItemUIEventController::OnPointerUp(engine::PointerEventData&) {
    GameMgr* game = Game();
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    // The release passes only the item, for custom creatures too. The interstitial request after
    // it is made even when there is no live world.
    if (world) world->OnPointerUpItem(idItem);
    UIGameplay::RequestInterstitial();
}

TW_REGISTER_COMPONENT(ItemUIEventController)

}  // namespace Tumblewick
