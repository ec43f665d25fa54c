// Switching between the home screen and gameplay: canvases, screens, time scale, and the
// back-key watchers (the back key quits from home, does nothing in gameplay).
#include <gtest/gtest.h>
#include "support/GameBoot.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/SceneMgr.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/services/AdsTimeTracker.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

// Boots the game to the home screen for each test, switches modes through the scene manager, then
// reads the results from the canvases, the two watcher handles, the engine clock and the audio
// state. A canvas counts as on only if its object is active in the hierarchy and its Canvas
// component, where there is one, is enabled, so switching off either reads as off. A canvas that
// cannot be found reads as off too.
bool CanvasOn(CanvasType type) {
    engine::Transform* t = Game()->popupMgr->CanvasOf(type);
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    auto* canvas = t->gameObject()->GetComponent<engine::Canvas>();
    return !canvas || canvas->enabled();
}

class SceneSwitch : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can use Game() without
    // a null check.
    void SetUp() override { ASSERT_TRUE(gameboot::BootToHome(h)); }
    SceneMgr& Scenes() { return *Game()->sceneMgr; }
    engine::test::Harness h{gameboot::Quick()};
};

}  // namespace

TEST_F(SceneSwitch, HomeAndGameplaySwapCanvasesScreensAndWatchers) {
    // Home after start-up.
    EXPECT_TRUE(CanvasOn(CanvasType::CanvasMainHome));
    EXPECT_TRUE(CanvasOn(CanvasType::CanvasPopupHome));
    EXPECT_FALSE(CanvasOn(CanvasType::CanvasGameplay));
    EXPECT_FALSE(CanvasOn(CanvasType::CanvasPopupGameplay));
    EXPECT_TRUE(Scenes().corouCheckInputHome.IsRunning());
    EXPECT_FALSE(Scenes().corouCheckInputGameplay.IsRunning());

    // Moves the clock on by a second, so a time stamp left from start-up cannot pass for the one
    // EnterGameplay has to set.
    h.RunSeconds(1);
    Game()->generalVariables->mapSelected = 2;
    Scenes().EnterGameplay();
    EXPECT_FLOAT_EQ(AdsTimeTracker::lastTimeShowInter, static_cast<float>(engine::Time::time()));
    EXPECT_TRUE(CanvasOn(CanvasType::CanvasGameplay));
    EXPECT_TRUE(CanvasOn(CanvasType::CanvasPopupGameplay));
    EXPECT_FALSE(CanvasOn(CanvasType::CanvasMainHome));
    EXPECT_FALSE(CanvasOn(CanvasType::CanvasPopupHome));
    EXPECT_TRUE(CanvasOn(CanvasType::CanvasPopupGeneral)) << "the general popup canvas is left alone";
    EXPECT_TRUE(Game()->popupMgr->IsHidden(UIType::UIHome));
    EXPECT_FALSE(Scenes().corouCheckInputHome.IsRunning());
    EXPECT_TRUE(Scenes().corouCheckInputGameplay.IsRunning());
    EXPECT_EQ(Game()->generalVariables->mapSelected, 2);

    Scenes().EnterHome();
    EXPECT_TRUE(CanvasOn(CanvasType::CanvasMainHome));
    EXPECT_FALSE(CanvasOn(CanvasType::CanvasGameplay));
    EXPECT_FALSE(Game()->popupMgr->IsHidden(UIType::UIHome));
    EXPECT_TRUE(Scenes().corouCheckInputHome.IsRunning());
    EXPECT_FALSE(Scenes().corouCheckInputGameplay.IsRunning());
}

TEST_F(SceneSwitch, EnteringHomeTwiceLeavesOneHomeWatcher) {
    // A copy of the handle, because EnterHome puts a new one in the field; the copy still tells
    // whether the old routine runs.
    const engine::RoutineHandle first = Scenes().corouCheckInputHome;
    Scenes().EnterHome();
    const engine::RoutineHandle second = Scenes().corouCheckInputHome;
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    h.RunFrames(3);
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(SceneSwitch, BackKeyQuitsFromHomeOnlyAfterTheGracePeriod) {
    // Within 0.2 s of entering home: ignored.
    h.PressKey("Escape");
    EXPECT_FALSE(h.engine().quitRequested());
    h.RunSeconds(0.3f);
    h.PressKey("Escape");
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(SceneSwitch, BackKeyDoesNothingDuringGameplay) {
    for (int round = 0; round < 3; ++round) {
        Scenes().EnterGameplay();
        // Half a second is longer than the 0.2 s grace period, so a home watcher left running by
        // the switch would quit on this key press.
        h.RunSeconds(0.5f);
        h.PressKey("Escape");
        ASSERT_FALSE(h.engine().quitRequested()) << "round " << round;
        Scenes().EnterHome();
        h.RunFrames(2);
    }
    Scenes().EnterGameplay();
    h.RunSeconds(0.5f);
    h.PressKey("Escape");
    EXPECT_FALSE(h.engine().quitRequested());
}

TEST_F(SceneSwitch, EnteringEitherModeRestoresNormalSpeedAndSound) {
    // Scale 0 is a full pause and must silence the sound; 0.2 is slow motion and must not.
    for (float scale : {0.0f, 0.2f}) {
        Scenes().EnterGameplay();
        GameUtils::SetTimeScale(scale);
        h.RunFrames(2);
        EXPECT_EQ(engine::Audio::paused(), scale == 0);
        Scenes().EnterHome();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        h.RunFrames(1);
        EXPECT_FALSE(engine::Audio::paused()) << scale;

        // The other direction: the scale is changed at home and EnterGameplay has to reset it. The
        // round ends at home, where the next one starts.
        GameUtils::SetTimeScale(scale);
        Scenes().EnterGameplay();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        Scenes().EnterHome();
    }
}
