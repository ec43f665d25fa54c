/*
 * Checks the engine's enum name tables: enums are declared with the macros, then read back through
 * ToString, ParseEnum, EnumValues and EnumRegistry. The declarations mix implicit, explicit and
 * nested values, and the tests compare names, numbers and order against them. The registry test
 * compares addresses, so a lookup by type or by name must return the same object as EnumInfoOf.
 */
#include <gtest/gtest.h>
#include "engine/serial/Enum.h"

namespace game_enums {
TW_ENUM(ColliderShape, Box, Circle, Capsule)
TW_ENUM(ObjectId, None = 0, Shotgun = 11, Javelin = 12, TomatoMan2 = 27, PlasticMan2, MetalMan)

struct Gun {
    // Auto has no value of its own, so it counts on from Burst = 4 and becomes 5.
    TW_NESTED_ENUM(Mode, Single, Burst = 4, Auto)
};

enum class Plain { First, Second };
TW_DESCRIBE_ENUM(Plain, First, Second)
}  // namespace game_enums

using namespace engine;
using namespace game_enums;

TEST(Enum, NamesFollowDeclaration) {
    EXPECT_EQ(ToString(ColliderShape::Circle), "Circle");
    EXPECT_EQ(ToString(ObjectId::Javelin), "Javelin");
    // PlasticMan2 has no explicit value and follows TomatoMan2 = 27.
    EXPECT_EQ(static_cast<int>(ObjectId::PlasticMan2), 28);
    EXPECT_EQ(ToString(ObjectId::MetalMan), "MetalMan");
    EXPECT_EQ(ToString(Gun::Mode::Auto), "Auto");
    EXPECT_EQ(static_cast<int>(Gun::Mode::Auto), 5);
    EXPECT_EQ(ToString(Plain::Second), "Second");
    // A value with no member prints as its number.
    EXPECT_EQ(ToString(static_cast<ObjectId>(99)), "99");
    const auto& info = EnumInfoOf<ObjectId>();
    ASSERT_EQ(info.entries().size(), 6u);
    EXPECT_EQ(info.entries()[3].name, "TomatoMan2");
    EXPECT_EQ(info.entries()[3].value, 27);
    EXPECT_EQ(info.typeName(), "ObjectId");
}

TEST(Enum, ParseByNameNumberAndCase) {
    struct Case {
        const char* text;
        bool exactCase;
        std::optional<ObjectId> value;
    } cases[] = {
        {"Javelin", true, ObjectId::Javelin},    {"javelin", false, ObjectId::Javelin},
        {"javelin", true, std::nullopt},         {"JAVELIN", false, ObjectId::Javelin},
        {"12", true, ObjectId::Javelin},         {" Shotgun ", false, ObjectId::Shotgun},
        {"-3", false, static_cast<ObjectId>(-3)}, {"Pistol", false, std::nullopt},
        {"", false, std::nullopt},               {"1.5", false, std::nullopt},
    };
    // A whole number is accepted even when no member has it: "-3" gives ObjectId(-3), while the
    // unknown name "Pistol" gives nullopt. The spaces around " Shotgun " are ignored.
    for (auto& c : cases) EXPECT_EQ(ParseEnum<ObjectId>(c.text, c.exactCase), c.value) << c.text;
    EXPECT_EQ(ParseEnum<Gun::Mode>("burst"), Gun::Mode::Burst);
    EXPECT_EQ(ParseEnum<Plain>("first"), Plain::First);
}

TEST(Enum, RegistryFindsEveryDeclaredEnum) {
    const EnumInfo* byType = EnumRegistry::Find(typeid(ColliderShape));
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(byType, &EnumInfoOf<ColliderShape>());
    // A nested enum is registered under its bare name, without the Gun:: in front.
    EXPECT_EQ(EnumRegistry::FindByName("Mode"), &EnumInfoOf<Gun::Mode>());
    EXPECT_EQ(EnumRegistry::Find(typeid(int)), nullptr);
    EXPECT_EQ(EnumRegistry::FindByName("NoSuchEnum"), nullptr);
}

TEST(Enum, ValuesInDeclarationOrder) {
    const auto& v = EnumValues<ColliderShape>();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], ColliderShape::Box);
    EXPECT_EQ(v[2], ColliderShape::Capsule);
}
