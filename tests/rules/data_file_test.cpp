/*
 * Tests the path from raw data-file text to typed records. SplitCsvText cuts text into numbered
 * CsvRows, and each row remembers its file and line; ReadEscortShip and ReadMerchantCards then
 * turn those rows into EscortShip and MerchantCard values. Every refusal is a DataFileError that
 * carries the file name, a line number and a message. The line number is 0 when the fault concerns
 * the whole file. Most tests compare the full message text, so changing a wording or the order of
 * the checks shows up here. Rows and cards are numbered from 1, while fields within a row are
 * numbered from 0.
 */
#include "rules/data_file.h"

#include "rules/card_file.h"
#include "rules/escort_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

// Reads every field through FieldCount and Field so whole tables compare with one EXPECT_EQ. An
// empty line becomes an empty inner vector rather than being dropped, which is how the cases below
// tell "no fields" from "no row".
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
        std::string text;
        Table rows;
    };
    // Fields are split at every ';' with no quoting or trimming, so blanks and tabs stay in the
    // field. Only a final line end is swallowed: "a\nb\nc\n" gives three rows, "\n" alone gives
    // one empty row, and "" gives none. CR LF line ends and a leading byte-order mark are removed,
    // and a 1000-byte line is still accepted.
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
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "B1;x\r\nB2;y\r\n",
         {{"B1", "x"}, {"B2", "y"}}},
        {"tabs are blanks", "a\t;\tb", {{"a\t", "\tb"}}},
        {"longest line", std::string(1000, 'x'), {{std::string(1000, 'x')}}},
    };
    for (const Case& c : cases) {
        // Each case runs independently and is labelled by its name, so one failing case does not
        // hide the others.
        EXPECT_EQ(Fields(SplitCsvText(c.text, "x.csv")), c.rows) << c.name;
    }
}

TEST(LoadCsv, RefusesTextTheGameCannotShowNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* problem;
    };
    const std::string longest(1000, 'x');
    std::string tooLarge;
    while (tooLarge.size() <= kMaxDataFileBytes) {
        tooLarge += "t1;1000;Ship;1\n";
    }
    const std::vector<Case> cases = {
        {"line of 1001 bytes", "a\n" + longest + "y\n", 2, "длиннее 1000 байт"},
        {"line end not counted", longest + "\r\n" + longest + "\n\n" + longest + "yy", 4,
         "длиннее 1000 байт"},
        {"long line past the size limit", std::string(kMaxDataFileBytes + 10, 'x'), 1,
         "длиннее 1000 байт"},
        {"file over the size limit", tooLarge, 0, "файл больше 1048576 байт"},
        {"blank lines past the size limit", std::string(kMaxDataFileBytes + 1, '\n'), 0,
         "файл больше 1048576 байт"},
        {"carriage returns alone", "a;1\rb;2\r", 1, "возврат каретки"},
        {"utf-16 little-endian",
         std::string("\xFF\xFE"
                     "a\0;\0",
                     6),
         1, "UTF-16"},
        {"utf-16 big-endian", std::string("\xFE\xFF\0a", 4), 1, "UTF-16"},
        {"utf-16 without a mark", std::string("a\0;\0b\0", 6), 1, "нулевой байт"},
        {"single-byte Cyrillic", "ok\nB1;\xDD\xF1\xEC\xE8\xED\xE5\xF6;1;1\n", 2,
         "не в кодировке UTF-8 (позиция 4)"},
        {"cut sequence at the end", "B1;\xD0", 1, "не в кодировке UTF-8"},
        {"overlong encoding", "\xC0\xBB", 1, "не в кодировке UTF-8"},
        {"encoded surrogate", "\xED\xA0\x80", 1, "не в кодировке UTF-8"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 1, "не в кодировке UTF-8"},
        {"bell", "B1;Ship\x07;1;1", 1, "управляющий символ U+0007 (позиция 8)"},
        {"delete", "\x7F", 1, "управляющий символ U+007F"},
        {"C1 control", "\xC2\x85", 1, "управляющий символ U+0085"},
        {"escape", "\n\n\x1B[31m", 3, "управляющий символ U+001B"},
    };
    for (const Case& c : cases) {
        try {
            SplitCsvText(c.text, "x.csv");
            // ADD_FAILURE instead of FAIL keeps the loop going, so every refused case is still
            // checked after one is wrongly accepted.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.File(), "x.csv") << c.name;
            EXPECT_EQ(error.Line(), c.line) << c.name;
            // Only the distinctive part of the message has to appear, so the file-and-line prefix
            // is checked through File and Line instead.
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST(LoadCsv, RowsKnowTheirFileAndLine) {
    const CsvRows rows = SplitCsvText("a\n\nb;c\n", "escort.csv");
    ASSERT_EQ(rows.Size(), 3);
    EXPECT_EQ(rows[3].File(), "escort.csv");
    EXPECT_EQ(rows[3].Line(), 3);
}

TEST(LoadCsv, ReadingPastTheEndOfARowNamesFileAndLine) {
    // Field is 0-based: the short second row has fields 0 and 1 only. Field(2) is one past its
    // end, and Field(-1) is before its start; both must throw with the row's file and line, and
    // the text must contain both.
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

// The kind and the class of an escort as the game reads them (blanks ignored, the number ends
// at the first character that cannot belong to it, no number is 0, rounded half to even), then
// checked against the field's own range.
TEST(EscortFile, ReadsKindAndClassAsNumbersInTheirOwnRanges) {
    struct Case {
        const char* kind;
        const char* classCode;
        int readKind;  // 0: the line is refused with `problem`
        int readClass;
        const char* problem;
    };
    const char* const kNotAKind = " не 1 (эсминец) и не 2 (корвет)";
    // Worked readings: "1.5" and "2.5" both round to 2 (half to even), "8.5" to 8, and "9.5" to
    // 10, which lies outside 1..9. "0 4" loses its blank and reads 4, while "1 0" reads 10. "1e0"
    // and "6d0" stop at the letter, "1.2.3" stops at the second point and "7-1" at the minus.
    // "0.5" rounds to 0, and only 1 and 2 are kinds.
    const std::vector<Case> cases = {
        {"1", "9", 1, 9, nullptr},
        {" 2 ", "1 ", 2, 1, nullptr},
        {"+1", "0 4", 1, 4, nullptr},
        {"1.5", "8.5", 2, 8, nullptr},
        {"2.5", "2.4999", 2, 2, nullptr},
        {"2x", "5 Flower", 2, 5, nullptr},
        {"1e0", "6d0", 1, 6, nullptr},
        {"1.2.3", "7-1", 1, 7, nullptr},
        {"0", "1", 0, 0, "тип корабля «0»"},
        {"0.5", "1", 0, 0, "тип корабля «0.5»"},
        {"", "1", 0, 0, "тип корабля «»"},
        {"x1", "1", 0, 0, "тип корабля «x1»"},
        {"3", "1", 0, 0, "тип корабля «3»"},
        {"-1", "1", 0, 0, "тип корабля «-1»"},
        {"- 1", "1", 0, 0, "тип корабля «- 1»"},
        {"32769", "1", 0, 0, "тип корабля «32769»"},
        {"1e400", "1", 0, 0, "тип корабля «1e400»"},
        {"1", "0", 0, 0, "класс корабля «0» вне 1..9"},
        {"1", "1 0", 0, 0, "класс корабля «1 0» вне 1..9"},
        {"1", "9.5", 0, 0, "класс корабля «9.5» вне 1..9"},
        {"1", "-9", 0, 0, "класс корабля «-9» вне 1..9"},
        {"1", "65537", 0, 0, "класс корабля «65537» вне 1..9"},
        {"1", "V&W", 0, 0, "класс корабля «V&W» вне 1..9"},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("B1;HMS Walker;") + c.kind + ";" + c.classCode;
        SCOPED_TRACE(line);
        const CsvRows rows = SplitCsvText("\n" + line + "\n", kEscortFile);
        if (c.problem == nullptr) {
            const EscortShip ship = ReadEscortShip(rows[2]);
            EXPECT_EQ(ship.Kind, c.readKind);
            EXPECT_EQ(ship.ClassCode, c.readClass);
            continue;
        }
        try {
            ReadEscortShip(rows[2]);
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.Line(), 2);
            // The whole message is compared: the file-and-line prefix, then the problem. Kind
            // problems also end with kNotAKind, while class problems carry their range inside the
            // case text.
            std::string expected = std::string("Файл данных «escort.csv», строка 2: ") + c.problem;
            if (expected.find("тип корабля") != std::string::npos) {
                expected += kNotAKind;
            }
            EXPECT_EQ(error.what(), expected);
        }
    }
}

TEST(MerchantCardFile, ReadsEachLineAsACard) {
    // Five lines: t1, a blank line, t2 with blanks inside its tonnage and a CR LF end, t3 with a
    // fifth field, and t5 whose hits field is "x". The fifth field does not stop the t3 line from
    // being read.
    const CsvRows rows = SplitCsvText(
        "t1;4952;Empire Gilbert;2\n\nt2; 7 031 ;Empire Moonbeam;3\r\nt3;8093;British "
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

TEST(MerchantCardFile, TakesNumbersUpToTheirFieldsLimits) {
    // Unlike the escort fields, these values stay as read doubles without rounding: tonnage 0.4
    // and hits 1.5 and 0.6 survive. The limits 2147483647 and 32767 are inclusive, "-0" and the
    // underflowing 1e-400 read 0, and a second t1 card is accepted.
    const NumberedList<MerchantCard> cards = ReadMerchantCards(
        SplitCsvText("t1;2147483647;A;32767\nt2;-0;B;1.5\nt3;1e-400;C;1\nt4;x;D;0\nt1;0.4;E;0.6\n",
                     "t1-t5.csv"));
    ASSERT_EQ(cards.Size(), 5);
    EXPECT_DOUBLE_EQ(cards[1].Tonnage, 2147483647);
    EXPECT_DOUBLE_EQ(cards[1].Hits, 32767);
    EXPECT_DOUBLE_EQ(cards[2].Tonnage, 0);
    EXPECT_DOUBLE_EQ(cards[2].Hits, 1.5) << "kept as read: the rules use it so";
    EXPECT_DOUBLE_EQ(cards[3].Tonnage, 0) << "too small for a double reads as 0";
    EXPECT_DOUBLE_EQ(cards[4].Hits, 0) << "another table may have cards without hits";
    EXPECT_DOUBLE_EQ(cards[5].Tonnage, 0.4);
    EXPECT_DOUBLE_EQ(cards[5].Hits, 0.6) << "a card under one hit is allowed beside one with hits";
}

TEST(MerchantCardFile, RejectsUnusableFiles) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* problem;  // what the message says after the file and the line
    };
    const std::vector<Case> cases = {
        {"short line", "t1;1000;A;1\nt2;2000;B\nt3;3000;C;1\n", 2,
         "в карточке судна меньше четырёх полей (таблица; тоннаж; название; попадания)"},
        {"no small freighters", "t2;2000;B;1\nt3;3000;C;1\nt4;100;D;1\n", 0,
         "нет ни одной карточки таблицы t1 с числом попаданий от 1"},
        {"no tankers", "t1;1000;A;1\nt2;2000;B;1\n", 0,
         "нет ни одной карточки таблицы t3 с числом попаданий от 1"},
        {"tags are exact", "T1;1000;A;1\nt2;2000;B;1\nt3;3000;C;1\n", 0,
         "нет ни одной карточки таблицы t1 с числом попаданий от 1"},
        {"empty file", "", 0, "нет ни одной карточки таблицы t1 с числом попаданий от 1"},
        {"tankers without hits", "t1;1000;A;1\nt2;2000;B;1\nt3;3000;C;0\nt3;100;D;0.4\n", 0,
         "нет ни одной карточки таблицы t3 с числом попаданий от 1"},
        // Every torpedo passes over a target under one hit: no card of the table can be hit.
        {"small freighters under one hit", "t1;1000;A;0.6\nt2;2000;B;1\nt3;3000;C;1\n", 0,
         "нет ни одной карточки таблицы t1 с числом попаданий от 1"},
        {"largest tonnage plus one", "t1;2147483648;A;1\nt2;2000;B;1\nt3;3000;C;1\n", 1,
         "тоннаж «2147483648» вне 0..2147483647"},
        {"largest tonnage and a fraction", "t1;2147483647.4;A;1\nt2;2000;B;1\nt3;3000;C;1\n", 1,
         "тоннаж «2147483647.4» вне 0..2147483647"},
        // Rounded it would be 0, but the losses would count it as read.
        {"tonnage a fraction below 0", "t1;-0.4;A;1\nt2;2000;B;1\nt3;3000;C;1\n", 1,
         "тоннаж «-0.4» вне 0..2147483647"},
        {"largest hits plus one", "t1;1000;A;1\nt2;2000;B;32768\nt3;3000;C;1\n", 2,
         "число попаданий «32768» вне 0..32767"},
        {"largest hits and a fraction", "t1;1000;A;1\nt2;2000;B;32767.4\nt3;3000;C;1\n", 2,
         "число попаданий «32767.4» вне 0..32767"},
        {"negative hits", "t1;1000;A;1\nt2;2000;B;1\nt3;3000;C;-0.4\n", 3,
         "число попаданий «-0.4» вне 0..32767"},
        {"tonnage past a double", "t1;1000;A;1\nt2;2000;B;1\nt3;1e400;C;1\n", 3,
         "тоннаж «1e400» вне 0..2147483647"},
        {"tab in a name", "t1;1000;A\tB;1\nt2;2000;B;1\nt3;3000;C;1\n", 1,
         "знак табуляции в названии судна"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadMerchantCards(SplitCsvText(c.text, "t1-t5.csv"));
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.File(), "t1-t5.csv");
            EXPECT_EQ(error.Line(), c.line);
            std::string expected = "Файл данных «t1-t5.csv»";
            // A line of 0 leaves the line part out of the message entirely: the file name is
            // followed directly by ": ".
            if (c.line > 0) {
                expected += ", строка " + std::to_string(c.line);
            }
            EXPECT_EQ(error.what(), expected + ": " + c.problem);
        }
    }
}

}  // namespace
}  // namespace brinemark::rules
