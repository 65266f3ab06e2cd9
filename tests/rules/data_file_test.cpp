#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/card_file.h"
#include "rules/data_file.h"

namespace brinemark::rules {
namespace {

std::vector<std::vector<std::string>> Fields(const CsvRows& rows) {
    std::vector<std::vector<std::string>> result;
    for (const CsvRow& row : rows) {
        std::vector<std::string> fields;
        for (int i = 0; i < row.FieldCount(); ++i) {
            fields.push_back(row.Field(i));
        }
        result.push_back(fields);
    }
    return result;
}

using Table = std::vector<std::vector<std::string>>;

TEST(LoadCsv, SplitsEveryLineAtEverySeparator) {
    struct Case {
        const char* name;
        const char* text;
        Table rows;
    };
    const std::vector<Case> cases = {
        {"empty separators", "a;;b", {{"a", "", "b"}}},
        {"trailing separator", "a;b;", {{"a", "b", ""}}},
        {"blanks stay in the fields", "a ; b", {{"a ", " b"}}},
        {"no separator", "abc", {{"abc"}}},
        {"three lines, final line end", "a\nb\nc\n", {{"a"}, {"b"}, {"c"}}},
        {"empty line has no fields", "a\n\nb\nc\n", {{"a"}, {}, {"b"}, {"c"}}},
        {"no final line end", "a;1\nb;2", {{"a", "1"}, {"b", "2"}}},
        {"windows line ends", "a;1\r\nb;2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"empty file", "", {}},
        {"only a line end", "\n", {{}}},
        {"utf-8 text", "B1;Эсминец B;1;1", {{"B1", "Эсминец B", "1", "1"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fields(SplitCsvText(c.text, "x.csv")), c.rows) << c.name;
    }
}

TEST(LoadCsv, RowsKnowTheirFileAndLine) {
    const CsvRows rows = SplitCsvText("a\n\nb;c\n", "escort.csv");
    ASSERT_EQ(rows.Size(), 3);
    EXPECT_EQ(rows[3].File(), "escort.csv");
    EXPECT_EQ(rows[3].Line(), 3);
}

TEST(LoadCsv, ReadingPastTheEndOfARowNamesFileAndLine) {
    const CsvRows rows = SplitCsvText("B1;HMS Hurricane;1;4\nB1;HMS Watchman\n", "escort.csv");
    EXPECT_EQ(rows[2].Field(1), "HMS Watchman");
    try {
        rows[2].Field(2);
        FAIL() << "a short row was read past its end";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.File(), "escort.csv");
        EXPECT_EQ(error.Line(), 2);
        EXPECT_NE(std::string(error.what()).find("escort.csv"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("2"), std::string::npos);
    }
    EXPECT_THROW(rows[2].Field(-1), DataFileError);
}

TEST(MerchantCardFile, ReadsEachLineAsACard) {
    const CsvRows rows =
        SplitCsvText("t1;4952;Empire Gilbert;2\n\nt2; 7 031 ;Empire Moonbeam;3\r\nt3;8093;British "
                     "Freedom;3;extra\nt5;6000;Fort Ville Marie;x\n",
                     "t1-t5.csv");
    const NumberedList<MerchantCard> cards = ReadMerchantCards(rows);
    ASSERT_EQ(cards.Size(), 4) << "the blank line is skipped";
    EXPECT_EQ(cards[1].Tag, "t1");
    EXPECT_EQ(cards[1].OriginalTag, "t1");
    EXPECT_EQ(cards[1].Name, "Empire Gilbert");
    EXPECT_DOUBLE_EQ(cards[1].Tonnage, 4952);
    EXPECT_DOUBLE_EQ(cards[1].Hits, 2);
    EXPECT_DOUBLE_EQ(cards[2].Tonnage, 7031) << "blanks in a number are ignored";
    EXPECT_EQ(cards[3].Name, "British Freedom");
    EXPECT_DOUBLE_EQ(cards[4].Hits, 0) << "a field without a number reads 0";
}

TEST(MerchantCardFile, RejectsUnusableFiles) {
    struct Case {
        const char* name;
        const char* text;
        int line;
    };
    const std::vector<Case> cases = {
        {"short line", "t1;1000;A;1\nt2;2000;B\nt3;3000;C;1\n", 2},
        {"no small freighters", "t2;2000;B;1\nt3;3000;C;1\nt4;100;D;1\n", 0},
        {"no tankers", "t1;1000;A;1\nt2;2000;B;1\n", 0},
        {"tags are exact", "T1;1000;A;1\nt2;2000;B;1\nt3;3000;C;1\n", 0},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        try {
            ReadMerchantCards(SplitCsvText(c.text, "t1-t5.csv"));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.File(), "t1-t5.csv") << c.name;
            EXPECT_EQ(error.Line(), c.line) << c.name;
        }
    }
}

}  // namespace
}  // namespace brinemark::rules
