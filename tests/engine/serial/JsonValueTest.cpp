#include <gtest/gtest.h>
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
        EXPECT_NE(err.find(c.where), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(JsonValue, DeepNestingIsRefusedNotCrashed) {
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
    EXPECT_EQ(v->Dump(), R"({"a":1,"a":3})");
    EXPECT_TRUE(v->Remove("a"));
    EXPECT_EQ(v->Dump(), "{}");
}
