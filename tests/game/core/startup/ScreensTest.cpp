// Screens, canvases and toasts of the popup manager, on the real main scene and the real
// screen templates.
#include <gtest/gtest.h>
#include "support/GameBoot.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/startup/PopupMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/PopupText.h"
#include "game/ui/screens/UIHome.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

// Shows, hides and preloads screens on a booted game and checks the returned objects, the table of
// screen kinds and the map of live toasts. A table entry pairs a resource path with a template
// that stays null until it is first needed or preloaded. The safe-area insets and the time scale
// are set through static functions, so TearDown puts both back, while the harness member is still
// alive, and no test hands its values to the next.
class Screens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gameboot::BootToHome(h)); }
    void TearDown() override {
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        GameUtils::SetTimeScale(1);
    }
    PopupMgr& Popups() { return *Game()->popupMgr; }
    engine::test::Harness h{gameboot::Quick()};
};

std::string Label(engine::GameObject* toast) {
    auto* text = toast ? toast->GetComponent<QuillonFramework::PopupText>() : nullptr;
    return text && text->txt_content ? text->txt_content->text() : std::string("<none>");
}

}  // namespace

TEST_F(Screens, TheTableHoldsEveryScreenKindWithItsPath) {
    // The preload test expects the same number of pending loads, so a new screen kind changes both
    // figures.
    ASSERT_EQ(Popups().uiPrefabs.size(), 11u);
    EXPECT_EQ(Popups().uiPrefabs.at(UIType::UIGameplay).uiResoucePath, "UI/UIGameplay");
    EXPECT_EQ(Popups().uiPrefabs.at(UIType::UIScreenMobData).uiResoucePath, "UI/UIScreenModData");
    // Loaded lazily: the home screen was needed, the settings popup not yet.
    EXPECT_TRUE(Popups().uiPrefabs.at(UIType::UIHome).uiPrefab);
    EXPECT_FALSE(Popups().uiPrefabs.at(UIType::PopupSettingGameplay).uiPrefab);
    EXPECT_TRUE(Popups().IsHidden(UIType::PopupSettingGameplay));
    EXPECT_TRUE(Popups().popupTextPrefab);
    for (CanvasType c : {CanvasType::CanvasMainHome, CanvasType::CanvasPopupHome, CanvasType::CanvasGameplay,
                         CanvasType::CanvasPopupGameplay, CanvasType::CanvasPopupGeneral})
        EXPECT_TRUE(Popups().CanvasOf(c)) << engine::ToString(c);
    // A value with no canvas behind it gives null, so callers can test the result.
    EXPECT_EQ(Popups().CanvasOf(static_cast<CanvasType>(7)), nullptr);
}

TEST_F(Screens, ShowingTwiceMakesTwoCopiesAndHideReachesOnlyTheLast) {
    engine::GameObject* first = Popups().ShowUI(UIType::UIHome, CanvasType::CanvasMainHome);
    // The last copy is still active, so this call makes a new one, and from here on the manager
    // tracks that one alone.
    engine::GameObject* second = Popups().ShowUI(UIType::UIHome, CanvasType::CanvasMainHome);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    Popups().HideUI(UIType::UIHome);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // The tracked copy is already off, so this hide changes nothing; it does not fall back to the
    // earlier copy.
    Popups().HideUI(UIType::UIHome);
    EXPECT_TRUE(first->activeSelf()) << "a second hide reaches the earlier copy";
    // Hidden and shown again: the same copy comes back.
    engine::GameObject* again = Popups().ShowUI(UIType::UIHome, CanvasType::CanvasMainHome);
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->activeInHierarchy());
}

TEST_F(Screens, APopupCanvasDrawsTheNewScreenAboveItsSiblings) {
    engine::Transform* canvas = Popups().CanvasOf(CanvasType::CanvasPopupGeneral);
    ASSERT_TRUE(canvas);
    engine::GameObject* a = Popups().ShowUI(UIType::UIHome, CanvasType::CanvasPopupGeneral);
    Popups().ShowPopupText("a toast in between", CanvasType::CanvasPopupGeneral);
    engine::GameObject* b = Popups().ShowUI(UIType::UIHome, CanvasType::CanvasPopupGeneral);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->transform()->parent(), canvas);
    // The last sibling is drawn last and so lies on top. The toast shown in between means the
    // screen has to pass more than just the earlier screen.
    EXPECT_EQ(b->GetSiblingIndex(), canvas->childCount() - 1);
    EXPECT_LT(a->GetSiblingIndex(), b->GetSiblingIndex());
    // A screen is scaled 1, anchored at the origin and fills its canvas.
    auto* rect = engine::RectOf(b);
    EXPECT_EQ(b->transform()->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(rect->anchoredPosition3D(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(rect->offsetMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (engine::Vec2{0, 0}));
}

TEST_F(Screens, TheLeftCutOutBecomesALeftMargin) {
    // 88 of 2400 device pixels is the same share of the 1080-pixel render width.
    const float width = static_cast<float>(engine::Screen::width());
    // With a width of 1080 the left inset is 88 / 2400 * 1080 = 39.6 pixels. The other three
    // insets are not zero either, yet the checks below expect no margin from them.
    engine::Screen::SetSafeAreaInsets(88.0f / 2400.0f * width, 10, 20, 30);
    engine::GameObject* shown = Popups().ShowUI(UIType::UIHome, CanvasType::CanvasPopupHome);
    ASSERT_TRUE(shown);
    auto* rect = engine::RectOf(shown);
    // The margin is a little larger than the inset in pixels: 40.33 against 39.6, about 1.018
    // times.
    EXPECT_NEAR(rect->offsetMin().x, 40.33f, 0.01f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 0);
    EXPECT_EQ(rect->offsetMax(), (engine::Vec2{0, 0}));
}

TEST_F(Screens, AScreenWithoutATemplateIsRefusedAndStaysHidden) {
    // Has to exist before ShowUI is called, or the message about the refused screen would be
    // missed.
    engine::LogCapture log;
    // This build has no gameplay interface template.
    engine::GameObject* shown = Popups().ShowUI(UIType::UIModEditor, CanvasType::CanvasGameplay);
    EXPECT_EQ(shown, nullptr);
    EXPECT_TRUE(log.Contains("UIModEditor"));
    EXPECT_TRUE(Popups().IsHidden(UIType::UIModEditor));
    Popups().HideUI(UIType::UIModEditor);  // never shown: nothing happens
    Popups().HideUI(UIType::PopupRate);
}

TEST_F(Screens, ToastsShowOncePerTextAndGoAfterThreeSecondsEvenWhilePaused) {
    Popups().ShowPopupText("Saved", CanvasType::CanvasPopupGeneral);
    Popups().ShowPopupText("Loaded", CanvasType::CanvasPopupHome);
    Popups().ShowPopupText("Saved", CanvasType::CanvasPopupGeneral);
    // The map is keyed by the text, so the third call repeats the first and adds nothing: three
    // calls, two entries.
    ASSERT_EQ(Popups().dictPopupTexts.size(), 2u);
    // These pointers are read again after the toasts have left the map. That works because a
    // finished toast is switched off and pooled, not destroyed.
    engine::GameObject* saved = Popups().dictPopupTexts.at("Saved").Get();
    engine::GameObject* loaded = Popups().dictPopupTexts.at("Loaded").Get();
    ASSERT_TRUE(saved && loaded);
    EXPECT_NE(saved, loaded);
    EXPECT_EQ(Label(saved), "Saved");
    EXPECT_EQ(Label(loaded), "Loaded");
    EXPECT_EQ(saved->transform()->parent(), Popups().CanvasOf(CanvasType::CanvasPopupGeneral));
    EXPECT_EQ(loaded->transform()->parent(), Popups().CanvasOf(CanvasType::CanvasPopupHome));
    EXPECT_EQ(engine::RectOf(saved)->offsetMin(), (engine::Vec2{0, 0}));

    // Paused right after: the toasts still go on time.
    h.RunSeconds(1);
    GameUtils::SetTimeScale(0);
    // 1 s at normal speed plus 1.9 s paused makes 2.9 s, just short of the limit; the next 0.2 s
    // brings it to 3.1 s. A timer on scaled time would stand at 1 s and keep the toasts up.
    h.RunSeconds(1.9f);
    EXPECT_TRUE(saved->activeSelf());
    h.RunSeconds(0.2f);
    EXPECT_FALSE(saved->activeSelf());
    EXPECT_FALSE(loaded->activeSelf());
    EXPECT_TRUE(Popups().dictPopupTexts.empty());

    // The same text can come again once the first has gone; it reuses the pooled copy.
    Popups().ShowPopupText("Saved", CanvasType::CanvasPopupGameplay);
    ASSERT_EQ(Popups().dictPopupTexts.size(), 1u);
    engine::GameObject* again = Popups().dictPopupTexts.at("Saved").Get();
    // Checks the toast's own flag, not the hierarchy, since the gameplay popup canvas is off while
    // the game is at home.
    EXPECT_TRUE(again && again->activeSelf());
    EXPECT_EQ(Label(again), "Saved");
}

TEST_F(Screens, CanvasSwitchesMoveTwoCanvasesAndLeaveTheRest) {
    // Reads the Canvas component's enabled flag, not the object's active state. The switches work
    // on that flag, which is why a screen can stay active under a canvas that is off.
    auto on = [&](CanvasType c) { return Popups().CanvasOf(c)->gameObject()->GetComponent<engine::Canvas>()->enabled(); };
    Popups().ShowGameplayCanvases();
    Popups().HideHomeCanvases();
    EXPECT_TRUE(on(CanvasType::CanvasGameplay) && on(CanvasType::CanvasPopupGameplay));
    EXPECT_FALSE(on(CanvasType::CanvasMainHome) || on(CanvasType::CanvasPopupHome));
    EXPECT_TRUE(on(CanvasType::CanvasPopupGeneral));
    // Hiding one pair does not bring the other back: after this call both the home and the
    // gameplay canvases are off.
    Popups().HideGameplayCanvases();
    EXPECT_FALSE(on(CanvasType::CanvasGameplay) || on(CanvasType::CanvasPopupGameplay));
    EXPECT_FALSE(on(CanvasType::CanvasMainHome));
    Popups().ShowHomeCanvases();
    EXPECT_TRUE(on(CanvasType::CanvasMainHome) && on(CanvasType::CanvasPopupHome));
    EXPECT_FALSE(on(CanvasType::CanvasGameplay));
    // The home screen stayed active under its switched-off canvas: hiding it still works.
    EXPECT_FALSE(Popups().IsHidden(UIType::UIHome));
}

TEST_F(Screens, PreloadsLoadEveryTemplateThenCallBack) {
    int all = 0;
    Popups().PreloadAll([&] { ++all; });
    // No frame has run since the call, so PreloadAll must load and call back before it returns.
    EXPECT_EQ(all, 1);
    EXPECT_TRUE(Popups().uiPrefabs.at(UIType::UIHome).uiPrefab);

    // Clears the templates loaded so far; otherwise the check after the next preload would pass
    // without any loading.
    for (auto& [type, entry] : Popups().uiPrefabs) entry.uiPrefab = nullptr;
    int sequence = 0;
    Game()->StartCoroutine(Popups().PreloadInSequence([&] { ++sequence; }));
    // The callback holds a reference to a local variable, so the test waits here for it to run
    // before going on.
    ASSERT_TRUE(h.RunUntil([&] { return sequence > 0; }, 100));
    EXPECT_EQ(sequence, 1);
    EXPECT_TRUE(Popups().uiPrefabs.at(UIType::UIHome).uiPrefab);

    for (auto& [type, entry] : Popups().uiPrefabs) entry.uiPrefab = nullptr;
    int parallel = 0;
    Popups().PreloadInParallel([&] { ++parallel; });
    // Read before any frame runs, while every load is still pending: one for each table entry. The
    // count has to be back at 0 once the callback has run.
    EXPECT_EQ(Popups()._maxojectloadasync, 11);
    ASSERT_TRUE(h.RunUntil([&] { return parallel > 0; }, 100));
    // Extra frames after the callback, so that a second call from a late load would show up in the
    // count.
    h.RunFrames(3);
    EXPECT_EQ(parallel, 1);
    EXPECT_EQ(Popups()._maxojectloadasync, 0);
    EXPECT_TRUE(Popups().uiPrefabs.at(UIType::UIHome).uiPrefab);
    // Still usable afterwards.
    EXPECT_TRUE(Popups().ShowUI(UIType::UIHome, CanvasType::CanvasMainHome));
}
