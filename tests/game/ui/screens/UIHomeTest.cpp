// The home screen as the player meets it after start-up: the map chooser, the play button,
// the custom creatures button and the quit button, each driven by taps at its place on the
// screen.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>
#include "support/GameBoot.h"
#include "support/RefusingFolder.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/utils/TransformExt.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonValue.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/UIHome.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

// How often the analytics record holds the event.
int CountEvent(const std::string& name) {
    std::ifstream in(engine::Analytics::FilePath());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        auto doc = engine::JsonValue::Parse(line);
        if (!doc || !doc->IsObject()) continue;
        const engine::JsonValue* e = doc->Find("event");
        n += e && e->Text() == name;
    }
    return n;
}

class UIHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.booted());
        ASSERT_TRUE(gameboot::BootToHome(h));
        h.RunFrames(2);  // the screen's first start runs on the frame after it was shown
        home = Home();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->trContainMap.Get(), nullptr);
        ASSERT_EQ(home->mapCount(), 5);
    }

    static UIHome* Home() {
        engine::Transform* canvas = Game()->popupMgr->trCanvasHome.Get();
        for (UIHome* screen : canvas->gameObject()->GetComponentsInChildren<UIHome>(false)) return screen;
        return nullptr;
    }
    static engine::GameObject* MapButtonOf(UIHome* screen, int i) {
        return screen->trContainMap->gameObject()->GetChild(i);
    }
    engine::GameObject* MapButton(int i) const { return MapButtonOf(home, i); }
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
    void TapMap(int i) { h.Tap(CentreOf(MapButton(i))); }
    void TapButton(const char* name) {
        engine::GameObject* button = Named(name);
        ASSERT_NE(button, nullptr) << name;
        h.Tap(CentreOf(button));
    }
    int MapSelected() const { return Game()->generalVariables->mapSelected; }
    float CameraSize() const { return Game()->mainCamera->orthographicSize(); }
    // Points the mob-file list at another template (the list itself belongs to the mod editor).
    void MobListTemplate(const std::string& path) {
        UIPrefabEntry& entry = Game()->popupMgr->uiPrefabs.at(UIType::UIScreenMobData);
        entry.uiPrefab.reset();
        entry.uiResoucePath = path;
    }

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
    EXPECT_LT(CentreOf(Named(UIHome::kPlayButtonName)).y, engine::Screen::height() * 0.4f);
}

TEST_F(UIHomeTest, OpensOnMapOneWithSquareButtonsInARow) {
    EXPECT_EQ(MapSelected(), 0);
    EXPECT_EQ(MarksOn(), 1);
    EXPECT_TRUE(MarkOn(0));
    EXPECT_FLOAT_EQ(CameraSize(), UIHome::kCameraSize);

    auto* layout = home->trContainMap->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->enabled()) << "the row is laid out once, then left alone";
    const engine::Vec2 first = engine::RectOf(MapButton(0))->size();
    for (int i = 0; i < home->mapCount(); ++i) {
        const engine::Vec2 size = engine::RectOf(MapButton(i))->size();
        EXPECT_FLOAT_EQ(size.x, size.y) << "button " << i;
        EXPECT_FLOAT_EQ(size.x, first.x) << "button " << i;
        if (i > 0) {
            // Left to right in child order, evenly spaced, on one line, none overlapping.
            const engine::Rect prev = engine::RectOf(MapButton(i - 1))->WorldRect();
            const engine::Rect cur = engine::RectOf(MapButton(i))->WorldRect();
            EXPECT_GT(cur.x, prev.x + prev.width) << "button " << i;
            EXPECT_NEAR(cur.center().y, prev.center().y, 0.5f);
        }
    }
    // Every button is on the screen.
    for (int i = 0; i < home->mapCount(); ++i) {
        const engine::Rect r = engine::RectOf(MapButton(i))->WorldRect();
        EXPECT_GE(r.x, 0) << i;
        EXPECT_LE(r.x + r.width, engine::Screen::width()) << i;
    }
}

TEST_F(UIHomeTest, TappingAMapChoosesItAndOnlyIt) {
    for (int i : {2, 2, 4, 0, 3, 1, 1}) {
        TapMap(i);
        EXPECT_EQ(MapSelected(), i);
        EXPECT_EQ(MarksOn(), 1) << "after tapping " << i;
        EXPECT_TRUE(MarkOn(i));
    }
    // A tap beside the buttons changes nothing.
    const engine::Rect last = engine::RectOf(MapButton(4))->WorldRect();
    h.Tap({last.x + last.width + 3, last.center().y});
    EXPECT_EQ(MapSelected(), 1);
    EXPECT_EQ(MarksOn(), 1);
}

TEST_F(UIHomeTest, PlayStartsTheChosenMapAndHomeComesBackOnMapOne) {
    std::vector<int> started;
    Game()->sceneMgr->worldLinks.enterGame = [&](int map) { started.push_back(map); };
    TapMap(3);
    TapButton(UIHome::kPlayButtonName);
    EXPECT_EQ(started, (std::vector<int>{3}));
    EXPECT_TRUE(Game()->popupMgr->IsHidden(UIType::UIHome));
    EXPECT_FALSE(home->gameObject()->activeInHierarchy());

    // Gameplay moves the camera; the way home puts it back and forgets the chosen map.
    Game()->mainCamera->SetOrthographicSize(5);
    Game()->sceneMgr->EnterHome();
    h.RunFrames(2);
    ASSERT_EQ(Home(), home) << "the pooled copy is shown again";
    EXPECT_EQ(MapSelected(), 0);
    EXPECT_EQ(MarksOn(), 1);
    EXPECT_TRUE(MarkOn(0));
    EXPECT_FLOAT_EQ(CameraSize(), UIHome::kCameraSize);

    // Every button still reacts once per tap.
    TapMap(4);
    EXPECT_EQ(MapSelected(), 4);
    TapButton(UIHome::kPlayButtonName);
    EXPECT_EQ(started, (std::vector<int>{3, 4}));
}

TEST_F(UIHomeTest, TheCreaturesButtonOpensTheListAndHomeComesBackOnMapOne) {
    MobListTemplate("UI/SampleScreen");
    TapMap(2);
    TapButton(UIHome::kMobFileButtonName);
    EXPECT_EQ(CountEvent(UIHome::kMobFileListEvent), 1);
    EXPECT_FALSE(home->gameObject()->activeInHierarchy()) << "home goes back to the pool";
    engine::Transform* popupCanvas = Game()->popupMgr->trCanvasPopupHome.Get();
    ASSERT_GT(popupCanvas->gameObject()->childCount(), 0);
    engine::GameObject* list = popupCanvas->gameObject()->children().back();  // on top of the popups
    EXPECT_EQ(list->name().rfind("SampleScreen", 0), 0u) << list->name();
    EXPECT_TRUE(list->activeInHierarchy());

    // Leaving the list shows home again, as the list does.
    ObjectPool::Despawn(list, false);
    ASSERT_NE(Game()->popupMgr->ShowUI(UIType::UIHome, CanvasType::CanvasMainHome), nullptr);
    h.RunFrames(2);
    ASSERT_EQ(Home(), home);
    EXPECT_EQ(MapSelected(), 0);
    EXPECT_EQ(MarksOn(), 1);
    EXPECT_TRUE(MarkOn(0));

    TapButton(UIHome::kMobFileButtonName);
    EXPECT_EQ(CountEvent(UIHome::kMobFileListEvent), 2) << "one event per tap";
}

TEST_F(UIHomeTest, WhenTheListCannotOpenHomeStaysAndSaysSo) {
    MobListTemplate("UI/NoSuchScreen");
    TapMap(1);
    TapButton(UIHome::kMobFileButtonName);
    EXPECT_EQ(CountEvent(UIHome::kMobFileListEvent), 1);
    EXPECT_TRUE(home->gameObject()->activeInHierarchy());
    EXPECT_EQ(MapSelected(), 1);
    EXPECT_EQ(Game()->popupMgr->dictPopupTexts.count(UIHome::kMobListUnavailable), 1u);
}

TEST_F(UIHomeTest, QuitEndsTheApplication) {
    EXPECT_FALSE(engine::Engine::Get().quitRequested());
    TapButton(UIHome::kQuitButtonName);
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

// A template whose map buttons differ in size: each becomes a square of the first button's
// smaller side, in the place the row gave it.
TEST_F(UIHomeTest, MapButtonsOfDifferentSizesBecomeSquaresOfTheFirstOnesSmallerSide) {
    auto prefab = engine::Resources::Load<engine::GameObject>("UI/UIHome");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* copy = engine::Instantiate(prefab.get(), Game()->popupMgr->trCanvasPopupHome->gameObject());
    ASSERT_NE(copy, nullptr);
    UIHome* other = copy->GetComponent<UIHome>();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->trContainMap.Get(), nullptr);
    const engine::Vec2 sizes[] = {{180, 120}, {90, 160}, {300, 300}, {40, 60}, {136, 136}};
    for (int i = 0; i < 5; ++i) engine::RectOf(MapButtonOf(other, i))->SetSizeDelta(sizes[i]);
    h.RunFrames(1);

    std::vector<float> centres;
    for (int i = 0; i < 5; ++i) {
        const engine::Vec2 size = engine::RectOf(MapButtonOf(other, i))->size();
        EXPECT_FLOAT_EQ(size.x, 120) << i;
        EXPECT_FLOAT_EQ(size.y, 120) << i;
        centres.push_back(CentreOf(MapButtonOf(other, i)).x);
    }
    EXPECT_TRUE(std::is_sorted(centres.begin(), centres.end()));
    EXPECT_EQ(std::set<float>(centres.begin(), centres.end()).size(), 5u) << "the row's places are kept";
    engine::Destroy(copy);
    h.RunFrames(1);
}

// The game started on a data folder it cannot write: it still comes up on the home screen,
// which tells the player once that progress can't be saved, and why; stderr says so at the
// start, naming the folder.
TEST(UIHomeDataFolder, AFolderThatCannotBeWrittenIsToldOnArrival) {
    namespace fs = std::filesystem;
    const std::string scratch = engine::test::MakeTempFolder("tw-home-data-");
    const std::string file = scratch + "/data";
    { std::ofstream(file) << "not a folder"; }
    struct Case {
        std::string folder;
        std::string problemStart;
    };
    std::vector<Case> cases{{file, "is a file, not a folder"}};
    if (const std::string refusing = engine::test::FolderThatRefusesFiles(scratch); !refusing.empty())
        cases.push_back({refusing, "cannot be written ("});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ::testing::internal::CaptureStderr();
        std::string err;
        {
            engine::test::Harness h(gameboot::Quick(c.folder));
            err = ::testing::internal::GetCapturedStderr();
            ASSERT_TRUE(h.booted());
            ASSERT_TRUE(gameboot::BootToHome(h));
            h.RunFrames(2);
            EXPECT_FALSE(engine::Files::DataFolderWritable());
            const std::string problem = engine::Files::DataFolderProblem();
            EXPECT_EQ(problem.rfind(c.problemStart, 0), 0u) << problem;
            const std::string toast = UIHome::kProgressNotSaved + problem;
            EXPECT_EQ(UIHome::ProgressWarning(), toast);
            auto& toasts = Game()->popupMgr->dictPopupTexts;
            ASSERT_EQ(toasts.count(toast), 1u);
            engine::GameObject* shown = toasts.at(toast).Get();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->activeInHierarchy());
            EXPECT_TRUE(shown->transform()->IsChildOf(Game()->popupMgr->trCanvasPopupHome.Get()));
            // The game plays on; the toast goes after its time.
            h.RunSeconds(PopupMgr::kToastSeconds + 0.5f);
            EXPECT_EQ(toasts.count(toast), 0u);
        }
        EXPECT_NE(err.find("Progress cannot be saved: the data folder \"" + c.folder), std::string::npos) << err;
        EXPECT_NE(err.find(c.problemStart), std::string::npos) << err;
    }
    engine::Files::ResetDataDir();
    std::error_code ec;
    fs::permissions(scratch + "/read-only", fs::perms::owner_all, fs::perm_options::replace, ec);
    fs::remove_all(scratch, ec);
}

// On a folder that takes files the home screen says nothing about saving.
TEST(UIHomeDataFolder, AWritableFolderGetsNoToast) {
    engine::test::Harness h(gameboot::Quick());
    ASSERT_TRUE(gameboot::BootToHome(h));
    h.RunFrames(2);
    EXPECT_TRUE(engine::Files::DataFolderWritable());
    EXPECT_EQ(UIHome::ProgressWarning(), "");
    for (auto& [text, toast] : Game()->popupMgr->dictPopupTexts)
        EXPECT_EQ(text.find("Progress"), std::string::npos) << text;
}

}  // namespace
