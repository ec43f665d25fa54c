/*
 * Runs the ad overlay and the file picker inside a booted engine, driving them with injected taps
 * and reading back what they show and call. Each test picks its moment to call Boot, because the
 * picker's files have to be on disk first and one ad test wants no popup canvas. A button as large
 * as the screen lies behind the service screens, so a tap that leaks through them shows up in
 * gameClicks. Requests are answered in later frames: the tests run frames until a callback or a
 * state arrives, then look at what is left on the canvases.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include "UiTestUtil.h"
#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/FilePicker.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/FilePickerScreen.h"

using namespace engine;
using namespace uitest;

namespace {

// Boots on a data folder of its own (the picker's files go there first), with a game-like
// canvas stack: a gameplay canvas with a button and, optionally, CanvasPopupGeneral on top.
class ServiceScreens : public ::testing::Test {
protected:
    // The folder exists from construction on, so WriteFile can fill it before Boot hands it to the
    // engine.
    ServiceScreens() : dataDir(test::MakeTempFolder("tw-ui-services-")) {}
    ~ServiceScreens() override {
        // The engine goes down first, so nothing of it still uses the folder when it is deleted. A
        // failed delete ends up in ec and is ignored; the overload without ec would throw out of a
        // destructor.
        harness.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Called by the test rather than from SetUp, since files may have to be written before it.
    // Everything that uses h() or the canvases needs it to have run.
    void Boot(bool withPopupCanvas = true) {
        test::HarnessOptions options;
        options.dataDir = dataDir;
        harness = std::make_unique<test::Harness>(options);
        ASSERT_TRUE(harness->booted());
        // The thread that runs the frames; callbacks are compared with it.
        mainThread = std::this_thread::get_id();
        Screen::SetResolution(550, 300);
        gameplay = MakeCanvas("CanvasGameplay", 2);
        // 1100 x 600 units is the whole reference size, so at 550 x 300 the button fills the
        // screen and a tap at any point of it counts unless something above takes it.
        Image* img = MakeImage("Play", gameplay->gameObject(), {0, 0}, {1100, 600});
        gameButton = img->gameObject()->AddComponent<Button>();
        gameButton->onClick.AddListener([this] { ++gameClicks; });
        // Order 4 against the gameplay canvas's 2 puts it in front.
        if (withPopupCanvas) popup = MakeCanvas("CanvasPopupGeneral", 4);
        h().RunFrames(1);
    }
    // Takes a path relative to the data folder and creates the folders on the way. The content is
    // a single letter, even for a .png: these tests look at names, not at images.
    void WriteFile(const std::string& relative) {
        auto path = std::filesystem::path(dataDir) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    test::Harness& h() { return *harness; }
    // Taps the centre of a named object of a screen.
    void TapOn(GameObject* screen, const char* name) {
        GameObject* g = screen ? screen->FindDescendant(name) : nullptr;
        ASSERT_TRUE(g) << name;
        // Device 3 keeps these taps apart from those on device 0 that probe the game behind. The
        // tap takes two frames, one down and one up, so what it triggers may already have happened
        // on return.
        Finger{h(), 3}.Tap(ScreenOf(g));
    }
    // A missing object or Text gives a marker string, so a comparison fails with a readable
    // message instead of a null dereference.
    std::string TextOf(GameObject* screen, const char* name) {
        GameObject* g = screen ? screen->FindDescendant(name) : nullptr;
        auto* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    std::string dataDir;
    std::unique_ptr<test::Harness> harness;
    std::thread::id mainThread;
    // Plain pointers to objects of the running engine; they mean nothing before Boot or after the
    // harness is reset.
    Canvas* gameplay = nullptr;
    Canvas* popup = nullptr;
    Button* gameButton = nullptr;
    int gameClicks = 0;
};

// What the ad callbacks said.
struct AdCalls {
    // One entry per event in order of arrival, the event's word and then the format's key, as in
    // "reward rewarded".
    std::vector<std::string> said;
    // Can only turn false: one callback on another thread is enough, and a later good one doesn't
    // hide it. It is also true when nothing was called, so it says something only together with
    // `said`.
    bool mainThread = true;
    std::vector<EventToken> tokens;
    void Listen(std::thread::id main) {
        // Each listener gets its own copy of this lambda, but the copies write to the same object
        // through `this`. An AdCalls must therefore stay where it is once Listen has run.
        auto note = [this, main](std::string s) {
            said.push_back(std::move(s));
            if (std::this_thread::get_id() != main) mainThread = false;
        };
        tokens.push_back(AdNetwork::reward().Add([note](AdFormat f) { note("reward " + AdFormatKey(f)); }));
        tokens.push_back(AdNetwork::hidden().Add([note](AdFormat f) { note("hidden " + AdFormatKey(f)); }));
        tokens.push_back(AdNetwork::displayed().Add([note](AdFormat f) { note("displayed " + AdFormatKey(f)); }));
    }
};

}  // namespace

TEST_F(ServiceScreens, ARewardedAdCountsDownOverTheGameAndGrantsTheReward) {
    Boot();
    AdCalls calls;
    calls.Listen(mainThread);
    AdNetwork::Load(AdFormat::Rewarded);
    // Loading takes some frames, and Show is asked only once the ad reports ready.
    ASSERT_TRUE(h().RunUntil([] { return AdNetwork::IsReady(AdFormat::Rewarded); }, 200));
    EXPECT_EQ(AdOverlayScreen::root(), nullptr);
    ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded, "unlock"));
    h().RunFrames(1);

    // Full screen, on the popup canvas, above everything there.
    GameObject* overlay = AdOverlayScreen::root();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parent(), popup->gameObject());
    // Siblings are drawn in order, so the last one lies on top.
    EXPECT_EQ(overlay->GetSiblingIndex(), popup->gameObject()->childCount() - 1);
    Vec2 corners[4];
    overlay->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards: (0, 0) and
    // (550, 300) here.
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[2].x, Screen::width(), 1e-3f);
    EXPECT_NEAR(corners[2].y, Screen::height(), 1e-3f);
    EXPECT_EQ(TextOf(overlay, "Seconds"), "5");
    EXPECT_EQ(TextOf(overlay, "Title"), "Rewarded video");
    EXPECT_EQ(calls.said, (std::vector<std::string>{"displayed rewarded"}));

    // It takes every pointer: the game behind gets nothing.
    Finger{h(), 0}.Tap({40, 40});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    // The count-down runs in real time, whatever the game's time scale.
    Time::SetTimeScale(0);
    h().RunSeconds(1.0f);
    EXPECT_EQ(TextOf(overlay, "Seconds"), "4");
    auto* ring = overlay->FindDescendant("Ring")->GetComponent<Image>();
    // One of five seconds is gone: 4 / 5 = 0.8. The slack of 0.02 is worth 0.1 s and leaves room
    // for the frames run since Show.
    EXPECT_NEAR(ring->fillAmount(), 0.8f, 0.02f);
    h().RunSeconds(3.0f);
    EXPECT_EQ(TextOf(overlay, "Seconds"), "1");
    EXPECT_TRUE(AdOverlayScreen::root());
    EXPECT_EQ(calls.said.size(), 1u) << "no reward before the end";

    // At the end: the reward, then hidden, and the overlay goes.
    ASSERT_TRUE(h().RunUntil([&] { return calls.said.size() >= 3; }, 100));
    EXPECT_EQ(calls.said, (std::vector<std::string>{"displayed rewarded", "reward rewarded", "hidden rewarded"}));
    EXPECT_TRUE(calls.mainThread);
    // The callbacks may come before the overlay's removal is complete; one more frame settles it.
    h().RunFrames(1);
    EXPECT_EQ(AdOverlayScreen::root(), nullptr);
    EXPECT_EQ(popup->gameObject()->childCount(), 0);
    // The scale is set through a static call and doesn't belong to this test alone, so it goes
    // back to normal.
    Time::SetTimeScale(1);
    Finger{h(), 0}.Tap({40, 40});
    EXPECT_EQ(gameClicks, 1) << "the game takes pointers again";
}

TEST_F(ServiceScreens, TheCloseButtonEndsAnAdWithoutAReward) {
    Boot(false);  // no CanvasPopupGeneral: the overlay brings a canvas of its own
    AdCalls calls;
    calls.Listen(mainThread);
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    // Without a delay the ads are ready within the short wait below, against the 200 allowed in
    // the test above.
    AdNetwork::SetLoadDelay(AdFormat::Interstitial, 0);
    AdNetwork::SetLoadDelay(AdFormat::Rewarded, 0);
    // Both formats run in the same boot, so the second pass also shows that the first left no
    // overlay or canvas in the way.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(AdFormatKey(f));
        // The listeners stay subscribed for both passes; only the record starts afresh.
        calls.said.clear();
        AdNetwork::Load(f);
        ASSERT_TRUE(h().RunUntil([f] { return AdNetwork::IsReady(f); }, 20));
        ASSERT_TRUE(AdNetwork::Show(f));
        h().RunFrames(1);
        GameObject* overlay = AdOverlayScreen::root();
        ASSERT_TRUE(overlay);
        Canvas* own = Canvas::Of(overlay);
        ASSERT_TRUE(own);
        EXPECT_NE(own, gameplay);
        EXPECT_EQ(Canvas::RootCanvasesInOrder().back(), own) << "drawn above the game";
        EXPECT_EQ(TextOf(overlay, "Title"), f == AdFormat::Rewarded ? "Rewarded video" : "Advertisement");
        // Well short of the rewarded ad's five seconds, so it is the tap that ends it and not the
        // count-down.
        h().RunSeconds(2);
        TapOn(overlay, "Close");
        ASSERT_TRUE(h().RunUntil([&] { return AdOverlayScreen::root() == nullptr; }, 5));
        h().RunFrames(1);
        // The rewarded format was closed early, so no "reward" entry may stand between the two.
        EXPECT_EQ(calls.said, (std::vector<std::string>{"displayed " + AdFormatKey(f), "hidden " + AdFormatKey(f)}));
        EXPECT_EQ(Canvas::RootCanvasesInOrder().back(), gameplay) << "the own canvas is gone";
        // The button behind fills the screen, so a tap on Close that got through would have
        // counted.
        EXPECT_EQ(gameClicks, 0);
    }
    EXPECT_TRUE(calls.mainThread);
}

TEST_F(ServiceScreens, TheFilePickerListsTheFolderAndReturnsTheChosenPath) {
    // Written before Boot and out of order. "Map1.PNG" has to pass the lower-case "png" filter,
    // "notes.txt" has to fail it. The request names no folder, so these show up only if the
    // default one is Import in the data folder.
    for (const char* name : {"map2.png", "Map1.PNG", "notes.txt", "photo.jpg"}) WriteFile(std::string("Import/") + name);
    Boot();
    int calls = 0;
    std::string got = "<none>";
    bool onMain = true;
    FilePicker::Request({"png", "jpg"}, [&](const std::string& path) {
        ++calls;
        got = path;
        onMain = onMain && OnMainThread();
    });
    h().RunFrames(1);
    GameObject* screen = FilePickerScreen::root();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->parent(), popup->gameObject());
    EXPECT_EQ(FilePickerScreen::ListedFiles(), (std::vector<std::string>{"Map1.PNG", "map2.png", "photo.jpg"}));
    EXPECT_EQ(TextOf(screen, "Folder"), FilePicker::DefaultFolder());
    // One row per file, laid out top to bottom, with its name.
    GameObject* row1 = screen->FindDescendant("Row Map1.PNG");
    GameObject* row2 = screen->FindDescendant("Row map2.png");
    ASSERT_TRUE(row1 && row2);
    EXPECT_EQ(TextOf(row1, "Name"), "Map1.PNG");
    EXPECT_GT(ScreenOf(row1).y, ScreenOf(row2).y);
    EXPECT_EQ(screen->FindDescendant("Row notes.txt"), nullptr);
    // The notice stays in the tree while hidden, so it is found either way and its active flag is
    // what counts.
    EXPECT_FALSE(screen->FindDescendant("Empty")->activeSelf());

    // Open does nothing until a row is picked.
    auto* open = screen->FindDescendant("Open")->GetComponent<Button>();
    EXPECT_FALSE(open->interactable());
    TapOn(screen, "Open");
    h().RunFrames(1);
    EXPECT_EQ(calls, 0);
    // A tap on a row only selects it; the path is returned by Open.
    TapOn(screen, "Row map2.png");
    EXPECT_EQ(FilePickerScreen::Selected(), "map2.png");
    EXPECT_TRUE(open->interactable());
    TapOn(screen, "Open");
    ASSERT_TRUE(h().RunUntil([&] { return calls > 0; }, 5));
    EXPECT_EQ(calls, 1);
    // Compared as paths, part by part, so a different spelling of the separators makes no
    // difference.
    EXPECT_EQ(std::filesystem::path(got), std::filesystem::path(FilePicker::DefaultFolder()) / "map2.png");
    EXPECT_TRUE(onMain);
    h().RunFrames(1);
    EXPECT_EQ(FilePickerScreen::root(), nullptr);
    EXPECT_EQ(gameClicks, 0) << "the taps never reached the game";
}

TEST_F(ServiceScreens, CancellingThePickerReturnsNothing) {
    // Neither file is a .json, so the list starts out empty although the folder isn't.
    WriteFile("Mods/a.mob");
    WriteFile("Mods/b.txt");
    Boot();
    int calls = 0;
    // A value no answer can have: it tells "never called" from "called with an empty path", which
    // is what a cancel gives.
    std::string got = "<none>";
    // The last argument names the folder to list, in place of the default one.
    FilePicker::Request({"json"}, [&](const std::string& path) {
        ++calls;
        got = path;
    }, (std::filesystem::path(dataDir) / "Mods").string());
    h().RunFrames(1);
    GameObject* screen = FilePickerScreen::root();
    ASSERT_TRUE(screen);
    // Nothing matches: the list says so.
    EXPECT_TRUE(FilePickerScreen::ListedFiles().empty());
    EXPECT_TRUE(screen->FindDescendant("Empty")->activeSelf());
    // The text is built from the extensions asked for.
    EXPECT_EQ(TextOf(screen, "Empty"), "No .json files in this folder yet");

    // A file arriving while it is open shows after a refresh.
    WriteFile("Mods/c.json");
    FilePicker::Refresh();
    h().RunFrames(1);
    EXPECT_EQ(FilePickerScreen::ListedFiles(), (std::vector<std::string>{"c.json"}));
    EXPECT_FALSE(screen->FindDescendant("Empty")->activeSelf());

    TapOn(screen, "Cancel");
    ASSERT_TRUE(h().RunUntil([&] { return calls > 0; }, 5));
    EXPECT_EQ(got, "");
    // Two frames more, to catch a second callback after the first.
    h().RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FilePickerScreen::root(), nullptr);
}
