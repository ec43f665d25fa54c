/*
 * Checks that remote values pass through two stages before the game sees them. Fetch reads a file
 * in the data folder and answers on the next frame, but its values only wait until Activate puts
 * them in use over the defaults. A failed or refused fetch leaves both the values in use and an
 * earlier waiting fetch as they were. Defaults, values and a pending callback belong to one run,
 * so tests set the defaults again after each Boot.
 */
#include <gtest/gtest.h>
#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "engine/serial/JsonValue.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

class RemoteConfigTest : public ServicesTest {
protected:
    // One default for each of the four getter types. The tests rely on these exact values to tell
    // a default from a fetched value.
    void SetGameDefaults() {
        RemoteConfig::SetDefault("adsEnabled", true);
        RemoteConfig::SetDefault("interstitialEvery", 3);
        RemoteConfig::SetDefault("gravity", 9.5f);
        RemoteConfig::SetDefault("greeting", "hello");
    }
    // Fetches and returns the callback's answer, checking it came on a later frame.
    bool FetchAndWait() {
        // The callback writes to these locals by reference, so it has to run before this function
        // returns; the frames below see to that.
        int calls = 0;
        bool result = false;
        long fetchFrame = Time::frameCount();
        long answerFrame = -1;
        RemoteConfig::Fetch([&](bool ok) {
            ++calls;
            result = ok;
            answerFrame = Time::frameCount();
            EXPECT_TRUE(OnMainThread());
        });
        EXPECT_EQ(calls, 0) << "Fetch never answers inside the call";
        // The answer is due after one frame; the two extra frames would expose a callback that is
        // called twice.
        h().RunFrames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answerFrame, fetchFrame + 1);
        return result;
    }
};

TEST_F(RemoteConfigTest, DefaultsAnswerUntilAFetchedFileIsActivated) {
    Boot();
    SetGameDefaults();
    EXPECT_TRUE(RemoteConfig::GetBool("adsEnabled"));
    EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 3);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("gravity"), 9.5f);
    EXPECT_EQ(RemoteConfig::GetString("greeting"), "hello");
    // The fallback argument is used only because the key has neither a default nor a fetched
    // value.
    EXPECT_EQ(RemoteConfig::GetInt("missing", 42), 42);
    EXPECT_FALSE(RemoteConfig::HasKey("missing"));

    // Written after Boot and found by Fetch, so the file is read at the fetch and not at startup.
    services_test::WriteFile(RemoteConfig::FilePath(),
                             R"({"interstitialEvery": 5, "greeting": "from server", "Android_config": {"hide": [1, 2]}})");
    EXPECT_EQ(RemoteConfig::FilePath(), DataPath("remote_config.json"));
    ASSERT_TRUE(FetchAndWait());
    EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 3) << "fetched values wait for Activate";
    EXPECT_TRUE(RemoteConfig::Activate());
    EXPECT_FALSE(RemoteConfig::Activate()) << "nothing new the second time";
    EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 5);
    EXPECT_EQ(RemoteConfig::GetString("greeting"), "from server");
    EXPECT_TRUE(RemoteConfig::GetBool("adsEnabled")) << "keys the file lacks keep their defaults";
    // An object is handed out as compact JSON text, without the spaces the file had.
    EXPECT_EQ(RemoteConfig::GetString("Android_config"), R"({"hide":[1,2]})");
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheValuesInUse) {
    struct Case {
        const char* name;
        const char* fileText;  // nullptr = no file
        // A missing file is an ordinary state and stays quiet, while a file that is present but
        // unusable must log a warning.
        bool warns;
    };
    const Case cases[] = {
        {"no file", nullptr, false},
        {"corrupt file", R"({"interstitialEvery": 5,)", true},
        {"not an object", R"([1, 2, 3])", true},
        {"empty file", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        SetGameDefaults();
        // Puts 7 in use first, so that a failed fetch has something to lose: falling back to the
        // default would show as 3.
        services_test::WriteFile(RemoteConfig::FilePath(), R"({"interstitialEvery": 7})");
        ASSERT_TRUE(FetchAndWait());
        RemoteConfig::Activate();
        std::filesystem::remove(RemoteConfig::FilePath());
        // A null text leaves the file missing, whereas an empty text creates an empty file, which
        // is a different case.
        if (c.fileText) services_test::WriteFile(RemoteConfig::FilePath(), c.fileText);

        LogCapture log;
        EXPECT_FALSE(FetchAndWait());
        // False because the failed fetch left nothing waiting.
        EXPECT_FALSE(RemoteConfig::Activate());
        EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 7) << "the activated values stay";
        EXPECT_EQ(RemoteConfig::GetString("greeting"), "hello");
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns);
        if (c.fileText) {
            EXPECT_EQ(services_test::ReadFile(RemoteConfig::FilePath()), c.fileText) << "the bad file is left alone";
        }
        // Boot builds the new harness before the pointer lets go of the old one, so without this
        // two engines would exist at once.
        harness.reset();
    }
}

TEST_F(RemoteConfigTest, FetchedTextIsTakenAsTheFileWouldBe) {
    Boot();
    SetGameDefaults();
    // The second argument only names the source in log messages; no such file is opened.
    ASSERT_TRUE(RemoteConfig::ReadFetched(R"({"interstitialEvery": 5})", "served.json"));
    EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 3) << "fetched values wait for Activate";
    LogCapture log;
    EXPECT_FALSE(RemoteConfig::ReadFetched("[5]", "served.json"));
    EXPECT_TRUE(log.Contains("\"served.json\" should hold an object"));
    // Still true: the refused array did not displace the 5 that was waiting.
    EXPECT_TRUE(RemoteConfig::Activate()) << "a refused text keeps the last fetch";
    EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 5);
    EXPECT_EQ(RemoteConfig::GetString("greeting"), "hello");
}

TEST_F(RemoteConfigTest, OfflineFetchFailsUntilTheNetworkComesBack) {
    Boot(R"({"networkReachable": false})");
    SetGameDefaults();
    services_test::WriteFile(RemoteConfig::FilePath(), R"({"interstitialEvery": 9})");
    // The file is valid, so only the missing network can make this fetch fail.
    EXPECT_FALSE(FetchAndWait());
    PlatformServices::SetNetworkReachable(true);
    EXPECT_TRUE(FetchAndWait());
    RemoteConfig::Activate();
    EXPECT_EQ(RemoteConfig::GetInt("interstitialEvery"), 9);
}

TEST_F(RemoteConfigTest, TypedGettersConvertTextAndFallBackOnOtherTypes) {
    Boot();
    auto doc = JsonValue::Parse(R"({
        "b": true, "bText": "False", "n": 12, "nFloat": 2.5, "nText": " 7 ", "big": 1e12,
        "s": "abc", "obj": {"a": 1}, "nul": null})");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(RemoteConfig::SetDefaults(*doc));
    // Anything but an object is refused, and the defaults set just before stay, as the getters
    // below show.
    EXPECT_FALSE(RemoteConfig::SetDefaults(JsonValue::MakeInt(3)));

    EXPECT_TRUE(RemoteConfig::GetBool("b"));
    // The fallback is true, so a false result proves that the text was converted, whatever its
    // case.
    EXPECT_FALSE(RemoteConfig::GetBool("bText", true));
    EXPECT_TRUE(RemoteConfig::GetBool("n", true)) << "a number is not a bool";
    EXPECT_TRUE(RemoteConfig::GetBool("s", true));

    EXPECT_EQ(RemoteConfig::GetInt("n"), 12);
    // Spaces around the number are ignored.
    EXPECT_EQ(RemoteConfig::GetInt("nText"), 7);
    EXPECT_EQ(RemoteConfig::GetInt("nFloat", -1), -1) << "2.5 is not an int";
    // 1e12 is a whole number but exceeds the int limit of 2147483647, so the fallback is returned
    // rather than a wrapped value.
    EXPECT_EQ(RemoteConfig::GetInt("big", -1), -1) << "out of range";
    EXPECT_EQ(RemoteConfig::GetInt("b", -1), -1);

    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("nFloat"), 2.5f);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("n"), 12.0f);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("s", -1.0f), -1.0f);

    EXPECT_EQ(RemoteConfig::GetString("n"), "12");
    EXPECT_EQ(RemoteConfig::GetString("b"), "true");
    EXPECT_EQ(RemoteConfig::GetString("obj"), R"({"a":1})");
    // A null counts as no value at all.
    EXPECT_EQ(RemoteConfig::GetString("nul", "dflt"), "dflt");
}

TEST_F(RemoteConfigTest, ARestartForgetsTheOldRunAndItsPendingFetch) {
    Boot();
    SetGameDefaults();
    bool called = false;
    RemoteConfig::Fetch([&](bool) { called = true; });
    ASSERT_TRUE(h().Restart());
    // Three frames are more than the one a fetch needs, so the callback was dropped and is not
    // merely late.
    h().RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(RemoteConfig::HasKey("greeting"));
}

}  // namespace
