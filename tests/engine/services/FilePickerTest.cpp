/*
 * Checks the file picker from listing a folder to delivering the chosen path. A request opens at
 * once and takes a list of matching files; it ends by Choose, by Cancel or by being replaced, and
 * its callback then runs on a later frame with a full path or an empty one. The fixture fills an
 * Import folder before booting, and Recorder notes how often, when and with what path a callback
 * ran.
 */
#include <gtest/gtest.h>
#include "ServicesFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

class FilePickerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The names cover the edges of extension matching: upper case, a file called just "png",
        // and one where .png is not the last extension. The folder sub.png must never be listed,
        // although its name fits.
        for (const char* name : {"b.PNG", "a.png", "c.txt", "d.json", "e.png.bak", "png", "f.jpeg"})
            services_test::WriteFile(DataPath(std::string("Import/") + name), "x");
        std::filesystem::create_directories(DataPath("Import/sub.png"));
        Boot();
    }
    // Opens a request and returns what its callback got ("<none>" when it was not called).
    struct Answer {
        // The starting values cannot come from a real answer, so an empty path that was delivered
        // differs from a callback that never ran.
        int calls = 0;
        std::string path = "<none>";
        long frame = -1;
    };
    FilePicker::Callback Recorder(Answer& a) {
        // The answer is captured by reference, so it must still exist whenever the picker runs the
        // callback.
        return [&a, this](const std::string& path) {
            ++a.calls;
            a.path = path;
            a.frame = Time::frameCount();
            EXPECT_TRUE(OnMainThread());
        };
    }
};

TEST_F(FilePickerTest, ListsMatchingFilesSortedByName) {
    std::string folder = FilePicker::DefaultFolder();
    EXPECT_EQ(folder, DataPath("Import/"));
    struct Case {
        std::vector<std::string> extensions;
        std::vector<std::string> expected;
    };
    // Extensions match without regard to case or a leading dot, and an empty list of extensions
    // means every file. No match gives an empty list, as does a folder that does not exist.
    const std::vector<Case> cases = {
        {{"png"}, {"a.png", "b.PNG"}},
        {{".PNG", "json"}, {"a.png", "b.PNG", "d.json"}},
        {{"jpeg", "jpg"}, {"f.jpeg"}},
        {{}, {"a.png", "b.PNG", "c.txt", "d.json", "e.png.bak", "f.jpeg", "png"}},
        {{"mob"}, {}},
    };
    for (const Case& c : cases) {
        auto got = FilePicker::ListFiles(folder, c.extensions);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_TRUE(FilePicker::ListFiles(DataPath("Nowhere"), {"png"}).empty());
}

TEST_F(FilePickerTest, ChoosingGivesTheFullPathOnALaterFrame) {
    EXPECT_TRUE(FilePicker::HasPermission());
    int openedCalls = 0, closedCalls = 0;
    std::vector<std::string> shownFiles;
    auto t1 = FilePicker::opened().Add([&](const FilePickRequest& r) {
        ++openedCalls;
        shownFiles = r.files;
    });
    auto t2 = FilePicker::closed().Add([&] { ++closedCalls; });

    Answer a;
    FilePicker::Request({"png"}, Recorder(a));
    EXPECT_TRUE(FilePicker::IsOpen());
    EXPECT_EQ(FilePicker::Current().files, (std::vector<std::string>{"a.png", "b.PNG"}));
    // State and event differ in timing: IsOpen and Current are right inside the call, while opened
    // is sent on the next frame.
    EXPECT_EQ(openedCalls, 0);
    h().RunFrames(1);
    EXPECT_EQ(openedCalls, 1);
    EXPECT_EQ(shownFiles, (std::vector<std::string>{"a.png", "b.PNG"}));

    // Choose accepts only names on the current list. c.txt exists but is not a png, and a path
    // with ".." is no listed name; neither refusal closes the request.
    EXPECT_FALSE(FilePicker::Choose("c.txt")) << "not offered by this request";
    EXPECT_FALSE(FilePicker::Choose("../a.png"));
    EXPECT_TRUE(FilePicker::IsOpen());
    long chooseFrame = Time::frameCount();
    EXPECT_TRUE(FilePicker::Choose("b.PNG"));
    EXPECT_FALSE(FilePicker::IsOpen());
    EXPECT_EQ(a.calls, 0);
    h().RunFrames(2);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.path, DataPath("Import/b.PNG"));
    // Two frames are run, yet the callback must have come on the first of them; the second shows
    // it is not called again.
    EXPECT_EQ(a.frame, chooseFrame + 1);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_FALSE(FilePicker::Choose("a.png")) << "the request is over";
    FilePicker::opened().Remove(t1);
    FilePicker::closed().Remove(t2);
}

TEST_F(FilePickerTest, CancelAndReplacedRequestsGetAnEmptyPath) {
    Answer first, second;
    FilePicker::Request({"png"}, Recorder(first));
    FilePicker::Request({"json"}, Recorder(second));  // replaces the first
    EXPECT_EQ(FilePicker::Current().files, std::vector<std::string>{"d.json"});
    h().RunFrames(1);
    // Replacing a request answers the old one as if it were cancelled, so every caller hears back
    // once. The new request stays open and unanswered.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.path, "");
    EXPECT_EQ(second.calls, 0);

    FilePicker::Cancel();
    EXPECT_EQ(second.calls, 0);
    h().RunFrames(1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.path, "");
    FilePicker::Cancel();  // nothing open: nothing happens
    h().RunFrames(1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(FilePickerTest, AFileThatVanishedIsRefusedAndTheListRefreshed) {
    Answer a;
    FilePicker::Request({"png"}, Recorder(a));
    // The list was taken while the file existed, so Choose has to look at the disk again. The
    // refusal drops a.png from the list and leaves the request open for another choice.
    std::filesystem::remove(DataPath("Import/a.png"));
    EXPECT_FALSE(FilePicker::Choose("a.png"));
    EXPECT_EQ(FilePicker::Current().files, std::vector<std::string>{"b.PNG"});
    EXPECT_TRUE(FilePicker::IsOpen());
}

TEST_F(FilePickerTest, TheDefaultFolderIsCreatedAndPermissionIsGrantedLater) {
    std::filesystem::remove_all(DataPath("Import"));
    Answer a;
    // The folder is gone at this point; the request makes it again and opens with an empty list
    // instead of failing.
    FilePicker::Request({"png"}, Recorder(a));
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("Import")));
    EXPECT_TRUE(FilePicker::Current().files.empty());

    // An int instead of a bool leaves room for a third state: -1 means no answer yet, 0 refused, 1
    // granted.
    int granted = -1;
    FilePicker::RequestPermission([&](bool ok) { granted = ok; });
    EXPECT_EQ(granted, -1);
    h().RunFrames(1);
    EXPECT_EQ(granted, 1);
}

}  // namespace
