#include "game/ui/gameplay/UIGameplay.h"

namespace Tumblewick {

void UIGameplay::BuildCatalogue() {}
void UIGameplay::SetListHeights() {}
void UIGameplay::SelectCategoryTab(CategoryId, bool) {}
void UIGameplay::OnClickItem(CategoryId, ObjectId) {}
void UIGameplay::OnClickMobItem(CategoryId, ObjectId, std::shared_ptr<DataMobFile>) {}
bool UIGameplay::IsItemNewBadge(ObjectId) const { return false; }
void UIGameplay::RefreshCategoryLockMarks(CategoryId) {}
void UIGameplay::RefreshItemLock(ObjectId) {}
void UIGameplay::RefreshCategoryItemLocks(CategoryId) {}
void UIGameplay::RefreshAllItemLocks() {}
void UIGameplay::RefreshMobItems() {}
void UIGameplay::OnItemSeen(ObjectId) {}
void UIGameplay::RemoveMobItem(std::shared_ptr<DataMobFile>) {}
engine::GameObject* UIGameplay::ItemButton(const ItemButtonKey&) const { return nullptr; }
bool UIGameplay::IsMarkShown(engine::GameObject*, const char*) { return false; }
void UIGameplay::SetMark(engine::GameObject*, const char*, bool) {}

void ItemUIEventController::OnPointerDown(engine::PointerEventData&) {}
void ItemUIEventController::OnPointerUp(engine::PointerEventData&) {}

TW_REGISTER_COMPONENT(ItemUIEventController)

}  // namespace Tumblewick
