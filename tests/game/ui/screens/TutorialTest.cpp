// The tutorial screen from the shipped template: browsing all twelve pages with its buttons,
// forcing pages once per installation from the live world, the slide, the closing state, and a
// forced page the template lacks.
#include <gtest/gtest.h>
#include <set>
#include "support/GameBoot.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/TransformExt.h"
#include "game/ui/screens/UITutorial.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

// Drives the tutorial screen in a booted game and checks what it shows against what it saves. The
// fixture boots to the home screen and enters gameplay; each test then opens the screen directly
// through UITutorial::Open or lets the world force it. Pages, dots and the page index are read
// from the live screen, while the marks for shown pages are read from PrefsStore, which outlives a
// restart. Opening, sliding and closing need frames to pass, so the helpers and tests run the
// harness before they look at a settled result.
class Tutorial : public ::testing::Test {
protected:
    // The map is chosen before EnterGameplay so that every test plays on map 0. A failed boot ends
    // SetUp with a fatal failure, and the test body is then not run.
    void SetUp() override {
        ASSERT_TRUE(gameboot::BootToHome(h));
        Game()->generalVariables->mapSelected = 0;
        Game()->sceneMgr->EnterGameplay();
        h.RunFrames(2);
    }

    // Runs two frames before handing the screen back. The result can be null, so callers assert it
    // before use.
    UITutorial* Open(TutorialType type, bool navigation) {
        UITutorial* tut = UITutorial::Open(type, navigation);
        h.RunFrames(2);
        return tut;
    }
    // Null counts as not active, so a test can pass a reference that was never set. An object that
    // is on itself but sits under a switched-off parent also counts as not active.
    static bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static engine::Vec2 CentreOf(engine::Component* c) { return engine::RectOf(c->gameObject())->WorldRect().center(); }
    // Each dot's first child is its lit mark, so the count adds 1 for each dot whose mark is
    // switched on.
    int LitDots(UITutorial* tut) {
        int n = 0;
        for (int i = 0; i < tut->trContainDots->childCount(); ++i)
            n += tut->trContainDots->GetChild(i)->GetChild(0)->gameObject()->activeSelf();
        return n;
    }
    // Looks at each page's own switch, so the count does not depend on whether the screen above it
    // is active.
    int ActivePages(UITutorial* tut) {
        int n = 0;
        for (int i = 0; i < tut->pageCount(); ++i) n += tut->rectContentTut->transform()->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    // The type of the page the screen shows now.
    TutorialType Shown(UITutorial* tut) {
        // The page index doubles as the child index under the content, so pages must keep their
        // order there.
        engine::GameObject* page = tut->rectContentTut->transform()->GetChild(tut->currentIndexTut)->gameObject();
        return page->GetComponent<ItemUITutorialType>()->tutType;
    }
    // The extra tenth of a second carries the run past the end of the slide, so checks see the
    // page at rest.
    void Slide() { h.RunSeconds(UITutorial::kSlideSeconds + 0.1f); }

    engine::test::Harness h{gameboot::Quick()};
};

}  // namespace

TEST_F(Tutorial, TheHelpButtonsPathBrowsesAllTwelvePagesAndMarksEachShown) {
    UITutorial* tut = Open(TutorialType::DropItem, true);
    ASSERT_NE(tut, nullptr);
    EXPECT_EQ(Game()->uiMgr->uiTutorial.Get(), tut);
    ASSERT_EQ(tut->pageCount(), 12);
    EXPECT_EQ(tut->trContainDots->childCount(), 12) << "one dot per page, made by the screen";
    EXPECT_EQ(tut->dictTutObjects.size(), 12u);
    EXPECT_TRUE(Active(tut->btNext.Get()) && Active(tut->btPrev.Get()));

    std::set<TutorialType> seen;
    // The checks come before the tap, so step 0 sees the opening page and step 11 the last one.
    // The twelfth tap then leaves the last page and causes the wrap checked below.
    for (int step = 0; step < 12; ++step) {
        seen.insert(Shown(tut));
        EXPECT_EQ(tut->currentIndexTut, step);
        EXPECT_EQ(ActivePages(tut), 1);
        EXPECT_EQ(LitDots(tut), 1);
        EXPECT_TRUE(PrefsStore::IsTutorialPartShown(Shown(tut)));
        EXPECT_EQ(tut->txtDesciptionTut->text(), GameConst::DescriptionTutorials.at(Shown(tut)));
        h.Tap(CentreOf(tut->btNext.Get()));
        Slide();
    }
    EXPECT_EQ(seen.size(), 12u) << "every page type once";
    EXPECT_EQ(tut->currentIndexTut, 0) << "next on the last page wraps to the first";
    for (TutorialType t : engine::EnumValues<TutorialType>()) EXPECT_TRUE(PrefsStore::IsTutorialPartShown(t));

    h.Tap(CentreOf(tut->btPrev.Get()));
    Slide();
    EXPECT_EQ(tut->currentIndexTut, 11) << "previous on the first page wraps to the last";
    EXPECT_EQ(Shown(tut), TutorialType::UseYonduArrow);
}

TEST_F(Tutorial, ASecondNextDuringASlideKillsTheFirstAndTheFollowingPageArrives) {
    UITutorial* tut = Open(TutorialType::DropItem, true);
    ASSERT_NE(tut, nullptr);
    tut->OnClickNext();
    // Three frames are meant to fall short of the slide's full time, so both pages are still on
    // their way.
    h.RunFrames(3);
    EXPECT_LT(tut->rectContentTut->anchoredPosition().x, 0) << "mid-slide";
    EXPECT_EQ(ActivePages(tut), 2) << "outgoing and incoming move together";
    // The index goes 0, 1, 2 although the slide to page 1 never finishes. Page 1 must still be
    // switched off and the content must come to rest at 0.
    tut->OnClickNext();
    Slide();
    EXPECT_EQ(tut->currentIndexTut, 2);
    EXPECT_EQ(ActivePages(tut), 1);
    EXPECT_FLOAT_EQ(tut->rectContentTut->anchoredPosition().x, 0);
    EXPECT_TRUE(PrefsStore::IsTutorialPartShown(TutorialType::HoldAndUseMiniBar)) << "the killed slide's page was shown";
}

TEST_F(Tutorial, TheLiveWorldForcesAPageOnceWithoutNavigationAndNotAgainAfterARestart) {
    GameplayMgr& world = *Game()->gameplayMgr;
    // With this hook set, the page request would not reach the real screen and the checks below
    // would test nothing.
    ASSERT_FALSE(world.screen.showTutorialPage) << "the live world opens the real screen";
    world.ClickItem(CategoryId::Material, ObjectId::Wood);
    world.SpawnSelectedItemAt({0.3f, 0.6f});
    h.RunFrames(2);
    UITutorial* tut = Game()->uiMgr->uiTutorial.Get();
    ASSERT_TRUE(Active(tut)) << "the first material drop teaches the connecting tool";
    EXPECT_EQ(Shown(tut), TutorialType::UseConnectTool);
    EXPECT_FALSE(Active(tut->btNext.Get()));
    EXPECT_FALSE(Active(tut->btPrev.Get()));
    EXPECT_FALSE(Active(tut->trContainDots.Get()));
    EXPECT_TRUE(PrefsStore::IsTutorialPartShown(TutorialType::UseConnectTool));
    tut->OnClickClose();
    h.RunSeconds(0.5f);
    ASSERT_FALSE(Active(tut)) << "the closing state ends in Despawn";

    // Wood is still selected, so this is a second material drop without another click.
    world.SpawnSelectedItemAt({-0.6f, 0.6f});
    h.RunFrames(2);
    EXPECT_FALSE(Active(tut)) << "a page is forced once";

    // A new run on the same installation: the page stays learned.
    ASSERT_TRUE(h.Restart());
    ASSERT_TRUE(gameboot::BootToHome(h));
    Game()->sceneMgr->EnterGameplay();
    h.RunFrames(2);
    // The world is fetched again because the restart replaced the game the earlier reference
    // belonged to.
    GameplayMgr& again = *Game()->gameplayMgr;
    again.ClickItem(CategoryId::Material, ObjectId::Wood);
    again.SpawnSelectedItemAt({0.3f, 0.6f});
    h.RunFrames(2);
    // Asks by screen type, so no screen object needs to exist in the new run.
    EXPECT_TRUE(Game()->popupMgr->IsHidden(UIType::UITutorial));
}

TEST_F(Tutorial, ClosingRemembersTheTutorialAndEndsEvenWhilePaused) {
    UITutorial* tut = Open(TutorialType::DropItem, true);
    ASSERT_NE(tut, nullptr);
    // Raised before closing, so the closing state has to run to its end while the game is paused.
    Game()->gameEvents->onPauseGame.Raise();
    tut->OnClickClose();
    EXPECT_TRUE(PrefsStore::IsTutorialShown());
    EXPECT_TRUE(Active(tut)) << "closing plays the closing state first";
    h.RunSeconds(0.5f);
    EXPECT_FALSE(Active(tut));
    Game()->gameEvents->onResumeGame.Raise();

    // Opened again from the pool it keeps its dots and takes the navigation of the new call.
    UITutorial* back = Open(TutorialType::UsePower, false);
    // The same pointer shows that the screen was reused. Making the dots a second time would give
    // 24 instead of 12.
    ASSERT_EQ(back, tut);
    EXPECT_EQ(back->trContainDots->childCount(), 12);
    EXPECT_EQ(Shown(back), TutorialType::UsePower);
    EXPECT_FALSE(Active(back->btNext.Get()));
}

TEST_F(Tutorial, AForcedTypeWithNoPageIsLoggedAndSkipped) {
    UITutorial* tut = Open(TutorialType::ResizeObject, false);
    ASSERT_NE(tut, nullptr);
    const int before = tut->currentIndexTut;
    // A template that lacks the page.
    tut->dictTutObjects.erase(TutorialType::WearClothes);
    // Capturing starts before the call so that the logged type name is caught.
    engine::LogCapture log;
    tut->ForceShowTut(TutorialType::WearClothes, true);
    EXPECT_TRUE(log.Contains("WearClothes"));
    EXPECT_EQ(tut->currentIndexTut, before) << "no index -1";
    EXPECT_EQ(Shown(tut), TutorialType::ResizeObject);
    EXPECT_EQ(ActivePages(tut), 1);
    EXPECT_FALSE(PrefsStore::IsTutorialPartShown(TutorialType::WearClothes));
    // Lets the screen update after the skipped request, so trouble left behind by it would surface
    // here.
    h.RunFrames(2);
}

TEST_F(Tutorial, PagesShrinkOnlyOnScreensWiderThanTheReference) {
    UITutorial* tut = Open(TutorialType::DropItem, true);
    ASSERT_NE(tut, nullptr);
    // The scale is taken for the harness's own screen size, so the test checks its range and that
    // every page uses it, not one fixed value.
    const float scale = UITutorial::PageScale();
    EXPECT_LE(scale, 1.0f);
    EXPECT_GT(scale, 0.0f);
    for (int i = 0; i < tut->pageCount(); ++i)
        EXPECT_FLOAT_EQ(tut->rectContentTut->transform()->GetChild(i)->localScale().x, scale);
}
