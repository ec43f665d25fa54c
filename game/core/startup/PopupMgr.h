#pragma once
// Opens and closes every screen and popup by screen kind on a canvas kind, shows short toast
// texts and holds the loading overlay that covers the start-up. Screens are templates loaded
// on first use and copied through the object pool, so a screen hidden and shown again reuses
// its copy (with whatever state its components hold).
//
//   GameObject* home = gameMgr->popupMgr->ShowUI(UIType::UIHome, CanvasType::CanvasMainHome);
//   gameMgr->popupMgr->ShowPopupText("No free human layer", CanvasType::CanvasPopupGeneral);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "game/core/startup/CanvasType.h"
#include "game/core/assets/UIPrefabEntry.h"
#include "game/core/startup/UIType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class PopupMgr : public BuildOrder {
public:
    // Names of the main scene's objects and the toast template.
    static constexpr const char* kCanvasNames[5] = {"CanvasMainHome", "CanvasPopupHome", "CanvasGameplay",
                                                    "CanvasPopupGameplay", "CanvasPopupGeneral"};
    static constexpr const char* kLoadingContainerName = "CanvasLoading";
    static constexpr const char* kLoadingOverlayName = "ObjectLoading";
    static constexpr const char* kPopupTextPath = "UI/PopupText";
    // Seconds of real time a toast stays up.
    static constexpr float kToastSeconds = 3.0f;

    // Finds the canvases and the overlay (switching the overlay on), loads the toast template
    // and builds the screen table.
    explicit PopupMgr(GameMgr* gameMgr);
    PopupMgr(const PopupMgr&) = delete;
    PopupMgr& operator=(const PopupMgr&) = delete;

    GameMgr* gameMgr = nullptr;
    std::shared_ptr<engine::GameObject> popupTextPrefab;
    engine::Ref<engine::Transform> trCanvasHome;
    engine::Ref<engine::Transform> trCanvasPopupHome;
    engine::Ref<engine::Transform> trCanvasGameplay;
    engine::Ref<engine::Transform> trCanvasPopupGameplay;
    engine::Ref<engine::Transform> trCanvasPopupGeneral;
    engine::Ref<engine::GameObject> ObjectLoading;
    // Toasts on screen, by their exact text.
    std::map<std::string, engine::Ref<engine::GameObject>> dictPopupTexts;
    std::map<UIType, UIPrefabEntry> uiPrefabs;
    std::function<void()> callbackLoadAsyncDone;
    int _maxojectloadasync = 0;

    // Loads the template if needed, takes a pooled copy and places it on the canvas, filling
    // it except for a left margin as wide as the screen's left cut-out. Null (logged) when the
    // kind's template does not load.
    engine::GameObject* ShowUI(UIType type, CanvasType canvas);
    // Returns the copy of that screen shown last to the pool (nothing when none is active).
    void HideUI(UIType type);
    // True when the template was never loaded, no copy was ever shown, or the last shown copy
    // is inactive.
    bool IsHidden(UIType type) const;
    // A toast for three seconds of real time, unless the same text is on screen already.
    void ShowPopupText(const std::string& text, CanvasType canvas);

    // Each switches two canvases together; the others are left alone.
    void ShowHomeCanvases();
    void HideHomeCanvases();
    void ShowGameplayCanvases();
    void HideGameplayCanvases();

    // Loads every screen template now, then calls back.
    void PreloadAll(std::function<void()> callback);
    // A routine (not started) that loads the templates one after another, then calls back.
    engine::Routine PreloadInSequence(std::function<void()> callback);
    // One asynchronous load per template; calls back when all have finished.
    void PreloadInParallel(std::function<void()> callback);

    // The canvas object of a kind (null for a value outside the five).
    engine::Transform* CanvasOf(CanvasType canvas) const;
    // The left safe-area inset in canvas units (the canvases are 1100 units wide).
    static float SafeAreaLeftInCanvasUnits();

private:
    static void SetCanvasOn(engine::Transform* canvas, bool on);
    // Cleared when the manager goes, so a toast timer that fires later does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tumblewick
