#pragma once
// The gameplay screen on map 1 with the real touch loop reading the fingers, a close view of
// the ground, and helpers that place boxes and draw on the map where the player would.
#include <gtest/gtest.h>
#include <vector>
#include "../gameplay/GameplayScreenFixture.h"
#include "game/core/startup/TutorialType.h"
#include "game/core/events/GameEvents.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/ui/controls/PivotScaleEventController.h"
#include "game/ui/controls/RectMultilSelectController.h"
#include "game/core/utils/GameLayers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace handlestest {

using namespace gameplaytest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class HandlesTest : public GameplayScreenTest {
protected:
    void BeforeEnter() override {
        // A player who has seen every tutorial page: no page covers the map.
        for (TutorialType page : engine::EnumValues<TutorialType>()) PrefsStore::SetTutorialPartShown(page);
    }
    void SetUp() override {
        GameplayScreenTest::SetUp();
        // The ground's top under the middle of the map, and a close view with it in the lower
        // part, away from the menus.
        const engine::RaycastHit2D ground = engine::Physics2D::Raycast(
            Vec2{0, 20}, Vec2{0, -1}, 60, engine::QueryFilter2D(GameLayers::maskGround));
        ASSERT_TRUE(ground) << "the map has ground under its middle";
        groundY = ground.point.y;
        World().mainCam->transform()->SetPosition(Vec3{0, groundY + 1, -10});
        World().mainCam->SetOrthographicSize(1.6f);
        h.RunFrames(1);
    }
    void TearDown() override { RectMultilSelectController::joinedVehicleOf = nullptr; }

    // A wooden box dropped at x, left to come to rest on the ground; no item stays chosen.
    GameObject* Box(float x) {
        World().ClickItem(CategoryId::Material, ObjectId::Wood);
        const size_t before = World().allObjects.size();
        World().SpawnSelectedItemAt(Vec2{x, groundY + 0.45f});
        World().ClickItem(CategoryId::Material, ObjectId::None);
        EXPECT_EQ(World().allObjects.size(), before + 1);
        return World().allObjects.size() > before ? std::prev(World().allObjects.end())->first.Get() : nullptr;
    }
    void Settle() { h.RunFrames(60); }
    void Pause() { Game().gameEvents->onPauseGame.Raise(); }

    static bool Highlighted(GameObject* g) {
        auto* item = g ? g->GetComponent<BaseObjectController>() : nullptr;
        return item && item->goHighlight && item->goHighlight->activeSelf();
    }
    static bool Selected(GameObject* g) {
        int n = 0;
        for (const auto& e : World().multilObjectSelected) n += e.Get() == g;
        return n == 1;
    }
    static int Listed(GameObject* g) {
        int n = 0;
        for (const auto& e : World().multilObjectSelected) n += e.Get() == g;
        return n;
    }
    // Map height of the ground's top under the view.
    float groundY = 0;
    // A map point at this height above the ground.
    Vec2 Above(float x, float height) const { return Vec2{x, groundY + height}; }

    static RectMultilSelectController* Rect() { return World().RectController(); }

    // A still press at a map point held past the long-press time, as the finger would.
    void LongPress(Vec2 world) {
        h.TouchDown(0, ScreenOf(world));
        h.RunFrames(30);
        // A nudge of one pixel: the press is still "not moved", and the loop sees the finger.
        h.TouchMove(0, ScreenOf(world) + Vec2{1, 0});
        h.RunFrames(1);
    }
    // The finger moves to a map point and stays (a few frames: the box follows the drawn
    // rectangle once it holds still, and the physics reports on its next step).
    void MoveTo(Vec2 world) {
        h.TouchMove(0, ScreenOf(world));
        h.RunFrames(5);
    }
    void Lift(Vec2 world) {
        h.TouchUp(0, ScreenOf(world));
        h.RunFrames(2);
    }

    static PivotScaleEventController* Handles() {
        GameObject* panel = Screen()->panelResizeObject.Get();
        return panel ? panel->GetComponent<PivotScaleEventController>() : nullptr;
    }
    // Selects these objects as the rectangle would and opens the handles over them.
    void SelectAndShowHandles(const std::vector<GameObject*>& objects) {
        World().ClearMultiSelection();
        for (GameObject* g : objects) World().multilObjectSelected.emplace_back(g);
        World().objectSelected = objects.empty() ? nullptr : objects.front();
        Screen()->ShowPanelResize();
        h.RunFrames(2);
    }
};

}  // namespace handlestest
