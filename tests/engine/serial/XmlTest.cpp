/*
 * Checks the XML form of records in both directions: the exact layout that ToXml writes, what
 * FromXml accepts, and how it refuses bad text. SampleHuman supplies the filled record for most
 * tests, and its idItem of 27 doubles as a marker that a failed read left the target alone.
 * Records are compared through their JSON or XML text. LogCapture objects are created before the
 * call under test so that they see its warnings.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "Records.h"
#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "engine/serial/Xml.h"

using namespace engine;
using namespace records;

namespace {
// The values are picked to strain the format: a name with markup characters and quotes, a float
// with no exact binary form, the byte limits 0 and 255, two equal colliders in one list, and a
// second part left at its defaults with empty lists.
DataMobHuman SampleHuman() {
    DataMobHuman h;
    h.idItem = 27;
    h.itemName = "Tom <&> \"Jerry\"";
    h.isReplacedIcon = true;
    DataModPart p;
    p.bodyType = BodyPartType::Hand;
    p.isFront = true;
    p.scaleTexture = 0.1f;
    p.textureData = {0, 255, 7};
    DataColliderSave c;
    c.type = ColliderShape::Circle;
    c.para3 = 0.25f;
    p.colliders = {c, c};
    h.parts = {p, DataModPart{}};
    return h;
}
}  // namespace

TEST(Xml, LayoutIsOneElementPerFieldAndItemsForLists) {
    std::string xml = ToXml(SampleHuman());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "DataMobHuman");
    EXPECT_STREQ(root.first_child().name(), "idItem");
    EXPECT_STREQ(root.child("idItem").text().get(), "27");
    EXPECT_STREQ(root.child("itemName").text().get(), "Tom <&> \"Jerry\"");
    EXPECT_STREQ(root.child("isReplacedIcon").text().get(), "True");
    EXPECT_STREQ(root.child("isCanBurn").text().get(), "False");
    pugi::xml_node part = root.child("parts").child("item");
    EXPECT_STREQ(part.child("bodyType").text().get(), "5");
    // The float 0.1f must come out in its short form; widened to double and printed in full it
    // would read 0.10000000149.
    EXPECT_STREQ(part.child("scaleTexture").text().get(), "0.1");
    EXPECT_STREQ(part.child("pivotSprite").child("x").text().get(), "0.5");
    int bytes = 0;
    for (auto b : part.child("textureData").children("item")) (void)b, ++bytes;
    EXPECT_EQ(bytes, 3);
    EXPECT_STREQ(part.child("colliders").child("item").child("para3").text().get(), "0.25");
}

TEST(Xml, RoundTripGivesTheSameRecord) {
    DataMobHuman h = SampleHuman();
    DataMobHuman back;
    std::string err;
    ASSERT_TRUE(FromXml(ToXml(h), back, &err)) << err;
    // Comparing through JSON as well means that a loss which the XML writer and reader share still
    // shows up.
    EXPECT_EQ(ToJson(back), ToJson(h));  // empty lists and records survive too
    EXPECT_EQ(ToXml(back), ToXml(h));
}

TEST(Xml, BadInputFailsAndKeepsTheRecord) {
    struct Case {
        const char* xml;
        const char* message;
    } cases[] = {
        {"<DataMobHuman><idItem>abc</idItem></DataMobHuman>", R"(key "idItem": expected a whole number, found abc)"},
        {"<DataMobHuman><isUsing>maybe</isUsing></DataMobHuman>", R"(key "isUsing": expected true or false)"},
        {"<DataMobHuman><parts><item><textureData><item>300</item></textureData></item></parts></DataMobHuman>",
         R"(key "parts[0].textureData[0]": value 300 is out of range 0 to 255)"},
        {"<DataMobHuman><idItem>1</idItem>", "not valid XML"},
        {"<DataMobFile/>", "expected <DataMobHuman>"},
        {"", "not valid XML"},
    };
    // A fresh record is used per case, so 27 can only survive if the failed read wrote nothing.
    // The unclosed text with idItem 1 shows this best: it carries a valid new value before the
    // error. In the nested case the message must give the whole path with list indexes, and the
    // value 300 does not fit a uint8_t. Each failure logs exactly one warning.
    for (auto& c : cases) {
        DataMobHuman h = SampleHuman();
        std::string err;
        LogCapture log;
        EXPECT_FALSE(FromXml(c.xml, h, &err)) << c.xml;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.xml << "\n  got: " << err;
        EXPECT_EQ(h.idItem, 27);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
}

TEST(Xml, ReaderTakesAnyCaseBoolsAndEnumNames) {
    DataModPart p;
    std::string err;
    // The reader is looser than the writer: it takes "true" where ToXml writes "True", enum names
    // where ToXml writes numbers, and blanks around a name.
    ASSERT_TRUE(FromXml("<DataModPart><isFront>true</isFront><bodyType>Foot</bodyType>"
                        "<colliders><item><type> Capsule </type></item></colliders></DataModPart>",
                        p, &err))
        << err;
    EXPECT_TRUE(p.isFront);
    EXPECT_EQ(p.bodyType, BodyPartType::Foot);
    EXPECT_EQ(p.colliders[0].type, ColliderShape::Capsule);
}

namespace {
// <DataMobHuman> holding elements nested to `depth` levels in all (the root counts 1).
std::string Nested(int depth) {
    std::string xml = "<DataMobHuman>";
    // Counting starts at 1 because the root is already one level, so a depth of 257 gives 256
    // itemName elements inside it.
    for (int i = 1; i < depth; ++i) xml += "<itemName>";
    for (int i = 1; i < depth; ++i) xml += "</itemName>";
    return xml + "</DataMobHuman>";
}
}  // namespace

TEST(Xml, NestingDeeperThanTheLimitIsRefusedBeforeItIsWalked) {
    for (int depth : {257, 100000}) {
        SCOPED_TRACE(depth);
        DataMobHuman h = SampleHuman();
        std::string err;
        LogCapture log;
        EXPECT_FALSE(FromXml(Nested(depth), h, &err));
        EXPECT_NE(err.find("nested more than 256 levels deep"), std::string::npos) << err;
        EXPECT_TRUE(log.Contains("DataMobHuman"));
        EXPECT_EQ(h.idItem, 27);
    }
    // At the limit the text is walked (an item name of elements is refused, for what it holds).
    std::string err;
    DataMobHuman h;
    LogCapture log;
    // This read still fails, so the proof is in the message: it must not be the one about depth.
    EXPECT_FALSE(FromXml(Nested(256), h, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.find("levels deep"), std::string::npos) << err;
}

TEST(Xml, NestedRecordsWithinTheLimitRoundTrip) {
    // Each child object adds two levels (<childObjects><item>).
    ModelMapData map;
    map.objects.resize(1);
    ModelObjectData* object = &map.objects[0];
    // The pointer stays valid because a list is sized once, before the step into it, and never
    // resized later. Depth stays under 256: the map, its list and the first item make 3 levels,
    // 100 children add 200, and a vector's x inside pos adds 2, giving 205.
    for (int i = 0; i < 100; ++i) {
        object->id = std::to_string(i);
        object->childObjects.resize(1);
        object = &object->childObjects[0];
    }
    ModelMapData back;
    std::string err;
    ASSERT_TRUE(FromXml(ToXml(map), back, &err)) << err;
    EXPECT_EQ(ToXml(back), ToXml(map));
}
