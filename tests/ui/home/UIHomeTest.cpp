/*
 * Boots the game to its home screen for each test and checks where the screen and its main parts
 * lie. SetUp runs the start-up, waits for the screen's own first start and then looks it up under
 * the home canvas, so a test body begins with a laid-out screen. Positions are compared in world
 * rectangles against the screen size.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "../../core/startup/GameBoot.h"
#include "core/GameMgr.h"
#include "core/ObjectPool.h"
#include "core/TransformExt.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/UIHome.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

class UIHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.booted());
        ASSERT_TRUE(gameboot::BootToHome(h));
        h.RunFrames(2);  // the screen's first start runs on the frame after it was shown
        home = Home();
        // A fatal failure in SetUp keeps googletest from running the test body, so tests can use
        // home without a null check.
        ASSERT_NE(home, nullptr);
    }

    static UIHome* Home() {
        engine::Transform* canvas = Game()->popupMgr->trCanvasHome.Get();
        for (UIHome* screen : canvas->gameObject()->GetComponentsInChildren<UIHome>(false)) return screen;
        return nullptr;
    }
    engine::GameObject* MapButton(int i) const { return home->trContainMap->gameObject()->GetChild(i); }
    bool MarkOn(int i) const {
        engine::Transform* mark = TransformExt::FindDeep(MapButton(i)->transform(), UIHome::kSelectMarkName);
        return mark && mark->gameObject()->activeSelf();
    }
    int MarksOn() const {
        int n = 0;
        for (int i = 0; i < home->mapCount(); ++i) n += MarkOn(i);
        return n;
    }
    static engine::Vec2 CentreOf(engine::GameObject* g) { return engine::RectOf(g)->WorldRect().center(); }
    engine::GameObject* Named(const char* name) const {
        engine::Transform* t = TransformExt::FindDeep(home->transform(), name);
        return t ? t->gameObject() : nullptr;
    }

    // googletest builds a new fixture for each test, so each one gets its own boot and temporary
    // data folder. home points into the scene this harness runs and must not be used after a
    // shutdown or restart.
    engine::test::Harness h;
    UIHome* home = nullptr;
};

TEST_F(UIHomeTest, FillsTheHomeCanvas) {
    const engine::Rect r = engine::RectOf(home->gameObject())->WorldRect();
    EXPECT_NEAR(r.x, 0, 0.5f);
    EXPECT_NEAR(r.y, 0, 0.5f);
    EXPECT_NEAR(r.width, engine::Screen::width(), 0.5f);
    EXPECT_NEAR(r.height, engine::Screen::height(), 0.5f);
    // The title sits at the top, the play button in the lower half.
    EXPECT_GT(CentreOf(Named("Title")).y, engine::Screen::height() * 0.75f);
    // y grows upwards: on a screen 1000 high the title's centre must lie above 750 and the play
    // button's below 400.
    EXPECT_LT(CentreOf(Named(UIHome::kPlayButtonName)).y, engine::Screen::height() * 0.4f);
}

}  // namespace
