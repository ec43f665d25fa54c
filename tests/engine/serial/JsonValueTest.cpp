/*
 * Pins down JsonValue, the JSON tree that the field codecs read and write: Parse builds it from
 * text and Dump writes it back without spaces. Numbers keep the text they were written in, object
 * keys keep their order, and string bytes that are not UTF-8 survive. Failed parses are checked by
 * a piece of the error message, often with line and column.
 */
#include <gtest/gtest.h>
#include <clocale>
#include "engine/serial/JsonValue.h"

using engine::JsonValue;

TEST(JsonValue, ParseAndDumpKeepNumbersAndOrder) {
    const char* text = R"( { "b" : 1.50, "a":[true,false,null,-0,1e5,"x"], "c":{} } )";
    auto v = JsonValue::Parse(text);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->IsObject());
    EXPECT_EQ(v->Keys()[0], "b");
    EXPECT_EQ(v->Find("b")->Text(), "1.50");  // number text exactly as written
    EXPECT_EQ(v->Dump(), R"({"b":1.50,"a":[true,false,null,-0,1e5,"x"],"c":{}})");
}

TEST(JsonValue, StringEscapesRoundTrip) {
    std::string raw = "quote\" back\\ slash/ nl\n tab\t ctl\x01 utf8 \xC3\xA9\xE2\x82\xAC";
    JsonValue s = JsonValue::MakeString(raw);
    std::string dumped = s.Dump();
    EXPECT_EQ(dumped, "\"quote\\\" back\\\\ slash/ nl\\n tab\\t ctl\\u0001 utf8 \xC3\xA9\xE2\x82\xAC\"");
    auto back = JsonValue::Parse(dumped);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Text(), raw);
}

TEST(JsonValue, UnicodeEscapesBecomeUtf8) {
    auto v = JsonValue::Parse(R"("\u00e9\u20ac\ud83d\ude00\ud800x\/")");
    ASSERT_TRUE(v);
    // A lone surrogate half becomes U+FFFD.
    EXPECT_EQ(v->Text(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBDx/");
}

TEST(JsonValue, ByteOrderMarkIsSkipped) {
    auto v = JsonValue::Parse("\xEF\xBB\xBF{\"a\":1}");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Find("a")->Text(), "1");
}

TEST(JsonValue, BadTextFailsWithPosition) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"", "line 1, column 1"},
        {"{\"a\":1,}", "line 1, column 8"},
        {"{\n  \"a\": 01}", "line 2, column 9"},
        {"[1 2]", "line 1, column 4"},
        {"\"open", "unterminated"},
        {"{\"a\":1} x", "after the value"},
        {"tru", "line 1, column 1"},
        {"1.", "bad number"},
        {"-", "bad number"},
        {"\"a\tb\"", "control character"},
        {"\"\\q\"", "bad escape"},
        {"{a:1}", "key in quotes"},
        {"NaN", "unexpected"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(JsonValue::Parse(c.text, &err)) << c.text;
        // Columns count from 1 and point at the character that can't be accepted: in {"a":1,} that
        // is the closing brace, the eighth character.
        EXPECT_NE(err.find(c.where), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(JsonValue, DeepNestingIsRefusedNotCrashed) {
    // A parser that recurses once per bracket could use up the stack here, so there has to be a
    // depth limit. 200 levels must still pass.
    std::string deep(100000, '[');
    std::string err;
    EXPECT_FALSE(JsonValue::Parse(deep, &err));
    EXPECT_NE(err.find("nested too deeply"), std::string::npos);
    std::string ok = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(JsonValue::Parse(ok));
}

TEST(JsonValue, RepeatedKeyLastOneWins) {
    auto v = JsonValue::Parse(R"({"a":1,"a":2})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Find("a")->Text(), "2");
    v->Set("a", JsonValue::MakeInt(3));
    // Both entries stay in the object. Find and Set work on the last one, while Remove takes out
    // both and leaves {}.
    EXPECT_EQ(v->Dump(), R"({"a":1,"a":3})");
    EXPECT_TRUE(v->Remove("a"));
    EXPECT_EQ(v->Dump(), "{}");
}

TEST(JsonValue, EveryNumberKeepsItsTextEvenBeyondADouble) {
    // 1 followed by 400 zeros, far above the double maximum of about 1.8e308, so a trip through a
    // double would lose it.
    const std::string huge = "1" + std::string(400, '0');
    const std::string text = "[-0,0,7,-12,2.50,1E+2,18446744073709551615,18446744073709551616,-9223372036854775808,"
                             "-9223372036854775809,1e400,-1.5E+999,1e-400," + huge + "]";
    auto v = JsonValue::Parse(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Dump(), text);
    EXPECT_EQ(v->Items()[0].Text(), "-0");
    EXPECT_EQ(v->Items()[10].Text(), "1e400");
    // The same inside objects and after strings that hold digits.
    auto o = JsonValue::Parse(R"({"n":"1e400","a":[1e400,{"b":-2e999}],"c":3})");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Dump(), R"({"n":"1e400","a":[1e400,{"b":-2e999}],"c":3})");
}

TEST(JsonValue, BytesThatAreNotUtf8StayAsTheyAreInStrings) {
    struct Case {
        std::string text, key, value;
    } cases[] = {
        {"{\"k\xff\":\"a\xc3 b\xed\xa0\x80\"}", "k\xff", "a\xc3 b\xed\xa0\x80"},
        // Characters of the last private-use block beside such bytes are kept too.
        {"{\"\xf4\x8f\xbe\x80\":\"\xf4\x8f\xbf\xbf\xfe\"}", "\xf4\x8f\xbe\x80", "\xf4\x8f\xbf\xbf\xfe"},
        {"{\"\\udbff\\udf80\":\"\xc0\xaf\"}", "\xf4\x8f\xbe\x80", "\xc0\xaf"},
    };
    for (const Case& c : cases) {
        std::string err;
        auto v = JsonValue::Parse(c.text, &err);
        ASSERT_TRUE(v) << err;
        ASSERT_EQ(v->size(), 1u);
        EXPECT_EQ(v->Keys()[0], c.key);
        EXPECT_EQ(v->Items()[0].Text(), c.value);
        auto again = JsonValue::Parse(v->Dump());
        ASSERT_TRUE(again);
        // Comparing the two dumps checks that the odd bytes can be read again after a write and
        // come out the same.
        EXPECT_EQ(again->Dump(), v->Dump());
    }
}

TEST(JsonValue, PositionsAfterOddPartsStayTrue) {
    struct Case {
        // A std::string, because two cases contain a NUL byte and pass an explicit length; built
        // from the bare literal, the text would end at the NUL.
        std::string text;
        const char* where;
    } cases[] = {
        {"[1e400, \"\xff\xfe\", x]", "line 1, column 15: unexpected character"},
        {"[\"\\ud800\", \"\xff\",\n 1 2]", "line 2, column 4: expected ',' or ']'"},
        {"[1e400e]", "line 1, column 7: expected ',' or ']'"},
        // The library stops at a NUL byte as at the end of the text: JSON allows none there.
        {std::string("{\"a\":1}\0", 8), "line 1, column 8: unexpected text after the value"},
        {std::string("[1,\0]", 5), "line 1, column 4: unexpected"},
        {"\"\xff", "line 1, column 3: unterminated string"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(JsonValue::Parse(c.text, &err)) << c.text;
        // Each byte that is not UTF-8 counts as one column: 14 bytes stand before the x of the
        // first case, so the error is at column 15.
        EXPECT_NE(err.find(c.where), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(JsonValue, FloatTextIsTheSameUnderACommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale installed";
    auto v = JsonValue::Parse("[1.5,-0.25,2.5e-3,1.5e400]");
    // Restored before the assertions: a failing ASSERT_TRUE leaves the test at once, and later
    // tests would then run under the comma locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Dump(), "[1.5,-0.25,2.5e-3,1.5e400]");
}
