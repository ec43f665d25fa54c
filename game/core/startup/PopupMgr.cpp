/*
 * Maps each screen kind to a template and a resource path, and turns templates into pooled copies
 * placed on one of five canvases. The constructor finds the canvases and enters the paths;
 * templates arrive later, through the first ShowUI or one of the three preload methods. HideUI and
 * IsHidden ask the pool for the last active copy, so no list of shown screens is kept here. Toasts
 * are the exception: they are tracked by text until a delayed call on the root removes them.
 */
#include "game/core/startup/PopupMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/utils/TransformExt.h"
#include "game/core/assets/UIPrefabPaths.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/PopupText.h"

namespace Tumblewick {

PopupMgr::PopupMgr(GameMgr* owner) : gameMgr(owner) {
    dictPopupTexts.clear();
    // Must stay in the order of kCanvasNames, because the loop pairs the two arrays by index.
    engine::Ref<engine::Transform>* fields[5] = {&trCanvasHome, &trCanvasPopupHome, &trCanvasGameplay,
                                                 &trCanvasPopupGameplay, &trCanvasPopupGeneral};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* canvas = engine::FindObject(kCanvasNames[i]);
        // A missing canvas is logged and its field left null; ShowUI then skips the parenting
        // step, and switching that canvas does nothing.
        if (!canvas) engine::Log::Error(std::string("Popup manager: the scene has no canvas \"") + kCanvasNames[i] + "\"");
        *fields[i] = canvas ? canvas->transform() : nullptr;
    }
    if (engine::GameObject* container = engine::FindObject(kLoadingContainerName)) {
        engine::Transform* overlay = TransformExt::FindDeep(container->transform(), kLoadingOverlayName);
        ObjectLoading = overlay ? overlay->gameObject() : nullptr;
    }
    if (ObjectLoading) ObjectLoading->SetActive(true);
    else engine::Log::Error("Popup manager: the scene has no loading overlay");
    popupTextPrefab = engine::Resources::Load<engine::GameObject>(kPopupTextPath);
    // Only the paths are entered; a null template marks a screen that has not been loaded yet.
    for (const auto& [type, path] : UIPrefabPaths::UIPrefabPath()) uiPrefabs[type] = UIPrefabEntry{nullptr, path};
}

engine::Transform* PopupMgr::CanvasOf(CanvasType canvas) const {
    switch (canvas) {
        case CanvasType::CanvasMainHome: return trCanvasHome.Get();
        case CanvasType::CanvasPopupHome: return trCanvasPopupHome.Get();
        case CanvasType::CanvasGameplay: return trCanvasGameplay.Get();
        case CanvasType::CanvasPopupGameplay: return trCanvasPopupGameplay.Get();
        case CanvasType::CanvasPopupGeneral: return trCanvasPopupGeneral.Get();
    }
    // Reached only by a value outside the enumeration, since every named case returns.
    return nullptr;
}

float PopupMgr::SafeAreaLeftInCanvasUnits() {
    const float width = static_cast<float>(engine::Screen::width());
    // Avoids dividing by zero when the screen reports no width.
    if (width <= 0) return 0;
    // The inset is taken as a fraction of the screen width and scaled to the canvas: 96 pixels on
    // a 1920 pixel screen give 96 / 1920 * 1100 = 55 units.
    return engine::Screen::safeArea().x / width * GameConst::OriginScreenResolution.x;
}

engine::GameObject* PopupMgr::ShowUI(UIType type, CanvasType canvas) {
    auto it = uiPrefabs.find(type);
    if (it == uiPrefabs.end()) {
        engine::Log::Error("Popup manager: no screen " + engine::ToString(type) + " in the table");
        return nullptr;
    }
    UIPrefabEntry& entry = it->second;
    // The table keeps the loaded template, so later calls skip the load; after a failed load the
    // entry stays null and the next call tries again.
    if (!entry.uiPrefab) entry.uiPrefab = engine::Resources::Load<engine::GameObject>(entry.uiResoucePath);
    if (!entry.uiPrefab) {
        engine::Log::Error("Popup manager: the screen " + engine::ToString(type) + " has no template at \"" +
                           entry.uiResoucePath + "\"");
        return nullptr;
    }
    engine::GameObject* copy = ObjectPool::Spawn(entry.uiPrefab.get(), engine::Vec3{0, 0, 0}, 0);
    if (!copy) return nullptr;
    if (engine::Transform* parent = CanvasOf(canvas)) {
        copy->transform()->SetParent(parent, false);
        const bool popup = canvas == CanvasType::CanvasPopupHome || canvas == CanvasType::CanvasPopupGameplay ||
                           canvas == CanvasType::CanvasPopupGeneral;
        // Popups go to the end of their parent's children, after those already open; screens on
        // the two main canvases are not reordered.
        if (popup) copy->SetSiblingIndex(copy->parent()->childCount() - 1);
    }
    // A pooled copy can come back with the scale and placement of its last use, so all of them are
    // set again on each show.
    copy->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
    engine::RectTransform* rect = engine::RectOf(copy);
    rect->SetAnchoredPosition3D(engine::Vec3{0, 0, 0});
    rect->SetOffsetMin(engine::Vec2{SafeAreaLeftInCanvasUnits(), 0});
    rect->SetOffsetMax(engine::Vec2{0, 0});
    return copy;
}

void PopupMgr::HideUI(UIType type) {
    auto it = uiPrefabs.find(type);
    // Copies are spawned from the table's template, so without one there is nothing to return.
    if (it == uiPrefabs.end() || !it->second.uiPrefab) return;
    // One call returns one copy; if a screen was shown twice, the other copy stays up.
    if (engine::GameObject* last = ObjectPool::GetLastActive(it->second.uiPrefab.get())) ObjectPool::Despawn(last, false);
}

bool PopupMgr::IsHidden(UIType type) const {
    auto it = uiPrefabs.find(type);
    if (it == uiPrefabs.end() || !it->second.uiPrefab) return true;
    engine::GameObject* last = ObjectPool::GetLastActive(it->second.uiPrefab.get());
    // Switching a canvas off through its component leaves its screens active, so a screen on such
    // a canvas does not count as hidden.
    return !last || !last->activeInHierarchy();
}

void PopupMgr::ShowPopupText(const std::string& text, CanvasType canvas) {
    // A repeat of a text still on screen neither adds a toast nor extends the time of the first
    // one.
    if (dictPopupTexts.count(text)) return;
    if (!popupTextPrefab) {
        engine::Log::Warning("Popup manager: no toast template; \"" + text + "\" is not shown");
        return;
    }
    engine::GameObject* toast = ObjectPool::Spawn(popupTextPrefab.get(), engine::Vec3{0, 0, 0}, 0);
    if (!toast) return;
    engine::Ref<engine::GameObject> handle(toast);
    dictPopupTexts[text] = handle;
    if (engine::Transform* parent = CanvasOf(canvas)) {
        toast->transform()->SetParent(parent, false);
        toast->SetSiblingIndex(toast->parent()->childCount() - 1);
    }
    toast->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
    engine::RectTransform* rect = engine::RectOf(toast);
    rect->SetOffsetMin(engine::Vec2{0, 0});
    rect->SetOffsetMax(engine::Vec2{0, 0});
    rect->SetAnchoredPosition3D(engine::Vec3{0, 0, 0});
    if (auto* popupText = toast->GetComponent<QuillonFramework::PopupText>()) popupText->SetContent(text);
    std::weak_ptr<int> alive = alive_;
    gameMgr->DelayAction(kToastSeconds, [this, alive, handle, text] {
        // Has to come before any use of this, which is no longer valid once the manager is
        // destroyed.
        if (alive.expired()) return;
        // The toast may already have been put away by other means; it is then not despawned again,
        // but its entry is still examined below.
        if (engine::GameObject* g = handle.Get(); g && g->activeInHierarchy()) ObjectPool::Despawn(g, false);
        auto found = dictPopupTexts.find(text);
        // The entry goes only if it still refers to this toast, so a newer toast under the same
        // text keeps its own.
        if (found != dictPopupTexts.end() && found->second == handle) dictPopupTexts.erase(found);
    });
}

void PopupMgr::SetCanvasOn(engine::Transform* canvas, bool on) {
    // A canvas that the constructor did not find is null here and is skipped.
    if (!canvas) return;
    // The canvas component is switched, not its object: the screens on it stay active, so
    // hiding one afterwards still returns it to the pool.
    if (auto* c = canvas->gameObject()->GetComponent<engine::Canvas>()) c->SetEnabled(on);
    else canvas->gameObject()->SetActive(on);
}

void PopupMgr::ShowHomeCanvases() {
    SetCanvasOn(trCanvasHome.Get(), true);
    SetCanvasOn(trCanvasPopupHome.Get(), true);
}

void PopupMgr::HideHomeCanvases() {
    SetCanvasOn(trCanvasHome.Get(), false);
    SetCanvasOn(trCanvasPopupHome.Get(), false);
}

void PopupMgr::ShowGameplayCanvases() {
    SetCanvasOn(trCanvasGameplay.Get(), true);
    SetCanvasOn(trCanvasPopupGameplay.Get(), true);
}

void PopupMgr::HideGameplayCanvases() {
    SetCanvasOn(trCanvasGameplay.Get(), false);
    SetCanvasOn(trCanvasPopupGameplay.Get(), false);
}

void PopupMgr::PreloadAll(std::function<void()> callback) {
    // Loads synchronously and asks for every path again, including templates already in the table.
    for (auto& [type, entry] : uiPrefabs) entry.uiPrefab = engine::Resources::Load<engine::GameObject>(entry.uiResoucePath);
    if (callback) callback();
}

// The callback is taken by value so that it lives in the routine's own frame across the waits; a
// reference could outlive its source.
engine::Routine PopupMgr::PreloadInSequence(std::function<void()> callback) {
    for (auto& [type, entry] : uiPrefabs) {
        auto request = engine::Resources::LoadAsync<engine::GameObject>(entry.uiResoucePath);
        while (!request->isDone()) co_await engine::NextFrame();
        entry.uiPrefab = request->asset();
    }
    if (callback) callback();
}

void PopupMgr::PreloadInParallel(std::function<void()> callback) {
    callbackLoadAsyncDone = std::move(callback);
    // Set to the full count before the first request, so a load that completes at once cannot
    // reach zero early. With three entries it runs 3, 2, 1, 0, and the callback fires on the last.
    _maxojectloadasync = static_cast<int>(uiPrefabs.size());
    std::weak_ptr<int> alive = alive_;
    for (auto& [type, entry] : uiPrefabs) {
        const UIType kind = type;
        gameMgr->LoadObjectAsync(entry.uiResoucePath, [this, alive, kind](auto request) {
            if (alive.expired()) return;
            // A null request also lowers the count below, so one failed load does not hold back
            // the callback.
            uiPrefabs[kind].uiPrefab = request ? request->asset() : nullptr;
            --_maxojectloadasync;
            if (_maxojectloadasync == 0 && callbackLoadAsyncDone) callbackLoadAsyncDone();
        });
    }
}

}  // namespace Tumblewick
