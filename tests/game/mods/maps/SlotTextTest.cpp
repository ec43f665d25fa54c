// The slot file's text on its own: its exact form, numbers that come back bit for bit in any
// locale, parameter texts for infinite values, and the reader's record-by-record verdicts.
#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "engine/serial/Json.h"

using namespace Tumblewick;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares floats by their raw bits, because == calls 0.0f and -0.0f equal and would hide a lost
// sign. The memcpy reads the representation without breaking the aliasing rules.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Takes the record by value and moves it in, so a caller's own record stays as it was after the
// call.
ModelMapData OneRecord(ModelObjectData r) {
    ModelMapData m;
    m.objects.push_back(std::move(r));
    return m;
}

// Sets a locale with a decimal comma for the life of the object, when the machine has one.
class CommaLocale {
public:
    CommaLocale() {
        // A null name asks for the current locale and changes nothing. The answer is copied into
        // old_ before the loop, since a later setlocale call may overwrite the string it points
        // to.
        const char* old = std::setlocale(LC_ALL, nullptr);
        old_ = old ? old : "C";
        // setlocale returns null and leaves the locale alone when the machine lacks a name, so the
        // first one it accepts wins. With none accepted, active_ stays false.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                break;
            }
    }
    // The locale belongs to the whole process. Restoring it here also covers a test that leaves
    // early through a failed ASSERT.
    ~CommaLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    bool active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

TEST(SlotText, ARecordIsWrittenWithItsFieldsInOrderOnOneLine) {
    ModelObjectData r;
    r.id = "Pistol";
    r.objectName = "MapObject_0";
    r.objectType = SaveLoadMapMgr::kTypeObjectId;
    r.pos = {1.5f, -2};
    r.rot = {0, 0, 90};
    r.scale = {-1, 1, 1};
    r.gravityScale = 0.5f;
    r.mass = 3;
    // Apart from its scale the part keeps its defaults, so the expected text pins those too: empty
    // strings, zero position and rotation, gravityScale and mass 1.0, and empty lists.
    ModelObjectData part;
    part.scale = {1, 1, 1};
    r.childObjects.push_back(part);
    // Actions are written as their enum numbers, in list order: Freeze as 3 and Walk as 11.
    // Renumbering the enum would change the meaning of saved files.
    r.listActiveActions = {ObjectAction::Freeze, ObjectAction::Walk};
    // The inner quotes must come out escaped. Infinity can stand here because a parameter is a
    // JSON string; JSON has no number for it.
    r.paras = {"a \"b\"", "Infinity"};
    EXPECT_EQ(SaveLoadMapMgr::ToText(OneRecord(r)),
              R"({"objects":[{"id":"Pistol","objectName":"MapObject_0","objectType":"ObjectId",)"
              R"("pos":{"x":1.5,"y":-2.0},"rot":{"x":0.0,"y":0.0,"z":90.0},"scale":{"x":-1.0,"y":1.0,"z":1.0},)"
              R"("gravityScale":0.5,"mass":3.0,"childObjects":[{"id":"","objectName":"","objectType":"",)"
              R"("pos":{"x":0.0,"y":0.0},"rot":{"x":0.0,"y":0.0,"z":0.0},"scale":{"x":1.0,"y":1.0,"z":1.0},)"
              R"("gravityScale":1.0,"mass":1.0,"childObjects":[],"listActiveActions":[],"paras":[]}],)"
              R"("listActiveActions":[3,11],"paras":["a \"b\"","Infinity"]}]})");
    EXPECT_EQ(SaveLoadMapMgr::ToText(ModelMapData{}), R"({"objects":[]})");
}

TEST(SlotText, NumbersComeBackBitForBitWhateverTheLocale) {
    // Edge cases of the float format: a fraction with no exact binary form, negative zero, the
    // smallest denormal and the smallest normal value, both ends of the range, and neighbours one
    // step away from a round number. 16777217 is 2^24 + 1, which a float can't hold, so the value
    // tested is 16777216.
    const float values[] = {0.1f,
                            -0.0f,
                            1e-7f,
                            1.4e-45f,
                            1.17549435e-38f,
                            3.4028235e38f,
                            -3.4028235e38f,
                            16777217.0f,
                            123456.789f,
                            std::nextafter(1.0f, 2.0f),
                            std::nextafter(359.9f, 0.0f),
                            0.33333334f};
    // Stays alive through the loop, so both the writing and the reading run under the comma.
    // Without such a locale the loop still checks the round trip under the current one.
    CommaLocale comma;
    if (comma.active()) {
        // std::to_string formats through the C locale and gives "0,500000" here, which proves that
        // the switch took effect.
        EXPECT_NE(std::to_string(0.5).find(','), std::string::npos) << "the locale writes a decimal comma";
    }
    for (float v : values) {
        SCOPED_TRACE(v);
        ModelObjectData r;
        // The id and type must name a real item, or the reader would leave the record out and
        // there would be nothing to compare.
        r.id = "Pistol";
        r.objectType = SaveLoadMapMgr::kTypeObjectId;
        // The negated value tests the other sign as well; for -0.0f it is plain zero, with
        // different bits.
        r.pos = {v, -v};
        r.rot = {v, 0, v};
        r.scale = {v, v, v};
        r.gravityScale = v;
        r.mass = v;
        const std::string text = SaveLoadMapMgr::ToText(OneRecord(r));
        const MapReadResult back = SaveLoadMapMgr::ReadMapText(text);
        ASSERT_TRUE(back.readable);
        // A fatal check, because the next line indexes the first record.
        ASSERT_EQ(back.map.objects.size(), 1u);
        const ModelObjectData& b = back.map.objects[0];
        for (auto [got, want] : {std::pair{b.pos.x, v}, {b.pos.y, -v}, {b.rot.x, v}, {b.rot.z, v}, {b.scale.y, v},
                                 {b.gravityScale, v}, {b.mass, v}})
            EXPECT_EQ(Bits(got), Bits(want));
        // And a parameter text of the same number.
        const std::string para = SaveLoadMapMgr::ParaText(v);
        // ParaFloat may answer with no value, so this is checked before the result is
        // dereferenced.
        ASSERT_TRUE(SaveLoadMapMgr::ParaFloat(para)) << para;
        EXPECT_EQ(Bits(*SaveLoadMapMgr::ParaFloat(para)), Bits(v)) << para;
    }
}

TEST(SlotText, ParameterTextsKeepEveryKindOfValue) {
    struct Row {
        ParasValue value;
        const char* text;
    };
    // The C++ type of the value decides its text: 1.0f keeps a decimal part as "1.0", the int -17
    // has none, and a bool is written with a capital. Strings pass through unquoted and unescaped.
    const Row rows[] = {
        {std::string("rope to \"A\""), "rope to \"A\""},
        {std::string(""), ""},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {2.5f, "2.5"},
        {1.0f, "1.0"},
        {-17, "-17"},
        {true, "True"},
        {false, "False"},
    };
    for (const Row& row : rows) EXPECT_EQ(SaveLoadMapMgr::ParaText(row.value), row.text);
    // An unbreakable joint's infinite limit comes back infinite, never as 0.
    EXPECT_EQ(SaveLoadMapMgr::ParaFloat("Infinity"), kInf);
    // Spaces around the word are ignored.
    EXPECT_EQ(SaveLoadMapMgr::ParaFloat(" Infinity "), kInf);
    EXPECT_EQ(SaveLoadMapMgr::ParaFloat("-Infinity"), -kInf);
    // NaN goes one way: ParaText writes it, but reading it back gives no value.
    EXPECT_FALSE(SaveLoadMapMgr::ParaFloat("NaN"));
    EXPECT_FALSE(SaveLoadMapMgr::ParaFloat("1e39")) << "out of range is no value";
    // A comma is not a decimal point, and the text is refused whole instead of being read as 1.
    EXPECT_FALSE(SaveLoadMapMgr::ParaFloat("1,5"));
    EXPECT_EQ(SaveLoadMapMgr::ParaInt("-17"), -17);
    EXPECT_EQ(SaveLoadMapMgr::ParaBool("True"), true);
    // Reading accepts a lower-case word, though ParaText writes "False".
    EXPECT_EQ(SaveLoadMapMgr::ParaBool("false"), false);
    // Through a whole file and back, the texts are unchanged.
    ModelObjectData r;
    r.id = "Rope";
    r.objectType = SaveLoadMapMgr::kTypePrefabKey;
    // ParaTexts turns a mixed list into texts in the same order. 0.1f becomes "0.1", without the
    // digits of its inexact binary value.
    r.paras = SaveLoadMapMgr::ParaTexts({std::string("A"), std::string("B"), kInf, 0.1f});
    const MapReadResult back = SaveLoadMapMgr::ReadMapText(SaveLoadMapMgr::ToText(OneRecord(r)));
    ASSERT_EQ(back.map.objects.size(), 1u);
    EXPECT_EQ(back.map.objects[0].paras, (std::vector<std::string>{"A", "B", "Infinity", "0.1"}));
}

TEST(SlotText, EachRecordIsJudgedOnItsOwn) {
    struct Row {
        const char* record;
        bool kept;
        const char* reason;  // part of the reason, for records left out
    };
    // An id matches in any case but not with an added space, while objectType must match exactly.
    // A record with neither is kept, one with an id and no type is not. A null list counts as
    // absent. 1e400 is too large even for a double, -1e39 only for a float; both are refused.
    const Row rows[] = {
        {R"({"id":"pistol","objectType":"ObjectId"})", true, ""},
        {R"({"id":"ROPE","objectType":"PrefabKey"})", true, ""},
        {R"({"objectName":"part written by hand"})", true, ""},
        {R"({"id":"Pistol","objectType":"ObjectId","unknownKey":[1,2,{}]})", true, ""},
        {R"({"id":"Pistol","objectType":"ObjectId","paras":null,"childObjects":null})", true, ""},
        {R"({"id":12,"objectType":"ObjectId"})", false, "expected a string"},
        {R"({"id":"12","objectType":"ObjectId"})", false, "no catalogue item"},
        {R"({"id":" Pistol","objectType":"ObjectId"})", false, "no catalogue item"},
        {R"({"id":"Pistol","objectType":"objectid"})", false, "unknown kind"},
        {R"({"id":"Pistol"})", false, "unknown kind"},
        {R"({"id":"Pistol","objectType":"ObjectId","pos":{"x":"1"}})", false, "pos.x"},
        {R"({"id":"Pistol","objectType":"ObjectId","pos":[1,2]})", false, "pos"},
        {R"({"id":"Pistol","objectType":"ObjectId","scale":{"x":1e400}})", false, "scale.x"},
        {R"({"id":"Pistol","objectType":"ObjectId","gravityScale":-1e39})", false, "gravityScale"},
        {R"({"id":"Pistol","objectType":"ObjectId","mass":true})", false, "mass"},
        {R"({"id":"Pistol","objectType":"ObjectId","listActiveActions":[0.5]})", false, "listActiveActions[0]"},
        {R"({"id":"Pistol","objectType":"ObjectId","paras":["a",{}]})", false, "paras[1]"},
        {R"({"id":"Pistol","objectType":"ObjectId","childObjects":[{"mass":"x"}]})", false, "childObjects[0].mass"},
        {R"("Pistol")", false, "not an object"},
        {R"(null)", false, "not an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        // The row's record sits between two good ones, so a verdict that spilled over to a
        // neighbour would show in the checks on Wall and Knife.
        const std::string text = std::string(R"({"objects":[{"id":"Wall","objectType":"ObjectId"},)") + row.record +
                                 R"(,{"id":"Knife","objectType":"ObjectId"}]})";
        const MapReadResult r = SaveLoadMapMgr::ReadMapText(text);
        ASSERT_TRUE(r.readable);
        // Counts the records found in the text, including one that is left out.
        EXPECT_EQ(r.records, 3);
        ASSERT_EQ(r.map.objects.size(), row.kept ? 3u : 2u);
        EXPECT_EQ(r.map.objects.front().id, "Wall");
        EXPECT_EQ(r.map.objects.back().id, "Knife");
        // fileIndex gives a kept record's place in the file. With the middle one left out, Knife
        // is second in the map but still has index 2.
        EXPECT_EQ(r.fileIndex.back(), 2) << "the records after it keep their place in the file";
        if (row.kept) {
            EXPECT_TRUE(r.skipped.empty());
        } else {
            ASSERT_EQ(r.skipped.size(), 1u);
            EXPECT_EQ(r.skipped[0].index, 1);
            EXPECT_NE(r.skipped[0].reason.find(row.reason), std::string::npos) << r.skipped[0].reason;
        }
    }
}

TEST(SlotText, UnknownActionsAndPartsOfPartsAreDroppedFromAKeptRecord) {
    // Actions are read by number or by name: 3, 11 and "Sit" stay, while 99 and -1 go without
    // costing the record. Parts go one level deep, so the Knife inside the part is dropped and the
    // part stays.
    const MapReadResult r = SaveLoadMapMgr::ReadMapText(
        R"({"objects":[{"id":"Pistol","objectType":"ObjectId","listActiveActions":[3,99,-1,11,"Sit"],)"
        R"("childObjects":[{"listActiveActions":[40],"childObjects":[{"id":"Knife"}]}]}]})");
    ASSERT_EQ(r.map.objects.size(), 1u);
    const ModelObjectData& o = r.map.objects[0];
    EXPECT_EQ(o.listActiveActions, (std::vector<ObjectAction>{ObjectAction::Freeze, ObjectAction::Walk, ObjectAction::Sit}));
    ASSERT_EQ(o.childObjects.size(), 1u);
    EXPECT_TRUE(o.childObjects[0].listActiveActions.empty());
    EXPECT_TRUE(o.childObjects[0].childObjects.empty());
    // Neither record names a scale: both keep their size rather than shrinking to nothing.
    EXPECT_EQ(o.scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(o.childObjects[0].scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(r.notes.size(), 5u);
}

TEST(SlotText, TextThatIsNoSavedMapIsReportedWithNoRecords) {
    // Some of these are broken JSON, others are valid JSON of the wrong shape. The last one breaks
    // after a complete list, so a list already read must not count as a map.
    for (const char* text : {"{", "objects", "[]", "{\"objects\":{}}", "{\"objects\":\"\"}", "12", "{\"objects\":[] x"}) {
        SCOPED_TRACE(text);
        const MapReadResult r = SaveLoadMapMgr::ReadMapText(text);
        EXPECT_FALSE(r.readable);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.map.objects.empty());
    }
    // Empty text, blanks, a missing or null list and a leading UTF-8 byte order mark are all an
    // empty map, not an error.
    for (const char* text : {"", " \r\n\t", "{}", "{\"objects\":null}", "\xef\xbb\xbf{\"objects\":[]}"}) {
        SCOPED_TRACE(text);
        const MapReadResult r = SaveLoadMapMgr::ReadMapText(text);
        EXPECT_TRUE(r.readable) << r.error;
        EXPECT_TRUE(r.map.objects.empty());
        EXPECT_EQ(r.records, 0);
    }
}

TEST(SlotText, TheSeedFileReadsWhole) {
    // The saved slot the slot reader's fuzz target starts from.
    std::string text;
    {
        // Opened as binary because the last check compares exact bytes, and text mode may
        // translate line ends on some platforms.
        FILE* f = std::fopen(TW_RESOURCE_DIR "/../fuzz/seeds/map_slot/mixed.json", "rb");
        ASSERT_NE(f, nullptr);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    const MapReadResult r = SaveLoadMapMgr::ReadMapText(text);
    EXPECT_TRUE(r.readable);
    EXPECT_TRUE(r.skipped.empty());
    EXPECT_GE(r.map.objects.size(), 5u);
    // Reading and writing again must give the same bytes. A reordered field, another number form
    // or a newline at the end of the file would fail this.
    EXPECT_EQ(SaveLoadMapMgr::ToText(r.map), text) << "the seed is a file the game wrote";
}

}  // namespace
