#pragma once
// Boots the game to home and enters a shipped map, with the gameplay screen built from its
// real template and the shipped item table; helpers find the screen's widgets and tap them
// where they are drawn.
#include <gtest/gtest.h>
#include <string>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/utils/TransformExt.h"
#include "game/core/pool/ObjectPool.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/GameBoot.h"

namespace gameplaytest {

using namespace Tumblewick;

class GameplayScreenTest : public ::testing::Test {
protected:
    explicit GameplayScreenTest(engine::test::HarnessOptions options = gameboot::Quick()) : h(std::move(options)) {}

    // Runs after the boot, before the first entry (the screen wakes then).
    virtual void BeforeEnter() {}

    void SetUp() override {
        ASSERT_TRUE(h.booted());
        ASSERT_TRUE(gameboot::BootToHome(h));
        // A player who has seen the tutorial: no page opens over the screen on the first visit
        // or after a drop.
        for (TutorialType page : engine::EnumValues<TutorialType>()) PrefsStore::SetTutorialPartShown(page);
        BeforeEnter();
        EnterMap(0);
        ASSERT_NE(Screen(), nullptr) << "entering a map shows the gameplay screen";
    }

    void EnterMap(int map) {
        GameMgr::instance->generalVariables->mapSelected = map;
        GameMgr::instance->sceneMgr->EnterGameplay();
        h.RunFrames(3);  // the first start and the layout pass
    }

    static GameMgr& Game() { return *GameMgr::instance; }
    static GameplayMgr& World() { return *GameMgr::instance->gameplayMgr; }
    static UIGameplay* Screen() { return GameMgr::instance->uiMgr->uiGameplay.Get(); }
    static GeneralVariables& Vars() { return *GameMgr::instance->generalVariables; }

    static engine::GameObject* Named(const std::string& name, engine::GameObject* under = nullptr) {
        engine::Transform* root = under ? under->transform() : Screen()->transform();
        engine::Transform* t = TransformExt::FindDeep(root, name);
        return t ? t->gameObject() : nullptr;
    }
    static engine::GameObject* Button(ObjectId item) { return Screen()->ItemButton({item, ""}); }
    static bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }
    static bool Mark(engine::GameObject* button, const char* mark) { return UIGameplay::IsMarkShown(button, mark); }

    // Screen pixels of a widget's centre.
    static engine::Vec2 CentreOf(engine::GameObject* g) { return engine::RectOf(g)->WorldRect().center(); }
    // A tap, then the pause a player leaves before the next touch (the touch loop watches a
    // catalogue button's press for a drag-out during its first 0.1 s).
    void TapWidget(engine::GameObject* g) {
        ASSERT_NE(g, nullptr);
        h.Tap(CentreOf(g));
        h.RunFrames(8);
    }
    // The finger down at from, a frame, then moving to to in equal steps a frame each, up.
    void DragSteps(engine::Vec2 from, engine::Vec2 to, int frames) {
        h.TouchDown(0, from);
        h.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            h.TouchMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            h.RunFrames(1);
        }
        h.TouchUp(0, to);
        h.RunFrames(2);
    }
    engine::Vec2 ScreenOf(engine::Vec2 world) { return World().mainCam->WorldToScreen(engine::Vec3{world, 0}).xy(); }

    engine::test::Harness h;
};

}  // namespace gameplaytest
