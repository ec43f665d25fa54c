/*
 * Takes the game's record structs through ToJson and FromJson and checks the exact text, the
 * values read back and the errors. SampleGun supplies a record with strings, byte lists, an enum,
 * floats and nested records. The round trip tests write, read and write again, then compare the
 * two texts, which also covers fields that no assertion names. Reading is lenient about key order
 * and about missing or unknown keys but strict about types, and a failed read leaves the target as
 * it was.
 */
#include <gtest/gtest.h>
#include <limits>
#include "Records.h"
#include "engine/core/Log.h"
#include "engine/serial/Json.h"

using namespace engine;
using namespace records;

namespace {
DataMobShotGun SampleGun() {
    DataMobShotGun g;
    g.idItem = 11;
    g.itemName = "Gun1";
    // Holds both ends of the byte range, 0 and 255, and the step from 127 to 128, where a signed
    // byte would turn negative.
    g.iconData = {0, 1, 127, 128, 255};
    g.scaleTexture = 1.25f;
    g.textureData = {137, 80, 78, 71};
    DataColliderSave c;
    c.type = ColliderShape::Capsule;
    c.colorCollider = {0.1f, 0.2f, 1.0f, 0.5f};
    c.para1 = -0.3f;
    c.para3 = 1.0f / 3.0f;
    g.colliders = {c};
    g.damageBullet = 12;
    g.fireRate = 0.05f;
    g.maxBulletPerShot = 3;
    g.isMuzzleFlash = true;
    g.bulletPos = {0.75f, -0.125f};
    return g;
}
}  // namespace

TEST(RecordJson, WritesTheExactSingleLineForm) {
    std::string text = ToJson(SampleGun());
    // Base fields come first, Capsule is written as its number 2, and the float 12 as 12.0. Fields
    // left at their default, such as pivotSprite, are written too. The adjacent literals join into
    // one line.
    EXPECT_EQ(text,
              R"({"idItem":11,"itemName":"Gun1","iconData":[0,1,127,128,255],"category":0,"isCanBurn":false,)"
              R"("isUsing":true,"isReplacedIcon":false,"scaleTexture":1.25,"textureData":[137,80,78,71],)"
              R"("pivotSprite":{"x":0.5,"y":0.5},"colliders":[{"type":2,"colorCollider":{"r":0.1,"g":0.2,"b":1.0,"a":0.5},)"
              R"("para1":-0.3,"para2":0.0,"para3":0.33333334,"para4":0.0,"para5":0.0}],"damageBullet":12.0,)"
              R"("fireRate":0.05,"maxBulletPerShot":3,"isMuzzleFlash":true,"isShellBullet":false,)"
              R"("bulletPos":{"x":0.75,"y":-0.125},"muzzlePos":{"x":0.0,"y":0.0},"shellPos":{"x":0.0,"y":0.0}})");
}

TEST(RecordJson, WriteReadWriteIsByteIdentical) {
    DataMobShotGun g = SampleGun();
    g.itemName = "Ünïcødé \"quoted\" \\ / \n tab\t";
    g.damageBullet = std::numeric_limits<float>::max();
    g.fireRate = std::numeric_limits<float>::denorm_min();
    // Negative zero must keep its sign. A check with == would accept 0.0, but the text differs.
    g.shellPos = {-0.0f, 1e-7f};
    std::string first = ToJson(g);
    DataMobShotGun back;
    std::string err;
    ASSERT_TRUE(FromJson(first, back, &err)) << err;
    EXPECT_EQ(ToJson(back), first);
    EXPECT_EQ(back.itemName, g.itemName);
    EXPECT_EQ(back.iconData, g.iconData);
    EXPECT_EQ(back.colliders[0].para3, 1.0f / 3.0f);
    EXPECT_EQ(back.colliders[0].type, ColliderShape::Capsule);
    EXPECT_EQ(back.pivotSprite, (Vec2{0.5f, 0.5f}));
}

TEST(RecordJson, ReaderTakesAnyOrderSkipsUnknownKeepsDefaults) {
    DataMobShotGun g;
    std::string err;
    // Only y of pivotSprite is given, so the read must fill in the existing Vec2 instead of
    // replacing it: x stays 0.5.
    ASSERT_TRUE(FromJson(R"({"maxBulletPerShot":4,"extra":{"deep":[1,2]},"idItem":11,"pivotSprite":{"y":2}})", g, &err))
        << err;
    EXPECT_EQ(g.idItem, 11);
    EXPECT_EQ(g.maxBulletPerShot, 4);
    EXPECT_TRUE(g.isUsing);               // missing: the default
    EXPECT_EQ(g.scaleTexture, 1.0f);      // missing: the default
    EXPECT_EQ(g.pivotSprite, (Vec2{0.5f, 2.0f}));  // a missing member keeps its value too
}

TEST(RecordJson, NullStringAndListReadAsEmpty) {
    DataMobHuman h;
    // Filled beforehand so that null can be told apart from a skipped key, which would leave "old"
    // and the two parts.
    h.itemName = "old";
    h.parts.resize(2);
    ASSERT_TRUE(FromJson(R"({"itemName":null,"parts":null})", h));
    EXPECT_EQ(h.itemName, "");
    EXPECT_TRUE(h.parts.empty());
    EXPECT_EQ(ToJson(h),
              R"({"idItem":0,"itemName":"","iconData":[],"category":0,"isCanBurn":false,"isUsing":true,)"
              R"("isReplacedIcon":false,"parts":[]})");
}

TEST(RecordJson, WrongTypeFailsTheWholeReadNamingTheKey) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"idItem":"x"})", R"(key "idItem": expected a number, found a string)"},
        {R"({"idItem":1.5})", R"(key "idItem": expected a whole number)"},
        {R"({"idItem":3000000000})", R"(key "idItem": value 3000000000 is out of range)"},
        {R"({"itemName":5})", R"(key "itemName": expected a string, found a number)"},
        {R"({"isUsing":1})", R"(key "isUsing": expected true or false, found a number)"},
        {R"({"iconData":[1,256]})", R"(key "iconData[1]": value 256 is out of range 0 to 255)"},
        {R"({"iconData":[-1]})", R"(key "iconData[0]": value -1 is out of range 0 to 255)"},
        {R"({"iconData":"AAEC"})", R"(key "iconData": expected a list, found a string)"},
        {R"({"pivotSprite":{"x":"a"}})", R"(key "pivotSprite.x": expected a number)"},
        {R"({"pivotSprite":[0.5,0.5]})", R"(key "pivotSprite": expected an object, found an array)"},
        {R"({"colliders":[{"type":0},{"para4":true}]})", R"(key "colliders[1].para4": expected a number, found a bool)"},
        {R"({"colliders":[{"type":"Hexagon"}]})", R"(key "colliders[0].type": "Hexagon" is not a member of ColliderShape)"},
        {R"({"scaleTexture":1e40})", R"(key "scaleTexture": value 1e40 does not fit a float)"},
        {R"([1,2])", "expected an object, found an array"},
        {R"({"idItem":1)", "not valid JSON"},
        {"", "empty"},
    };
    for (auto& c : cases) {
        DataMobShotGun g = SampleGun();
        const std::string before = ToJson(g);
        std::string err;
        LogCapture log;
        // Some cases fail midway: in the colliders case with para4, element 0 is valid and element
        // 1 is refused. The record must not keep the part that was read.
        EXPECT_FALSE(FromJson(c.json, g, &err)) << c.json;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.json << "\n  got: " << err;
        EXPECT_EQ(ToJson(g), before) << "a failed read must leave the record as it was: " << c.json;
        EXPECT_TRUE(log.Contains("DataMobShotGun")) << c.json;
    }
}

TEST(RecordJson, SameTextReadsAsBaseThenAsDerived) {
    std::string text = ToJson(SampleGun());
    DataMobFile head;
    // Reading as the base takes the base keys and skips the shotgun's, because FromJson does not
    // refuse unknown keys by default.
    ASSERT_TRUE(FromJson(text, head));
    EXPECT_EQ(head.idItem, 11);
    DataMobShotGun full;
    ASSERT_TRUE(FromJson(text, full));
    EXPECT_EQ(full.maxBulletPerShot, 3);
    EXPECT_EQ(full.itemName, "Gun1");
    // Base fields lead the derived record's list.
    const FieldList& fields = FieldsOf<DataMobShotGun>();
    EXPECT_EQ(fields[0].name(), "idItem");
    // idItem to isReplacedIcon fill places 0 to 6, so the next field is at 7.
    EXPECT_EQ(fields[7].name(), "scaleTexture");
    EXPECT_EQ(fields.typeName(), "DataMobShotGun");
}

TEST(RecordJson, EnumsAreWrittenAsIntegersAndReadByNameToo) {
    DataModPart p;
    // Names match without regard to case, and one list may mix names and numbers: "Circle" and 1
    // give the same member.
    ASSERT_TRUE(FromJson(R"({"bodyType":"upperleg","colliders":[{"type":"Circle"},{"type":1}]})", p));
    EXPECT_EQ(p.bodyType, BodyPartType::UpperLeg);
    EXPECT_EQ(p.colliders[0].type, ColliderShape::Circle);
    EXPECT_EQ(p.colliders[1].type, ColliderShape::Circle);
    // The comma in the search text keeps 6 from matching a longer number such as 60.
    EXPECT_NE(ToJson(p).find(R"("bodyType":6,)"), std::string::npos);
}

TEST(RecordJson, NonFiniteFloatIsWrittenAsZeroWithALogLine) {
    DataColliderSave c;
    c.para2 = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    std::string text = ToJson(c);
    // NaN gives 0 without the .0 that a real zero gets, so this text can't come from a para2 left
    // at 0.0.
    EXPECT_NE(text.find(R"("para2":0,)"), std::string::npos) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(RecordJson, RecursiveRecordsRoundTrip) {
    ModelMapData map;
    ModelObjectData human;
    human.id = "TomatoMan2";
    human.objectName = "Object_0";
    human.pos = {1.5f, -2};
    human.rot = {0, 180, 45.5f};
    human.listActiveActions = {1, 4};
    human.paras = {"0.5", "True", ""};
    ModelObjectData limb;
    limb.objectName = "Head";
    limb.scale = {-1, 1, 1};
    // ModelObjectData holds a list of its own type, so its field list has to refer to itself. The
    // two limbs have empty child lists, which ends the recursion.
    human.childObjects = {limb, limb};
    map.objects = {human};
    std::string text = ToJson(map);
    ModelMapData back;
    ASSERT_TRUE(FromJson(text, back));
    ASSERT_EQ(back.objects.size(), 1u);
    ASSERT_EQ(back.objects[0].childObjects.size(), 2u);
    EXPECT_EQ(back.objects[0].childObjects[1].scale, (Vec3{-1, 1, 1}));
    EXPECT_EQ(back.objects[0].paras, human.paras);
    EXPECT_EQ(ToJson(back), text);
}

TEST(RecordJson, CopyGoesThroughEveryField) {
    DataMobShotGun src = SampleGun(), dst;
    FieldCopyContext ctx;
    FieldsOf<DataMobShotGun>().Copy(&src, &dst, ctx);
    // Compared as JSON, so a described field that Copy missed shows up wherever the sample differs
    // from the default.
    EXPECT_EQ(ToJson(dst), ToJson(src));
}

TEST(RecordJson, TopLevelListsAndScalarsWork) {
    std::vector<DataColliderSave> list(2);
    list[1].type = ColliderShape::Circle;
    std::string text = ToJson(list);
    std::vector<DataColliderSave> back;
    ASSERT_TRUE(FromJson(text, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].type, ColliderShape::Circle);
    // std::vector<bool> hands out proxy objects instead of bool references, so code that reads
    // elements by reference does not fit it.
    EXPECT_EQ(ToJson(std::vector<bool>{true, false}), "[true,false]");
}
