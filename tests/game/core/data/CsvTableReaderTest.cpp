/*
 * Checks the CSV reader along the path its data takes: text is split into rows of cells, headers
 * are matched to the fields of a struct, and cells are converted to the types of those fields. The
 * key and value reader at the end fills a single record instead. Failures come back as text in the
 * result, with the table's name and usually a line, so the tests check the result before they
 * index its records. Row is the target type wherever cells are converted.
 */
#include <gtest/gtest.h>
#include "game/core/data/CsvTableReader.h"
#include "game/core/data/ObjectId.h"
#include "game/core/utils/CommaLocale.h"
#include "engine/core/Log.h"

using namespace Tumblewick;

namespace {

// Some defaults differ from what an empty cell or a zero would give: mass is -1, count is 7 and
// spriteUIPath is "default". That lets a test tell a field the reader left alone from one it
// filled.
struct Row {
    std::string name;
    float mass = -1;
    std::string spriteUIPath = "default";
    int count = 7;
    bool flag = false;
    ObjectId id = ObjectId::None;
    std::vector<std::string> tags;
    std::vector<int> nums;
    int64_t big = 0;
    int16_t small = 0;
    double ratio = 0;
    TW_FIELDS(Row, name, mass, spriteUIPath, count, flag, id, tags, nums, big, small, ratio)
};

struct SplitCase {
    const char* label;
    std::string text;
    std::vector<CsvRow> rows;
};

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

// Rules the cases pin down: a comma at the end of a line adds no empty cell, while an empty cell
// in the middle stays; blank lines give no row; a backslash before a quote or an n is an escape
// inside quotes, but stays as written in a bare cell.
TEST_P(CsvSplit, GivesTheRows) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(CsvTableReader::ParseCsv(c.text, ','), c.rows) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSplit,
    ::testing::Values(
        SplitCase{"two lines", "a,b,c\n1,2,3", {{"a", "b", "c"}, {"1", "2", "3"}}},
        SplitCase{"empty middle cell", "a,,c", {{"a", "", "c"}}},
        SplitCase{"trailing comma", "a,b,", {{"a", "b"}}},
        SplitCase{"trailing comma and line feed", "a,b,\n", {{"a", "b"}}},
        SplitCase{"quoted separator", "x,\"hello, world\",y", {{"x", "hello, world", "y"}}},
        SplitCase{"doubled quote", "\"say \"\"hi\"\"\",z", {{"say \"hi\"", "z"}}},
        SplitCase{"backslash quote", "\"a\\\"b\"", {{"a\"b"}}},
        SplitCase{"backslash n", "\"one\\ntwo\"", {{"one\ntwo"}}},
        SplitCase{"backslash elsewhere is kept", "\"c:\\dir\",a\\nb", {{"c:\\dir", "a\\nb"}}},
        SplitCase{"text after a closing quote", "ab\"cd\"e,f", {{"abcd", "e", "f"}}},
        SplitCase{"empty quoted cell", "x,\"\",y", {{"x", "", "y"}}},
        SplitCase{"line ends inside quotes", "\"a\r\nb\",c\nd", {{"a\r\nb", "c"}, {"d"}}},
        SplitCase{"blank lines and CR LF", "\n\na\r\n\r\nb\r\n\n", {{"a"}, {"b"}}},
        SplitCase{"last line without a line end", "h\nlast", {{"h"}, {"last"}}},
        SplitCase{"lone carriage returns", "a\rb", {{"a"}, {"b"}}},
        SplitCase{"cells are not trimmed", " a , b ", {{" a ", " b "}}},
        SplitCase{"empty text", "", {}}),
    [](const auto& info) {
        // GoogleTest wants parameter names made of letters, digits and underscores and unique in
        // the suite, so "two lines" becomes "two_lines" and labels must not differ in punctuation
        // alone. The cast is needed because isalnum is undefined for a negative char.
        std::string n;
        for (char ch : std::string(info.param.label)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(CsvTable, KeepsTheLineOfEveryRow) {
    CsvTable t = CsvTableReader::ParseTable("h\n\n\"multi\nline\",x\r\nlast", ',', "Data/T");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.lines, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(t.Where(2), "Data/T:5");
    EXPECT_TRUE(t.error.empty());
}

// The open quote runs to the end of the text, so its row is dropped whole, even a cell finished
// before the quote (last in the fourth case). Rows above it stay.
TEST(CsvTable, AQuoteLeftOpenLeavesOutOnlyItsOwnRow) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<CsvRow> rows;
        const char* where;
    } cases[] = {
        {"a lone quote on the last line", "name\nok\nfine\n\"", {{"name"}, {"ok"}, {"fine"}}, "Data/Open:4"},
        {"a lone quote after a line end", "name\nok\n\"\n", {{"name"}, {"ok"}}, "Data/Open:3"},
        {"a quote that takes the rest", "name\nok\n\"never closed,\nmore", {{"name"}, {"ok"}}, "Data/Open:3"},
        {"a quote opened after cells", "name,x\nok,1\nlast,\"2\n", {{"name", "x"}, {"ok", "1"}}, "Data/Open:3"},
        {"a quote on the header", "\"name\nok", {}, "Data/Open:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CsvTable t = CsvTableReader::ParseTable(c.text, ',', "Data/Open");
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.lines.size(), t.rows.size());
        EXPECT_NE(t.error.find(std::string(c.where) + ": a quoted cell opened here is never closed"), std::string::npos)
            << t.error;
    }
}

TEST(CsvTable, AQuoteLeftOpenIsReportedWhereItOpened) {
    CsvTable t = CsvTableReader::ParseTable("name\nok\n\"never closed,\nmore", ',', "Data/Open");
    EXPECT_NE(t.error.find("Data/Open:3"), std::string::npos) << t.error;
    // The row ok is complete and stands in t.rows, yet a table that carries an error gives no
    // records here.
    auto read = CsvTableReader::ReadTable<Row>(t);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.records.empty());
}

TEST(CsvHeaders, FoldedNamesMatchOnlyAllLowercaseFields) {
    EXPECT_EQ(CsvTableReader::FoldHeader("Sprite UI Path"), "spriteuipath");
    EXPECT_EQ(CsvTableReader::FoldHeader("Mass (kg)"), "masskg");

    // Folding lowers letters and drops blanks and brackets, so Name finds name. But spriteuipath
    // does not equal spriteUIPath, and that column is passed over without an error: a field with
    // capitals needs its exact header.
    auto folded = CsvTableReader::ReadTable<Row>("Name,Mass,Sprite UI Path\nbox,2.5,Icons/Box\n");
    ASSERT_TRUE(folded.ok()) << folded.error;
    ASSERT_EQ(folded.records.size(), 1u);
    EXPECT_EQ(folded.records[0].name, "box");
    EXPECT_EQ(folded.records[0].mass, 2.5f);
    EXPECT_EQ(folded.records[0].spriteUIPath, "default");

    auto exact = CsvTableReader::ReadTable<Row>("spriteUIPath\nIcons/Box\n");
    ASSERT_TRUE(exact.ok()) << exact.error;
    EXPECT_EQ(exact.records[0].spriteUIPath, "Icons/Box");
}

TEST(CsvHeaders, AnExactHeaderWinsOverAFoldedOne) {
    // Both headers fit mass. The exact one supplies the value although it stands second, and the
    // pair does not count as a repeated header.
    auto r = CsvTableReader::ReadTable<Row>("MASS,mass\n1,2\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.records[0].mass, 2.0f);
}

TEST(CsvRecords, ShortRowsAndEmptyCellsKeepDefaults) {
    // The last row is not blank. It gives three empty cells, as its final comma adds none, so
    // spriteUIPath is missing there just as in the row named short.
    auto r = CsvTableReader::ReadTable<Row>("name,mass,count,spriteUIPath\nfull,1,2,p\nshort\n,,,\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[1].name, "short");
    EXPECT_EQ(r.records[1].mass, -1.0f);
    EXPECT_EQ(r.records[1].count, 7);
    EXPECT_EQ(r.records[2].name, "");
    EXPECT_EQ(r.records[2].spriteUIPath, "default");
    EXPECT_EQ(r.lines, (std::vector<int>{2, 3, 4}));
}

TEST(CsvRecords, NumbersUseTheDecimalPointWhateverTheLocale) {
    CsvRecords<Row> r, comma;
    {
        twtest::CommaLocale locale;
        RecordProperty("locale", locale.name());
        TW_REQUIRE_COMMA_LOCALE(locale);
        r = CsvTableReader::ReadTable<Row>("mass,ratio,count,big\n1.5,0.25,-3,2.5\n");
        // The quotes keep 1,5 in one cell. As a number it is refused even while the locale uses a
        // decimal comma.
        comma = CsvTableReader::ReadTable<Row>("mass\n\"1,5\"\n");
    }
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.records[0].mass, 1.5f);
    EXPECT_EQ(r.records[0].ratio, 0.25);
    EXPECT_EQ(r.records[0].count, -3);
    EXPECT_EQ(r.records[0].big, 2);
    EXPECT_FALSE(comma.ok());
}

TEST(CsvRecords, ConvertsEveryKindOfField) {
    auto r = CsvTableReader::ReadTable<Row>(
        "id,flag,tags,nums,big,small\n"
        "Pistol,true,\"a,b,c\",\"1,2,3\",2.5,7\n"
        "9,FALSE,solo,4,3.5,-2\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.records[0].id, ObjectId::Pistol);
    EXPECT_TRUE(r.records[0].flag);
    EXPECT_EQ(r.records[0].tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(r.records[0].nums, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.records[0].big, 2);  // halves round to even
    EXPECT_EQ(r.records[0].small, 7);
    EXPECT_EQ(r.records[1].id, ObjectId::Pistol);  // by number
    EXPECT_FALSE(r.records[1].flag);
    EXPECT_EQ(r.records[1].tags, (std::vector<std::string>{"solo"}));
    // Together with 2.5 giving 2, this rules out cutting off (3.5 would give 3) and rounding
    // halves up (2.5 would give 3).
    EXPECT_EQ(r.records[1].big, 4);
    EXPECT_EQ(r.records[1].small, -2);
}

struct BadCell {
    const char* table;
    const char* mentions;
};

TEST(CsvRecords, ACellThatDoesNotConvertStopsTheReadAtItsLine) {
    // An int cell must be whole, so 1.0 fails for count, while big, an int64_t, takes 2.5 and
    // rounds it. 40000 is past the int16_t limit of 32767.
    const BadCell cases[] = {
        {"name,mass\nok,1\nbad,heavy\nnever,2\n", "Data/Bad:3"},
        {"id\npistol\n", "Data/Bad:2"},            // names match in exact case
        {"count\n1.0\n", "Data/Bad:2"},            // not a whole number
        {"flag\nyes\n", "Data/Bad:2"},
        {"nums\n\"1,x\"\n", "Data/Bad:2"},
        {"small\n40000\n", "Data/Bad:2"},
    };
    for (const BadCell& c : cases) {
        auto r = CsvTableReader::ReadTable<Row>(c.table, "Data/Bad");
        EXPECT_FALSE(r.ok()) << c.table;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
    // Records read before the bad cell are kept beside the error, so having records does not show
    // that the read succeeded.
    auto partial = CsvTableReader::ReadTable<Row>(cases[0].table, "Data/Bad");
    ASSERT_EQ(partial.records.size(), 1u);
    EXPECT_EQ(partial.records[0].name, "ok");
    EXPECT_NE(partial.error.find("mass"), std::string::npos) << partial.error;
}

TEST(CsvRecords, ARepeatedHeaderAndAnEmptyTextAreErrors) {
    auto repeated = CsvTableReader::ReadTable<Row>("name,mass,name\nx,1,y\n", "Data/Rep");
    EXPECT_FALSE(repeated.ok());
    EXPECT_NE(repeated.error.find("Data/Rep:1"), std::string::npos) << repeated.error;
    auto empty = CsvTableReader::ReadTable<Row>("\n\n", "Data/Empty");
    EXPECT_FALSE(empty.ok());
    EXPECT_NE(empty.error.find("Data/Empty"), std::string::npos) << empty.error;
}

TEST(CsvKeyValue, ReadsOneRecordFromKeyAndValueColumns) {
    engine::LogCapture log;
    // 0 and 1 are the columns of key and value. Blanks after a key are dropped here, though the
    // splitter keeps them, and a row with an empty key is skipped.
    auto r = CsvTableReader::ReadRecord<Row>("key,value,note\nname  ,Bob,trailing blanks go\n,ignored\nmass,2.5\ncount,\n",
                                             0, 1, "Data/Settings");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record.name, "Bob");
    EXPECT_EQ(r.record.mass, 2.5f);
    EXPECT_EQ(r.record.count, 7);  // empty value keeps the default
    // Fields no row names are reported.
    EXPECT_TRUE(log.Contains("spriteUIPath"));
    EXPECT_FALSE(log.Contains("field mass"));
}

TEST(CsvKeyValue, ARepeatedKeyIsAnErrorWithBothLines) {
    auto r = CsvTableReader::ReadRecord<Row>("key,value\nmass,1\n\nmass,2\n", 0, 1, "Data/Settings");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("Data/Settings:4"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Data/Settings:2"), std::string::npos) << r.error;
}

}  // namespace
