// Shared helpers: the insertion-ordered map, the local date-time and the clamped maths.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

using namespace engine;

TEST(OrderedMapTest, IterationFollowsInsertionAndSurvivesErases) {
    OrderedMap<int, std::string> m;
    for (int id : {30, 10, 20, 40}) m.Set(id, "v" + std::to_string(id));
    EXPECT_EQ(m.Keys(), (std::vector<int>{30, 10, 20, 40}));
    m.Set(10, "again");  // replacing keeps the place
    // Remove tells whether the key was there, so the second call for 20 gives false.
    EXPECT_TRUE(m.Remove(20));
    EXPECT_FALSE(m.Remove(20));
    m.Set(20, "back");  // a key inserted again goes to the end
    EXPECT_EQ(m.Keys(), (std::vector<int>{30, 10, 40, 20}));
    EXPECT_EQ(*m.Find(10), "again");
    EXPECT_EQ(m.Find(99), nullptr);
    // Add refuses a key that is already present and leaves its value alone, unlike Set, which
    // replaces it.
    EXPECT_FALSE(m.Add(30, "no"));
    EXPECT_EQ(m[30], "v30");
    m[50];  // operator[] adds a default value at the end
    EXPECT_EQ(m.Count(), 5u);
    // Erasing while walking keeps the rest in order.
    for (auto it = m.begin(); it != m.end();) it = (it->first % 20 == 0) ? m.Erase(it) : std::next(it);
    // 40 and 20 divide by 20 and go; 30, 10 and 50 leave a remainder of 10 and stay in their old
    // order. Erase returns the next position, so the loop must not step again after it.
    EXPECT_EQ(m.Keys(), (std::vector<int>{30, 10, 50}));
    std::string out;
    EXPECT_TRUE(m.TryGetValue(10, out));
    EXPECT_EQ(out, "again");
    OrderedMap<int, std::string> copy = m;  // a copy has its own index
    copy.Remove(30);
    EXPECT_TRUE(m.ContainsKey(30));
    EXPECT_EQ(copy.Keys(), (std::vector<int>{10, 50}));
    m.Clear();
    EXPECT_TRUE(m.empty());
}

TEST(DateTimeTest, TextReadsBackToTheSameValue) {
    // The text holds whole seconds, so the equality below needs Now to carry nothing finer.
    DateTime now = DateTime::Now();
    ASSERT_TRUE(now.IsValid());
    auto parsed = DateTime::Parse(now.ToText());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, now);
    auto unix = now.ToUnix();
    ASSERT_TRUE(unix);
    EXPECT_EQ(DateTime::FromUnix(*unix), now);

    DateTime d{2024, 2, 29, 7, 5, 9};
    EXPECT_EQ(d.ToText(), "2024-02-29T07:05:09");
    EXPECT_EQ(DateTime::Parse("2024-02-29 07:05:09"), d);
    EXPECT_LT(d, (DateTime{2024, 3, 1, 0, 0, 0}));
    // These break the fixed layout or the calendar: 2023 has no 29 February, hours stop at 23, and
    // the month needs two digits.
    for (const char* bad : {"", "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01T24:00:00",
                            "2024-01-01T00:60:00", "2024-1-01T00:00:00", "2024-01-01T00:00:00Z",
                            "2024-01-01X00:00:00", "+024-01-01T00:00:00", "abcd-01-01T00:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    // The struct can hold a day that does not exist; ToUnix then gives no value.
    EXPECT_FALSE((DateTime{2023, 2, 29, 0, 0, 0}).ToUnix());
}

TEST(MathTest, ClampedInterpolationAndWrapping) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4) << "clamped";
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 2), 0) << "an empty range gives 0, not NaN";
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    // The result lies in [0, len): -0.5 with length 2 wraps up to 1.5, and 4 gives 0 rather than
    // 2.
    struct { float t, len, want; } repeats[] = {{5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0}, {0, 3, 0}};
    for (auto c : repeats) EXPECT_NEAR(Mathf::Repeat(c.t, c.len), c.want, 1e-5f) << c.t << " mod " << c.len;
    // From 10 to 350 is 340 degrees, or -20 the short way. Half of that is -10, which lands on 0.
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4f) << "the short way round";
    EXPECT_NEAR(Mathf::DeltaAngle(0, 540), 180, 1e-4f) << "(-180, 180]";
    // A zero vector has no direction, so it stays zero instead of being divided by its length of
    // 0.
    EXPECT_EQ(Vec3{}.Normalized(), Vec3{});
    EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 2}, 2), (Vec2{2, 2}));
}
