// The base screen's preparation order and hooks on a pooled copy, the rectangle helpers, and
// the run records the root holds.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "support/GameBoot.h"
#include "game/core/startup/BaseUI.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/utils/RectTransformExt.h"
#include "game/core/startup/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

// Passed to the rectangle helpers in place of a number, it means that this component keeps its
// value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Records every hook in the order it ran.
class RecordingScreen : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(RecordingScreen, BaseUI)
    static inline std::vector<std::string> calls;
    // The one hook here that passes on to the base class, whose version runs the preparation steps
    // recorded below. Without the call, none of them would be.
    void OnCreated() override { BaseUI::OnCreated(); }
    void OnEnabled() override { calls.push_back("enable"); }
    void OnDisabled() override { calls.push_back("disable"); }
    void LoadResources() override { calls.push_back("load"); }
    void FindComponents() override { calls.push_back("find"); }
    void RegisterButtons() override { calls.push_back("buttons"); }
    void SubscribeEvents() override { calls.push_back("subscribe"); }
    void UnsubscribeEvents() override { calls.push_back("unsubscribe"); }
};

TW_REGISTER_COMPONENT(RecordingScreen)

class BaseScreen : public ::testing::Test {
protected:
    // The list is static and shared by the template and its copies. It is cleared before the
    // component is added, so a hook that wrongly ran on the template would show up in the exact
    // list the first test expects.
    void SetUp() override {
        RecordingScreen::calls.clear();
        prefab = engine::CreatePrototype("RecordingScreen");
        prefab->AddComponent<RecordingScreen>();
    }
    void TearDown() override {
        // Destroying comes before clearing, so whatever it records is wiped too and does not reach
        // the next test.
        engine::DestroyPrototype(prefab);
        RecordingScreen::calls.clear();
    }
    engine::test::Harness h{gameboot::Quick()};
    engine::GameObject* prefab = nullptr;
};

}  // namespace

TEST_F(BaseScreen, ACopyPreparesOnceAndIsEnabledAtEveryShow) {
    using V = std::vector<std::string>;
    const V prepare{"load", "find", "buttons", "subscribe"};
    engine::GameObject* copy = ObjectPool::Spawn(prefab, {0, 0, 0}, 0);
    ASSERT_TRUE(copy);
    auto& calls = RecordingScreen::calls;
    // Stops the test here if too few hooks ran, because the next lines step four entries in and
    // read the fifth.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(V(calls.begin(), calls.begin() + 4), prepare);
    EXPECT_EQ(calls[4], "enable");
    // Kept across scene changes.
    EXPECT_TRUE(copy->surviveSceneLoad());

    ObjectPool::Despawn(copy, false);
    engine::GameObject* again = ObjectPool::Spawn(prefab, {0, 0, 0}, 0);
    EXPECT_EQ(again, copy);
    // The whole history: four preparation steps and an enable for the first show, then only a
    // disable and an enable for the return and the reuse.
    EXPECT_EQ(calls, (V{"load", "find", "buttons", "subscribe", "enable", "disable", "enable"}));

    // The subscriptions end with the copy.
    calls.clear();
    engine::Destroy(copy);
    // Destruction is finished by the end of a frame, so the last hooks are not complete before one
    // has run.
    h.RunFrames(1);
    ASSERT_FALSE(calls.empty());
    // The copy is active when destroyed, so other hooks may be recorded first. Only the last entry
    // and its count are fixed: unsubscribing closes the list and happens once.
    EXPECT_EQ(calls.back(), "unsubscribe");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unsubscribe"), 1);
}

TEST_F(BaseScreen, TheLayoutFieldsStartAtTheirDefaults) {
    // Read from the template itself, so these are the values a copy starts from, before any layout
    // work.
    QuillonFramework::BaseUI* screen = prefab->GetComponent<RecordingScreen>();
    EXPECT_FLOAT_EQ(screen->canvasHeight, 2500);
    EXPECT_FLOAT_EQ(screen->heightPopup, 0);
    EXPECT_FLOAT_EQ(screen->roofAnchorPosY, 0);
    EXPECT_FALSE(screen->rectContent);
    EXPECT_EQ(screen->def_AnchorPos_Footer, (engine::Vec2{0, 0}));
    screen->MoveUpContent();  // does nothing
}

TEST_F(BaseScreen, RectangleHelpersKeepWhatIsNotANumber) {
    engine::GameObject* go = engine::CreateObject("Rect");
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Each component gets a different value, so a helper that mixed up two axes would fail the
    // checks.
    rect->SetAnchoredPosition3D({5, 6, 7});
    rect->SetSizeDelta({100, 200});

    // The width is left at 100 and the height becomes 490; the next call does the reverse.
    RectTransformExt::SetSizeDelta(rect, kNaN, 490);
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{100, 490}));
    RectTransformExt::SetSizeDelta(rect, 30, kNaN);
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{30, 490}));

    RectTransformExt::SetAnchoredPosition(rect, 12, kNaN, kNaN);
    EXPECT_EQ(rect->anchoredPosition3D(), (engine::Vec3{12, 6, 7}));
    // The depth of 0 is a real value and replaces 7: what counts is being not a number, not being
    // zero.
    RectTransformExt::SetAnchoredPosition(rect, kNaN, -3, 0);
    EXPECT_EQ(rect->anchoredPosition3D(), (engine::Vec3{12, -3, 0}));
    RectTransformExt::SetAnchoredPosition(nullptr, 1, 2, 3);  // no rectangle: nothing
    RectTransformExt::SetSizeDelta(nullptr, 1, 2);
}

TEST_F(BaseScreen, RunRecordsStartEmpty) {
    ASSERT_TRUE(gameboot::BootToHome(h));
    // Registered screens stay empty until they have been created once.
    EXPECT_FALSE(Game()->uiMgr->uiTutorial);
    EXPECT_FALSE(Game()->uiMgr->uiGameplay);
    EXPECT_FALSE(Game()->uiMgr->uiModEditor);
    // The manager and the run record both point back to the same root, which exists only once the
    // boot has succeeded.
    EXPECT_EQ(Game()->uiMgr->gameMgr, Game());
    const GeneralVariables& run = *Game()->generalVariables;
    EXPECT_EQ(run.gameMgr, Game());
    EXPECT_FALSE(run.isPauseGame);
    EXPECT_FALSE(run.isSlowMotion);
    EXPECT_FALSE(run.isAdsShowOverlay);
    EXPECT_FALSE(run.isShowRateInSession);
    EXPECT_EQ(run.causeLeaveGame, LeaveCause::None);
    EXPECT_EQ(run.mapSelected, 0);
}
