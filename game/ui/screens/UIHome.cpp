/*
 * Lets the player pick a map and leave the home screen for the sandbox, the creature list or the
 * desktop. The children of the map row are numbered by their position, and SelectMap turns such a
 * number into a lit mark and the shared mapSelected value; the play button passes no map itself.
 * FindComponents has to find the row before the buttons are wired, the first map is selected or
 * the squares are made. Without the row those map steps are skipped, while the other buttons still
 * work.
 */
#include "game/ui/screens/UIHome.h"
#include <algorithm>
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/utils/RectTransformExt.h"
#include "game/core/utils/TrackingUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/core/startup/UIType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tumblewick {

void UIHome::OnEnabled() {
    BaseUI::OnEnabled();
    SelectMap(0);
    GameMgr* game = GameMgr::instance;
    if (game && game->mainCamera) game->mainCamera->SetOrthographicSize(kCameraSize);
    // While there is no popup manager to show the toast, the flag stays false and the check waits
    // for a later enabling.
    if (!savingChecked_ && game && game->popupMgr) {
        // Once a run: the player learns it on arriving, not every time home comes back.
        savingChecked_ = true;
        // The flag is already set here, so a folder that takes files is not tested again by this
        // copy of the screen either.
        if (const std::string warning = ProgressWarning(); !warning.empty())
            game->popupMgr->ShowPopupText(warning, CanvasType::CanvasPopupHome);
    }
}

std::string UIHome::ProgressWarning() {
    if (engine::Files::DataFolderWritable()) return {};
    // The prefix breaks off after "the data folder ", so the problem text has to read on from
    // there.
    return kProgressNotSaved + engine::Files::DataFolderProblem();
}

void UIHome::OnStarted() {
    BaseUI::OnStarted();
    if (!trContainMap) return;
    engine::GameObject* container = trContainMap->gameObject();
    if (auto* layout = container->GetComponent<engine::HorizontalLayoutGroup>()) {
        // The buttons keep the places the row gave them, also when the screen starts before
        // the frame's layout pass has reached it.
        if (layout->enabled()) layout->Arrange();
        // Off before the sizes change below, since an active layout could move the buttons again.
        layout->SetEnabled(false);
    }
    engine::GameObject* first = container->GetChild(0);
    if (!first) return;
    const engine::Vec2 size = engine::RectOf(first)->size();
    // A first button of 220 by 180 gives a side of 180, and every child gets a size delta of 180
    // by 180. The side is worked out before the loop because the loop resizes the first button
    // too.
    const float side = std::min(size.x, size.y);
    for (engine::GameObject* child : container->children())
        RectTransformExt::SetSizeDelta(engine::RectOf(child), side, side);
}

void UIHome::FindComponents() {
    BaseUI::FindComponents();
    trContainMap = TransformExt::FindDeep(transform(), kMapContainerName);
    if (!trContainMap) engine::Log::Error("UIHome: the template has no map container", gameObject());
}

void UIHome::BindButton(const char* name, void (UIHome::*handler)()) {
    engine::Transform* t = TransformExt::FindDeep(transform(), name);
    auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    // A missing button costs its own function and a log line; the caller goes on to wire the
    // others.
    if (!button) {
        engine::Log::Error(std::string("UIHome: the template has no button \"") + name + "\"", gameObject());
        return;
    }
    button->onClick.AddListener([this, handler] { (this->*handler)(); });
}

void UIHome::RegisterButtons() {
    BaseUI::RegisterButtons();
    BindButton(kPlayButtonName, &UIHome::OnClickPlay);
    BindButton(kMobFileButtonName, &UIHome::OpenMobFileList);
    BindButton(kQuitButtonName, &UIHome::OnClickQuit);
    if (!trContainMap) return;
    const auto& maps = trContainMap->gameObject()->children();
    // The listener keeps the child's index from this moment, and SelectMap looks the child up by
    // it again, so the row must not be reordered later. A child without a Button is passed over
    // but keeps its number: with buttons at 0 and 2, the second one selects map 2.
    for (size_t i = 0; i < maps.size(); ++i)
        if (auto* button = maps[i]->GetComponent<engine::Button>()) {
            const int index = static_cast<int>(i);
            button->onClick.AddListener([this, index] { SelectMap(index); });
        }
}

int UIHome::mapCount() const { return trContainMap ? trContainMap->gameObject()->childCount() : 0; }

void UIHome::SelectMap(int index) {
    if (!trContainMap) return;
    engine::GameObject* container = trContainMap->gameObject();
    // Tested before any mark changes, so a wrong index leaves the earlier choice standing. In an
    // empty row even 0 is out of range, and the call from OnEnabled then just logs.
    if (index < 0 || index >= container->childCount()) {
        engine::Log::Warning("UIHome: there is no map button " + std::to_string(index), gameObject());
        return;
    }
    // Clears every mark rather than the last one lit, so no record of the previous choice is
    // needed and marks left on in the template go out as well.
    for (engine::GameObject* child : container->children())
        if (engine::Transform* mark = TransformExt::FindDeep(child->transform(), kSelectMarkName))
            mark->gameObject()->SetActive(false);
    if (engine::Transform* mark = TransformExt::FindDeep(container->GetChild(index)->transform(), kSelectMarkName))
        mark->gameObject()->SetActive(true);
    if (GameMgr* game = GameMgr::instance) game->generalVariables->mapSelected = index;
}

void UIHome::OnClickPlay() {
    if (GameMgr* game = GameMgr::instance) game->sceneMgr->EnterGameplay();
}

void UIHome::OpenMobFileList() {
    // Logged for each press, also when the list then fails to open.
    TrackingUtils::LogEvent(kMobFileListEvent);
    GameMgr* game = GameMgr::instance;
    if (!game) return;
    if (!game->popupMgr->ShowUI(UIType::UIScreenMobData, CanvasType::CanvasPopupHome)) {
        // Without the list the home screen stays, so the player is never left on an empty canvas.
        game->popupMgr->ShowPopupText(kMobListUnavailable, CanvasType::CanvasPopupHome);
        return;
    }
    ObjectPool::Despawn(gameObject(), false);
}

void UIHome::OnClickQuit() { engine::Engine::Get().Quit(); }

TW_REGISTER_COMPONENT(UIHome)

}  // namespace Tumblewick
