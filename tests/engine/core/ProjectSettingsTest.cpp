/*
 * Checks how the layer and tag, physics and audio settings files become one settings object, and
 * what the engine does with it. Some tests call `Load` or `Parse` directly and inspect the result,
 * others boot the engine and ask its static lookups, physics and mixer. The booted engine and the
 * current settings are shared by the whole process, so a test that needs particular settings
 * installs them or boots first. The damaged-file tests work on a temporary copy of the resource
 * folder, put the shipped texts back before each test, and shut the engine down afterwards.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Layers.h"
#include "engine/core/ProjectSettings.h"
#include "engine/io/Files.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The game's layers, tags and physics as they have always been.
const std::vector<std::string> kGameLayers = {
    "Default", "UI",      "NoTriggerAll", "TriggerGround", "Ground",   "Human",      "Human1",  "Human2",
    "Human3",  "Human4",  "Human5",       "Human6",        "Human7",   "Human8",     "Human9",  "Human10",
    "Human11", "Human12", "Human13",      "Weapon",        "InsideBody", "TeamRed",  "TeamGreen", "TeamYellow",
    "Clothes", "Water",   "BodyPart",     "Object",        "Effect"};
// Compared as a whole vector with the loaded tags, so the order counts as well as the names.
const std::vector<std::string> kGameTags = {"Untagged", "BodyPart", "Blade", "Ground",     "Saw",
                                            "Bloom",    "Water",    "Acid",  "Lava",       "Chair",
                                            "Sheep",    "Gate",     "MainCamera", "EditorOnly", "Player",
                                            "Needle"};

// Tells whether a layer must ignore itself. Plain "Human" is not matched, because the numbering
// starts at 1; two objects on "Human" do collide.
bool IsRagdollLayer(const std::string& name) {
    for (int i = 1; i <= 13; ++i)
        if (name == "Human" + std::to_string(i)) return true;
    // The side layers of humans and their weapons ignore themselves too.
    return name == "TeamRed" || name == "TeamGreen" || name == "TeamYellow";
}

// The sides: a side's humans and the weapons they hold share one layer and pass through each other.
bool IsSideLayer(const std::string& name) { return name == "TeamRed" || name == "TeamGreen" || name == "TeamYellow"; }

// Reads a settings file from the game's real resource folder. gtest's ASSERT macros need a
// function returning void, so a failed read is recorded with EXPECT and the caller carries on with
// whatever text there is.
std::string Shipped(const char* resourcePath) {
    std::string text;
    EXPECT_TRUE(Files::ReadText(Files::Join(TW_RESOURCE_DIR, resourcePath), text)) << resourcePath;
    return text;
}

// The slots come out as 0 Default, 1 free, 2 Water, 3 Weapon and 4 Clothes. The empty string holds
// slot 1 open, so the names after it keep their numbers.
const char* kSmallLayers = R"({"layers": ["Default", "", "Water", "Weapon", "Clothes"], "tags": ["Untagged"]})";
const char* kSmallAudio = R"({"mixer": "Audio/Main"})";

}  // namespace

TEST(ProjectSettingsTest, ShippedFilesGiveTheGameItsLayersTagsMatrixGravityAndMixer) {
    ProjectSettingsResult r = ProjectSettings::Load(TW_RESOURCE_DIR);
    ASSERT_TRUE(r) << r.error;
    const ProjectSettings& s = *r.settings;
    // The list has 29 names, so slots 0 to 28 must match it and slots 29 to 31 must be empty.
    // Inserting a name in the middle would shift every layer after it and fail here.
    for (int i = 0; i < Layers::kCount; ++i)
        EXPECT_EQ(s.layers[i], i < static_cast<int>(kGameLayers.size()) ? kGameLayers[i] : "") << "layer " << i;
    EXPECT_EQ(s.tags, kGameTags);
    for (int a = 0; a < Layers::kCount; ++a)
        for (int b = 0; b < Layers::kCount; ++b) {
            // A ragdoll's own limbs pass through each other, so do the members of one side, and a
            // thing being dragged in (NoTriggerAll) meets nothing; everything else collides.
            // (Free slots have no name to list, so they keep the default.)
            bool dragged = (s.layers[a] == "NoTriggerAll" && !s.layers[b].empty()) ||
                           (s.layers[b] == "NoTriggerAll" && !s.layers[a].empty());
            // Human3 with Human3 (8, 8) is false, Human3 with Human4 (8, 9) is true. NoTriggerAll
            // (2) is false against any named layer, itself included, but true against free slot
            // 30.
            bool expected = !(a == b && (IsRagdollLayer(s.layers[a]) || IsSideLayer(s.layers[a]))) && !dragged;
            // The loops visit both (a, b) and (b, a), so a matrix that was switched off in one
            // direction only would fail as well.
            EXPECT_EQ(s.Collide(a, b), expected) << s.layers[a] << " / " << s.layers[b] << " (" << a << ", " << b << ")";
        }
    EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
    EXPECT_EQ(s.mixer, "Audio/MainMixed");
}

TEST(ProjectSettingsTest, TheBootedEngineRunsOnTheShippedSettings) {
    test::Harness h;
    ASSERT_TRUE(h.booted());
    for (int i = 0; i < static_cast<int>(kGameLayers.size()); ++i) {
        // A layer's number is its position in the list, and the lookup must agree in both
        // directions.
        EXPECT_EQ(Layers::NameToLayer(kGameLayers[i]), i);
        EXPECT_EQ(Layers::LayerToName(i), kGameLayers[i]);
    }
    for (const std::string& tag : kGameTags) EXPECT_TRUE(Tags::IsKnown(tag)) << tag;
    int human3 = Layers::NameToLayer("Human3"), human4 = Layers::NameToLayer("Human4");
    // Numbered layers ignore themselves but not each other, so limbs of one ragdoll pass through
    // while two ragdolls on different layers still meet. Plain "Human" below shows that the rule
    // does not reach the unnumbered layer.
    EXPECT_FALSE(Physics2D::GetLayerCollision(human3, human3));
    EXPECT_TRUE(Physics2D::GetLayerCollision(human3, human4));
    EXPECT_TRUE(Physics2D::GetLayerCollision(Layers::NameToLayer("Human"), Layers::NameToLayer("Human")));
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    // The setting holds a resource path, while the mixer's name is just its last part.
    EXPECT_EQ(Audio::mixer().name(), "MainMixed");
    // Compares addresses: loading the path again must give the very mixer the audio system uses,
    // or changes made through one would not reach the other.
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/MainMixed").get(), &Audio::mixer());

    // In the world: a box on Human3 falls through a floor on Human3 and lands on one on Human4.
    auto drop = [&](float x, int floorLayer) {
        // The floor is centred at y 0 and 0.5 high, so its top is at 0.25. The box starts at y 1
        // with a half height of 0.25, which leaves a gap of 0.5 to fall through. At rest its
        // centre is at 0.25 + 0.25 = 0.5, the height expected below.
        GameObject* floor = CreateObject("floor");
        floor->SetLayer(floorLayer);
        floor->transform()->SetPosition(Vec2{x, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({2, 0.5f});
        GameObject* box = CreateObject("box");
        box->SetLayer(human3);
        box->transform()->SetPosition(Vec2{x, 1});
        // Only the box gets a rigidbody; the floor is a bare collider and stays where it is put.
        box->AddComponent<Rigidbody2D>();
        box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return box;
    };
    // The two pairs stand 10 apart, far more than the floor's width of 2, so neither box can touch
    // the other's floor.
    GameObject* through = drop(0, human3);
    GameObject* landed = drop(10, human4);
    // Free fall over the 0.5 gap takes about 0.32 s, so the second box has time to settle. The
    // first would drop about 11 units in 1.5 s, well past the limit of -1.
    h.RunSeconds(1.5f);
    EXPECT_LT(through->transform()->position().y, -1);
    EXPECT_NEAR(landed->transform()->position().y, 0.5f, 0.05f);
}

TEST(ProjectSettingsTest, WithoutAProjectTheEngineKnowsOnlyItsOwnNames) {
    ProjectSettings n = ProjectSettings::Neutral();
    EXPECT_EQ(n.layers[0], "Default");
    for (int i = 1; i < Layers::kCount; ++i) EXPECT_EQ(n.layers[i], "") << i;
    EXPECT_EQ(n.tags, (std::vector<std::string>{"Untagged"}));
    // Each row is a 32-bit mask with one bit per other layer; all bits set means the layer
    // collides with everything.
    for (int a = 0; a < Layers::kCount; ++a) EXPECT_EQ(n.collisions[a], 0xFFFFFFFFu) << a;
    EXPECT_EQ(n.mixer, "");

    // Layer and tag lookups answer from the installed settings, so no engine boot is needed here.
    // It also replaces whatever an earlier test left installed.
    ProjectSettings::SetCurrent(n);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    {
        LogCapture log;
        // An unknown layer name gives -1, which no real slot can have.
        EXPECT_EQ(Layers::NameToLayer("Human"), -1);
        EXPECT_FALSE(Tags::IsKnown("Blade"));
    }
    EXPECT_TRUE(Tags::IsKnown("Untagged"));
    EXPECT_EQ(ProjectSettings::Current(), n);
}

TEST(ProjectSettingsTest, FreeSlotsKeepTheirPlaceAndTheMatrixListsOnlyWhatItNames) {
    // `Parse` takes the three texts in the order layers, physics, audio and touches no files.
    ProjectSettingsResult r = ProjectSettings::Parse(
        kSmallLayers, R"({"gravity": {"x": 1.5, "y": -3}, "ignoreCollisions": {"Weapon": ["Water", "Clothes"]}})",
        kSmallAudio);
    ASSERT_TRUE(r) << r.error;
    const ProjectSettings& s = *r.settings;
    EXPECT_EQ(s.layers[1], "");
    EXPECT_EQ(s.layers[2], "Water");
    EXPECT_EQ(s.layers[4], "Clothes");
    EXPECT_EQ(s.layers[5], "");
    // Listed under Weapon only, off both ways.
    EXPECT_FALSE(s.Collide(3, 2));
    // The physics text names Water under Weapon, never Weapon under Water, yet the pair must be
    // off from either side.
    EXPECT_FALSE(s.Collide(2, 3));
    EXPECT_FALSE(s.Collide(4, 3));
    // Being a key in the ignore list does not make a layer ignore itself; Weapon would have to
    // list its own name for that.
    EXPECT_TRUE(s.Collide(3, 3));
    EXPECT_TRUE(s.Collide(2, 4));
    // Slot 31 has no name here and still has a place in the matrix, colliding by default.
    EXPECT_TRUE(s.Collide(0, 31));
    for (int a = 0; a < Layers::kCount; ++a)
        for (int b = 0; b < Layers::kCount; ++b) EXPECT_EQ(s.Collide(a, b), s.Collide(b, a));
    EXPECT_EQ(s.gravity, (Vec2{1.5f, -3}));
    EXPECT_EQ(s.mixer, "Audio/Main");
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged"}));
}

TEST(ProjectSettingsTest, MalformedSettingsAreRefusedWithTheFileAndTheReason) {
    // These values index `files` further down, so both must keep the same order.
    enum Which { LayersFile, PhysicsFile, AudioFile };
    struct Case {
        Which which;
        std::string text;
        const char* reason;
    };
    // Builds the names L0 to L32, 33 in all and one more than the limit. The comma is put before
    // every name but the first, which keeps the text valid JSON, so the count is what gets
    // refused.
    std::string tooMany = R"({"tags": [], "layers": [)";
    for (int i = 0; i < 33; ++i) tooMany += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
    tooMany += "]}";
    // Each row damages one file and gives a fragment the error must contain. Some texts are valid
    // JSON that would lose data silently if accepted, such as a member given twice. The value
    // -1e400 is valid JSON too, but too large for a double, so it must be caught as not finite.
    const Case cases[] = {
        {LayersFile, "", "not valid JSON"},
        {LayersFile, "{\"layers\": [\"Default\"", "not valid JSON"},
        {LayersFile, "[]", "should hold an object, found an array"},
        {LayersFile, R"({"layers": ["Default"]})", "\"tags\" is missing"},
        {LayersFile, R"({"layers": ["Default"], "tags": [], "tag": []})", "unknown member \"tag\""},
        {LayersFile, R"({"layers": ["Default"], "tags": [], "tags": []})", "\"tags\" is given twice"},
        {LayersFile, R"({"layers": "Default", "tags": []})", "\"layers\" should be a list of names, found a string"},
        {LayersFile, R"({"layers": ["Default", 7], "tags": []})", "\"layers\" entry 1 should be a name, found a number"},
        {LayersFile, R"({"layers": ["Default", "Ground", "Ground"], "tags": []})", "\"Ground\": the name is given to two layers"},
        {LayersFile, tooMany, "lists 33 layers; there are at most 32"},
        {LayersFile, R"({"layers": ["Default"], "tags": ["Untagged", ""]})", "a tag needs a name"},
        {LayersFile, R"({"layers": ["Default"], "tags": ["Saw", "Saw"]})", "the tag is listed twice"},
        {LayersFile, R"({"layers": ["Default"], "tags": [null]})", "\"tags\" entry 0 should be a name, found null"},
        {PhysicsFile, "{\"gravity\": {\"x\": 0, \"y\": -9.81}, \"ignoreCollisions\": {}", "not valid JSON"},
        {PhysicsFile, R"({"ignoreCollisions": {}})", "\"gravity\" is missing"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}})", "\"ignoreCollisions\" is missing"},
        {PhysicsFile, R"({"gravity": [0, -9.81], "ignoreCollisions": {}})", "\"gravity\" should be an object"},
        {PhysicsFile, R"({"gravity": {"x": 0}, "ignoreCollisions": {}})", "\"gravity\": member \"y\" is missing"},
        {PhysicsFile, R"({"gravity": {"x": "0", "y": -9.81}, "ignoreCollisions": {}})", "\"x\" should be a finite number, found a string"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -1e400}, "ignoreCollisions": {}})", "\"y\" should be a finite number, found -1e400"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": [["Human1", "Human1"]]})",
         "\"ignoreCollisions\" should be an object"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": {"Human99": ["Human1"]}})",
         "\"ignoreCollisions\" \"Human99\": no layer has that name"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": {"Human1": ["Humam1"]}})",
         "\"ignoreCollisions.Human1\" entry 0 \"Humam1\": no layer has that name"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": {"Human1": [""]}})",
         "no layer has that name"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": {"Human1": "Human1"}})",
         "\"ignoreCollisions.Human1\" should be a list of names, found a string"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": {"Human1": [], "Human1": []}})",
         "\"Human1\" is given twice"},
        {PhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreLayerCollisions": {}})", "unknown member"},
        {AudioFile, "{}", "\"mixer\" is missing"},
        {AudioFile, R"({"mixer": 3})", "\"mixer\" should be the resource path of the main mixer, found a number"},
        {AudioFile, R"({"mixer": ""})", "\"mixer\" should be the resource path"},
        {AudioFile, "\"Audio/MainMixed\"", "should hold an object, found a string"},
    };
    // The two files a case leaves alone use the shipped text, so the error can only come from the
    // damaged one. The physics cases depend on this as well: "Human1" must exist among the shipped
    // layers for a misspelt neighbour to be what fails.
    const std::string layers = Shipped(ProjectSettings::kLayersFile);
    const std::string physics = Shipped(ProjectSettings::kPhysicsFile);
    const std::string audio = Shipped(ProjectSettings::kAudioFile);
    const char* files[] = {ProjectSettings::kLayersFile, ProjectSettings::kPhysicsFile, ProjectSettings::kAudioFile};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        ProjectSettingsResult r = ProjectSettings::Parse(c.which == LayersFile ? c.text : layers,
                                                         c.which == PhysicsFile ? c.text : physics,
                                                         c.which == AudioFile ? c.text : audio);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.settings.has_value());
        // `rfind` with start 0 can match only at the very beginning, so this checks that the error
        // starts with the damaged file's resource path.
        EXPECT_EQ(r.error.rfind(std::string(files[c.which]) + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_TRUE(log.Lines().empty()) << "parsing writes nothing to the log";
    }
}

// Boots the engine on a copy of the game's resource folder whose settings a test can damage.
class DamagedSettingsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, since copying the resource folder for every test would be
    // slow. The copy is therefore shared, and `SetUp` has to undo what an earlier test did to it.
    static void SetUpTestSuite() {
        copy_ = test::MakeTempFolder("tw-settings-res-");
        fs::copy(TW_RESOURCE_DIR, copy_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(copy_, ec);
    }
    void SetUp() override {
        // SDL reads these when its subsystems start, so they must be set before `Boot`. The dummy
        // drivers let the test run without a display or a sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dataDir_ = test::MakeTempFolder();
        // Puts the three shipped settings back into the shared copy, including a file that an
        // earlier test deleted.
        for (const char* f : {ProjectSettings::kLayersFile, ProjectSettings::kPhysicsFile, ProjectSettings::kAudioFile})
            ASSERT_TRUE(Files::WriteText(Path(f), Shipped(f)));
    }
    void TearDown() override {
        // Comes before the data folder is removed, so the engine is not running on a folder that
        // is gone. A test may have shut the engine down already, so this can be a second call.
        Engine::Get().Shutdown();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    static std::string Path(const char* resourcePath) { return Files::Join(copy_, resourcePath); }
    // Boots on the shared resource copy with this test's own data folder, and returns the engine's
    // result so that tests can also expect a failure.
    bool Boot() {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.headlessRenderer = "null";
        cfg.audio = false;
        cfg.dataDir = dataDir_;
        cfg.resourceDir = copy_;
        return Engine::Get().Boot(cfg);
    }

    static inline std::string copy_;
    std::string dataDir_;
};

TEST_F(DamagedSettingsTest, TheEngineBootsOnTheSettingsOfItsResourceFolder) {
    // Written before `Boot`, because the engine has to pick the settings up while it starts. A
    // gravity of -20 differs from the shipped -9.81, so a fallback to other values would show.
    ASSERT_TRUE(Files::WriteText(Path(ProjectSettings::kPhysicsFile),
                                 R"({"gravity": {"x": 0, "y": -20}, "ignoreCollisions": {"Water": ["Weapon"]}})"));
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -20}));
    EXPECT_FALSE(Physics2D::GetLayerCollision(Layers::NameToLayer("Weapon"), Layers::NameToLayer("Water")));
    int human1 = Layers::NameToLayer("Human1");
    EXPECT_TRUE(Physics2D::GetLayerCollision(human1, human1)) << "the copy lists no ragdoll layers";
}

TEST_F(DamagedSettingsTest, AMissingOrMalformedFileStopsTheBootAndNamesTheFile) {
    std::string tooMany = R"({"tags": ["Untagged"], "layers": [)";
    for (int i = 0; i < 40; ++i) tooMany += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
    tooMany += "]}";
    struct Case {
        const char* file;
        std::optional<std::string> text;  // nothing = the file is removed
        const char* reason;
    };
    // The Human14 row has an empty list and must still fail: the key itself has to name a layer,
    // and the numbered ones end at Human13.
    const Case cases[] = {
        {ProjectSettings::kLayersFile, std::nullopt, "the file is missing"},
        {ProjectSettings::kPhysicsFile, std::nullopt, "the file is missing"},
        {ProjectSettings::kAudioFile, std::nullopt, "the file is missing"},
        {ProjectSettings::kLayersFile, "{\"layers\": [", "not valid JSON"},
        {ProjectSettings::kLayersFile, tooMany, "lists 40 layers"},
        {ProjectSettings::kLayersFile, R"({"layers": ["Default"], "tags": "Untagged"})", "\"tags\" should be a list"},
        {ProjectSettings::kPhysicsFile, R"({"gravity": {"x": 0, "y": -9.81}, "ignoreCollisions": {"Human14": []}})",
         "\"Human14\": no layer has that name"},
        {ProjectSettings::kPhysicsFile, R"({"gravity": {"x": true, "y": -9.81}, "ignoreCollisions": {}})",
         "should be a finite number"},
        {ProjectSettings::kAudioFile, R"({"mixer": ["Audio/MainMixed"]})", "\"mixer\" should be the resource path"},
    };
    // Each round damages one file, expects the boot to fail, restores the file and boots again.
    // The restore matters for the next round, which must find just its own damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text.value_or("(removed)"));
        std::string path = Path(c.file);
        if (c.text) ASSERT_TRUE(Files::WriteText(path, *c.text));
        else ASSERT_TRUE(Files::Delete(path));
        {
            LogCapture log;
            EXPECT_FALSE(Boot());
            EXPECT_FALSE(Engine::Get().booted());
            // Used only in the failure messages; the check for an empty log keeps `back()` from
            // being called on nothing.
            std::string last = log.Lines().empty() ? "" : log.Lines().back().second;
            // A boot error carries the full path in the copied folder, whereas `Parse` knows just
            // the resource path.
            EXPECT_TRUE(log.Contains(path + ": ")) << last;
            EXPECT_TRUE(log.Contains(c.reason)) << last;
            EXPECT_GE(log.Count(LogLevel::Error), 1u);
        }
        // Nothing of the project is left running: the engine is back on its own names.
        EXPECT_EQ(ProjectSettings::Current(), ProjectSettings::Neutral());
        ASSERT_TRUE(Files::WriteText(path, Shipped(c.file)));
        ASSERT_TRUE(Boot()) << "the repaired file boots again";
        EXPECT_EQ(Layers::NameToLayer("Human13"), 18);
        // Ends the successful boot so that the next round starts from a stopped engine.
        Engine::Get().Shutdown();
    }
}
