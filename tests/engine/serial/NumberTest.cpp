/*
 * Tests the conversions between numbers and text, the Format functions and their Parse
 * counterparts. Floats are written with the fewest digits that read back to the same value, with
 * .0 added to plain whole numbers, and parsing returns an empty optional for text it can't use in
 * full. Changing the process locale must not affect either direction; ParseFloat refuses a decimal
 * comma, while ParseDecimal accepts one.
 */
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include "engine/core/Log.h"
#include "engine/serial/Number.h"

using namespace engine;

TEST(FormatFloat, ShortestFormWithPointZero) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},          {12.5f, "12.5"},       {0.0f, "0.0"},         {-0.0f, "-0.0"},
        {0.1f, "0.1"},          {-3.0f, "-3.0"},       {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100.0"},      {1e20f, "1e+20"},      {1.5e-7f, "1.5e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    // 1/3 needs all eight digits of 0.33333334 to read back as the same float. Forms with an
    // exponent, such as 1e+20, get no .0.
    for (auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(FormatFloat, EveryFloatReadsBackBitForBit) {
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // Random bits also hit NaN and infinity, which are written as "0" and so can't round trip.
        if (!std::isfinite(f)) continue;
        std::string text = FormatFloat(f);
        auto back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Bits are compared because -0.0f == 0.0f is true, and a lost sign would go unseen.
        ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f)) << text;
    }
}

TEST(FormatFloat, NonFiniteIsWrittenAsZeroAndLogged) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // A new capture for each value, so the count of 1 belongs to this value alone.
        LogCapture log;
        EXPECT_EQ(FormatFloat(bad), "0");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
}

TEST(FormatFloat, FixedDecimalsForTheLog) {
    EXPECT_EQ(FormatFloat(1.5, 3), "1.500");
    EXPECT_EQ(FormatFloat(0.0, 3), "0.000");
    EXPECT_EQ(FormatFloat(123.4567, 2), "123.46");
    LogCapture log;
    EXPECT_EQ(FormatFloat(std::nan(""), 3), "0.000");
    EXPECT_EQ(log.Lines().size(), 0u);  // the log formats its own time stamp with this
}

TEST(FormatFloat, DoubleAndIntAndBool) {
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(2.0), "2.0");
    EXPECT_EQ(FormatInt(-42), "-42");
    // INT64_MIN has no positive int64 counterpart, so negating it before printing the digits would
    // overflow.
    EXPECT_EQ(FormatInt(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
}

TEST(ParseNumbers, Floats) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},  {" 2 ", 2.0f},   {"+3", 3.0f},       {"-0.25", -0.25f}, {"1e3", 1000.0f},
        {".5", 0.5f},   {"abc", {}},     {"1.5x", {}},       {"", {}},          {"   ", {}},
        {"nan", {}},    {"inf", {}},     {"1e39", {}},       {"-", {}},         {"+-1", {}},
        {"0x10", {}},   {"1,5", {}},
    };
    // 1e39 is above the float maximum of about 3.4e38 and is refused instead of becoming infinity.
    for (auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumbers, Ints) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"42", 42},      {"-7", -7},          {" 12\n", 12},         {"+5", 5},     {"2147483647", 2147483647},
        {"2147483648", {}}, {"1.0", {}},      {"12abc", {}},         {"", {}},      {"1e3", {}},
    };
    // 2147483647 is the largest 32-bit int; one more must fail, not wrap. "1.0" and "1e3" are
    // refused although their values are whole.
    for (auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(ParseNumbers, BoolsIgnoreCase) {
    EXPECT_EQ(ParseBool("True"), true);
    EXPECT_EQ(ParseBool("false"), false);
    EXPECT_EQ(ParseBool("TRUE"), true);
    EXPECT_EQ(ParseBool(" fAlSe "), false);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
    EXPECT_EQ(ParseBool("1"), std::nullopt);
    EXPECT_EQ(ParseBool(""), std::nullopt);
}

TEST(ParseNumbers, DecimalEntryTakesCommaAsPoint) {
    EXPECT_EQ(ParseDecimal("1,5"), 1.5f);
    EXPECT_EQ(ParseDecimal("1.5"), 1.5f);
    EXPECT_EQ(ParseDecimal("-0,25"), -0.25f);
    // One comma is read as the point; with two, the text is no number.
    EXPECT_EQ(ParseDecimal("1,2,3"), std::nullopt);
    EXPECT_EQ(ParseDecimal(""), std::nullopt);
    EXPECT_EQ(ParseDecimalDouble("0,1"), 0.1);
}

namespace {
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST(ParseNumbers, ProcessLocaleChangesNothing) {
    // The locale takes ownership of the facet and deletes it, so the new has no matching delete
    // here.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    std::string written = FormatFloat(2.5f);
    auto read = ParseFloat("2.5");
    std::locale::global(old);
    EXPECT_EQ(written, "2.5");
    EXPECT_EQ(read, 2.5f);
}
