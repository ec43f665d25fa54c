/*
 * Checks the helpers that turn values into text and back, and the ones that reorder or reshape
 * containers. Several tests are round trips: a value goes out through one helper, returns through
 * its partner and must equal the start. Text that cannot be read gives an empty optional, so
 * callers can tell it from a real value such as an empty list.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "game/core/data/CategoryId.h"
#include "game/core/data/DataWeapon.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/data/ObjectId.h"
#include "game/core/utils/XmlUtils.h"

using namespace Tumblewick;

namespace {

TEST(GameUtils, ParseEnumIgnoresCaseAndTakesNumbers) {
    EXPECT_EQ(GameUtils::ParseEnum<ObjectId>("javelin"), ObjectId::Javelin);
    EXPECT_EQ(GameUtils::ParseEnum<ObjectId>("Javelin"), ObjectId::Javelin);
    EXPECT_EQ(GameUtils::ParseEnum<ObjectId>("9"), ObjectId::Pistol);
    EXPECT_EQ(GameUtils::ParseEnum<ObjectId>("Spear"), std::nullopt);
    EXPECT_EQ(GameUtils::ParseEnum<ObjectId>(""), std::nullopt);
}

TEST(GameUtils, SplitAndJoinLists) {
    // Empty text means no elements, not one empty element; an empty piece between two separators
    // is kept, as the string case shows.
    EXPECT_EQ(GameUtils::SplitToList<int>("", ','), std::vector<int>{});
    EXPECT_EQ(GameUtils::SplitToList<int>("1,2,3", ','), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GameUtils::SplitToArray<float>("0.5;2", ';'), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(GameUtils::SplitToArray<std::string>("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(GameUtils::SplitToArray<ObjectId>("knife,Axe", ','), (std::vector<ObjectId>{ObjectId::Knife, ObjectId::Axe}));
    // One unreadable piece fails the whole list, so no partly filled result comes back.
    EXPECT_EQ(GameUtils::SplitToList<int>("1,x", ','), std::nullopt);

    EXPECT_EQ(GameUtils::JoinArray(std::vector<int>{}, ','), "");
    EXPECT_EQ(GameUtils::JoinArray(std::vector<int>{5}, ','), "5");
    EXPECT_EQ(GameUtils::JoinList(std::vector<ObjectId>{ObjectId::Knife, ObjectId::Axe}, ';'), "Knife;Axe");
    EXPECT_EQ(GameUtils::JoinArray(std::vector<float>{1.5f, -0.25f}, ','), "1.5,-0.25");
    // Compared exactly: 0.1 has no exact binary form, so the text must carry enough digits to give
    // back the same float.
    auto back = GameUtils::SplitToArray<float>(GameUtils::JoinArray(std::vector<float>{0.1f, 3.0f}, ','), ',');
    EXPECT_EQ(back, (std::vector<float>{0.1f, 3.0f}));
}

TEST(GameUtils, ShuffleKeepsEveryElementOnce) {
    std::vector<int> list;
    for (int i = 0; i < 50; ++i) list.push_back(i);
    std::vector<int> shuffled = list;
    GameUtils::Shuffle(shuffled);
    EXPECT_EQ(shuffled.size(), list.size());
    // The list was built in rising order, so sorting the shuffled copy must restore it. A changed
    // order is not demanded, since a shuffle may by chance return the same one.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    std::vector<int> empty;
    GameUtils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(GameUtils, RandomEnumValueReachesEveryMember) {
    std::set<CategoryId> seen;
    // The draws are random, so the count is large enough to make a miss negligible: with 20
    // equally likely members, a given one is missed with chance 0.95^2000, below 1e-40.
    for (int i = 0; i < 2000; ++i) seen.insert(GameUtils::RandomEnumValue<CategoryId>());
    EXPECT_EQ(seen.size(), engine::EnumValues<CategoryId>().size());
}

TEST(GameUtils, GridsRoundTripThroughRows) {
    Array2D<int> grid(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) grid(r, c) = r * 10 + c;
    auto rows = GameUtils::ToJagged(grid);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(GameUtils::ToRect(rows), grid);
    // The second row is one short; its missing cell is filled with 0.
    Array2D<int> ragged = GameUtils::ToRect(std::vector<std::vector<int>>{{1, 2}, {3}});
    EXPECT_EQ(ragged.GetLength(1), 2);
    EXPECT_EQ(ragged(1, 1), 0);
}

TEST(XmlUtils, RecordsRoundTripAndBadTextGivesNothing) {
    DataWeapon item;
    item.id = ObjectId::Pistol;
    // The angle brackets have to be escaped on writing, or the name would read as a tag.
    item.name = "Pistol <9mm>";
    item.mass = 0.5f;
    item.groupType = CategoryId::FireArm;
    item.para1 = "0.25";
    auto back = XmlUtils::Deserialize<DataWeapon>(XmlUtils::Serialize(item));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->id, ObjectId::Pistol);
    EXPECT_EQ(back->name, "Pistol <9mm>");
    EXPECT_EQ(back->mass, 0.5f);
    EXPECT_EQ(back->para1, "0.25");
    // This is well-formed XML, but one field that is not a number rejects the whole record.
    EXPECT_EQ(XmlUtils::Deserialize<DataWeapon>("<DataWeapon><mass>heavy</mass></DataWeapon>"), std::nullopt);
    EXPECT_EQ(XmlUtils::Deserialize<DataWeapon>("not xml"), std::nullopt);
}

}  // namespace
