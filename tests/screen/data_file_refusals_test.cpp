// What the start does with data files that would break the game: it stops, before any roll of
// the dice, with one error box naming the file and the line, and exit status 1.
#include "screen/data_files.h"
#include "screen/form1.h"
#include "screen/start_up.h"
#include "screen/user_prompts.h"
#include "tests/screen/pipe_watch.h"
#include "tests/screen/prepared_application.h"
#include "tests/screen/shipped_files.h"
#include "tests/support/scripted_dice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

using testing::ScriptedDice;

// Each yes/no question is answered yes, and every error text is kept in the order it was shown. A
// case can then check that exactly one error box came up and read what it said.
class FakePrompts : public UserPrompts {
  public:
    bool AskYesNo(const QString&, const QString&) override { return true; }
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }

    // An empty list means no error box was shown.
    std::vector<std::string> errors;
};

using testing::ShippedFile;
using testing::WriteFile;

// The next search starts past the text just put in, at + to.size(). A replacement that contains
// `from` is therefore not matched again. For "a\nb\n" with "\n" to "\r\n", the matches are at 1
// and then 4, giving "a\r\nb\r\n".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The lines of a file whose first field is not `tag`, or whose first field is with the last
// field replaced.
std::string EditLines(const std::string& text, const std::string& tag, const char* lastField) {
    // Each kept line keeps its own line end. A last line without '\n' runs to the end of the text.
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // end is moved one past the '\n', so the line taken below includes its line end.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        start = end;
        // This is a prefix test on the tag followed by ';'. A line for "t2" matches "t2;…" but not
        // "t20;…", and "B1" does not match " B1;…".
        if (line.rfind(tag + ";", 0) != 0) {
            result += line;
        } else if (lastField != nullptr) {
            // Everything up to and including the last ';' is kept, then the new field and a plain
            // '\n' are added. For example, "t2;5000;Name;3\n" with "0" becomes "t2;5000;Name;0\n".
            // With a null field, the matching lines are dropped.
            result += line.substr(0, line.rfind(';') + 1) + lastField + "\n";
        }
    }
    return result;
}

// This counts line ends. For a file that ends with '\n', the count plus one is the number of a
// line appended after it; escortEnd and cardsEnd are built this way.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The QString's UTF-16 code units are copied in the machine's byte order, two bytes per unit, with
// no byte-order mark. The case that wants a mark prepends "\xFF\xFE" itself.
std::string Utf16(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    return std::string(reinterpret_cast<const char*>(text.utf16()),
                       static_cast<std::size_t>(text.size()) * 2);
}

// Content writes the case's text under the file's name. Absent writes nothing there. Folder
// creates a directory with that name.
enum class Form { Content, Absent, Folder };

// One row of the table: a file to write, and either the lead ship the load must give or a fragment
// of the single error it must raise.
struct LoadCase {
    const char* name;
    const char* file;  // the file the case writes; the other is the shipped one
    std::string content;
    // A fragment of the error naming the file and the line; empty for files that load.
    std::string message;
    const char* leadShip = nullptr;  // files that load: slot 1 of group B1 (roll 1)
    Form form = Form::Content;
};

// Each case sets up a fresh folder holding the two data files, with one of them taken from the
// case. Cases with no message must load. Every other case must stop the start with status 1 and
// one matching error.
TEST(DataFileRefusals, EveryUnusableFileStopsTheStartNamingFileAndLine) {
    const testing::TranslationRemover translationRemover;
    const std::string escort = ShippedFile("escort.csv");
    const std::string cards = ShippedFile("t1-t5.csv");
    // The UTF-8 byte-order mark, put before the CRLF versions of the shipped files.
    const std::string bom = "\xEF\xBB\xBF";
    const char* kEscort = "escort.csv";
    const char* kCards = "t1-t5.csv";
    // This is the line number of anything appended to the shipped file.
    const std::string escortEnd = std::to_string(LineCount(escort) + 1);
    const std::string cardsEnd = std::to_string(LineCount(cards) + 1);
    const std::string twoMoreB2 = "B2;Extra 1;2;5\nB2;Extra 2;2;5\n";  // B2 has nine

    // Messages are fragments, found anywhere in the error text. Line numbers count from 1, and
    // some cases without a line name only the file.
    const std::vector<LoadCase> cases = {
        // Files that load, the reading rules kept: blanks in numbers, further fields, other
        // tags, blank lines; Windows line ends and a byte-order mark.
        {"shipped files", kEscort, escort, "", "Hurricane"},
        {"crlf and byte-order mark", kEscort, bom + ReplaceAll(escort, "\n", "\r\n"), "",
         "Hurricane"},
        {"crlf and byte-order mark in the cards", kCards, bom + ReplaceAll(cards, "\n", "\r\n"), "",
         "Hurricane"},
        {"reading rules", kEscort, "B1;HMS Walker; 1 ;4.0;further;fields\n\n \n" + escort, "",
         "HMS Walker"},
        {"other tags and further fields", kCards,
         cards + "t9;1000;Other;0\nT1;100;Capital;1;note\n\nt1; 1 000 ;Blanks;2\n", "",
         "Hurricane"},

        // 1: lines longer than 1000 bytes.
        {"ten-megabyte name", kEscort, "B1;" + std::string(10'000'000, 'x') + ";1;4\n" + escort,
         "«escort.csv», строка 1: строка длиннее 1000 байт"},
        {"escort line of 1001 bytes", kEscort, escort + "B1;" + std::string(994, 'x') + ";1;4\n",
         "«escort.csv», строка " + escortEnd + ": строка длиннее 1000 байт"},
        {"card line of 1001 bytes", kCards, cards + "t1;1000;" + std::string(991, 'x') + ";1\n",
         "«t1-t5.csv», строка " + cardsEnd + ": строка длиннее 1000 байт"},

        // 2: files that would start a campaign without escorts.
        {"empty escort file", kEscort, "", "«escort.csv»: в файле нет ни одного корабля"},
        {"blank lines only", kEscort, "\n \n\t\n\n", "«escort.csv»: в файле нет ни одного корабля"},
        {"commas", kEscort, ReplaceAll(escort, ";", ","),
         "«escort.csv», строка 1: неизвестная группа «B1,Hurricane,1,4»"},
        {"tabs", kEscort, ReplaceAll(escort, ";", "\t"),
         "«escort.csv», строка 1: неизвестная группа «B1\tHurricane\t1\t4»"},
        {"utf-16", kEscort, "\xFF\xFE" + Utf16(escort),
         "«escort.csv», строка 1: файл в кодировке UTF-16, нужна UTF-8"},
        {"utf-16 without a mark", kEscort, Utf16(escort),
         "«escort.csv», строка 1: нулевой байт (позиция 2)"},
        {"carriage returns alone", kEscort, ReplaceAll(escort, "\n", "\r"),
         "«escort.csv», строка 1: возврат каретки внутри строки (позиция 17)"},
        {"lower-case group", kEscort, escort + "b1;HMS Lowly;1;4\n",
         "«escort.csv», строка " + escortEnd + ": неизвестная группа «b1»"},
        {"blank before the group", kEscort, " B1;HMS Blank;1;4\n" + escort,
         "«escort.csv», строка 1: неизвестная группа « B1»"},
        {"a group without ships", kEscort, EditLines(escort, "C3", nullptr),
         "«escort.csv»: в группе C3 нет ни одного корабля"},

        // 3: every line checked, whatever group the dice draw.
        {"eleventh ship", kEscort, escort + twoMoreB2,
         "«escort.csv», строка " + std::to_string(LineCount(escort) + 2) +
             ": в группе B2 больше 10 кораблей"},
        {"other group code", kEscort, escort + "D1;HMS Nowhere;1;4\n",
         "«escort.csv», строка " + escortEnd + ": неизвестная группа «D1»"},
        {"three fields", kEscort, "C4;HMCS Short;2\n" + escort,
         "«escort.csv», строка 1: у корабля меньше четырёх полей"},
        {"group code alone", kEscort, escort + "A3\n",
         "«escort.csv», строка " + escortEnd + ": у корабля меньше четырёх полей"},
        {"kind 3", kEscort, "A3;USS Odd;3;5\n" + escort,
         "«escort.csv», строка 1: тип корабля «3» не 1 (эсминец) и не 2 (корвет)"},
        {"class 10", kEscort, "A3;USS Odd;1;10\n" + escort,
         "«escort.csv», строка 1: класс корабля «10» вне 1..9"},
        {"class 0", kEscort, "A3;USS Odd;1;x\n" + escort,
         "«escort.csv», строка 1: класс корабля «x» вне 1..9"},
        {"empty name", kEscort, "C2;;2;5\n" + escort,
         "«escort.csv», строка 1: нет названия корабля"},

        // 5: numbers that do not fit their fields, named with the field's own range.
        {"kind past 32 bits", kEscort, "B1;HMS Wrap;4294967297;4\n" + escort,
         "«escort.csv», строка 1: тип корабля «4294967297» не 1 (эсминец) и не 2 (корвет)"},
        {"class past 16 bits", kEscort, "B1;HMS Wrap;1;65537\n" + escort,
         "«escort.csv», строка 1: класс корабля «65537» вне 1..9"},
        {"negative kind", kEscort, "B1;HMS Wrap;-1;4\n" + escort,
         "«escort.csv», строка 1: тип корабля «-1» не 1 (эсминец) и не 2 (корвет)"},
        {"negative class", kEscort, "B1;HMS Wrap;1;-1\n" + escort,
         "«escort.csv», строка 1: класс корабля «-1» вне 1..9"},
        {"tonnage 1e20", kCards, "t1;1e20;Huge;2\n" + cards,
         "«t1-t5.csv», строка 1: тоннаж «1e20» вне 0..2147483647"},
        {"tonnage 1e300", kCards, "t1;1e300;Huge;2\n" + cards,
         "«t1-t5.csv», строка 1: тоннаж «1e300» вне 0..2147483647"},
        {"tonnage past a double", kCards, "t2;1e400;Huge;2\n" + cards,
         "«t1-t5.csv», строка 1: тоннаж «1e400» вне 0..2147483647"},
        {"negative tonnage", kCards, cards + "t3;-5000;Minus;2\n",
         "«t1-t5.csv», строка " + cardsEnd + ": тоннаж «-5000» вне 0..2147483647"},
        {"hits past 64 bits", kCards, "t1;1000;Tough;99999999999999999999\n" + cards,
         "«t1-t5.csv», строка 1: число попаданий «99999999999999999999» вне 0..32767"},
        // The card keeps the number as read: rounded it would pass, and count as negative loss.
        {"tonnage a fraction below 0", kCards, "t1;-0.4;Minus;2\n" + cards,
         "«t1-t5.csv», строка 1: тоннаж «-0.4» вне 0..2147483647"},
        {"negative hits", kCards, "t1;1000;Minus;-1\n" + cards,
         "«t1-t5.csv», строка 1: число попаданий «-1» вне 0..32767"},
        {"large freighters without hits", kCards, EditLines(cards, "t2", "0"),
         "«t1-t5.csv»: нет ни одной карточки таблицы t2 с числом попаданий от 1"},
        {"no tankers", kCards, EditLines(cards, "t3", nullptr),
         "«t1-t5.csv»: нет ни одной карточки таблицы t3"},
        {"empty card file", kCards, "", "«t1-t5.csv»: нет ни одной карточки таблицы t1"},
        {"short card", kCards, "t1;1000;Short\n" + cards,
         "«t1-t5.csv», строка 1: в карточке судна меньше четырёх полей"},

        // 6: text that is not UTF-8, or holds control characters.
        {"single-byte Cyrillic name", kEscort, escort + "C1;\xDD\xF1\xEC\xE8\xED\xE5\xF6;1;6\n",
         "«escort.csv», строка " + escortEnd + ": текст не в кодировке UTF-8 (позиция 4)"},
        {"single-byte Cyrillic card", kCards, "t1;1000;\xCA\xEE\xF0\xE0\xE1\xEB\xFC;2\n" + cards,
         "«t1-t5.csv», строка 1: текст не в кодировке UTF-8 (позиция 9)"},
        {"nul in a name", kEscort, std::string("B1;HMS\0Nul;1;4\n", 15) + escort,
         "«escort.csv», строка 1: нулевой байт (позиция 7)"},
        {"bell in a name", kEscort, "B1;HMS Bell\a;1;4\n" + escort,
         "«escort.csv», строка 1: управляющий символ U+0007 (позиция 12)"},
        {"tab in a name", kEscort, "B1;HMS\tTab;1;4\n" + escort,
         "«escort.csv», строка 1: знак табуляции в названии корабля"},

        // Missing files, and a folder where a file should be.
        {"no escort file", kEscort, "", "«escort.csv»: не удалось открыть файл", nullptr,
         Form::Absent},
        {"no card file", kCards, "", "«t1-t5.csv»: не удалось открыть файл", nullptr, Form::Absent},
        {"folder", kEscort, "", "«escort.csv»: не обычный файл", nullptr, Form::Folder},
    };

    for (const LoadCase& c : cases) {
        // The case name is attached to every failure inside this iteration.
        SCOPED_TRACE(c.name);
        // The temporary folder is removed at the end of each iteration, so no case sees another
        // case's files.
        QTemporaryDir folder;
        const bool escortCase = std::string(c.file) == kEscort;
        // The file the case does not test is written from its shipped copy, so any refusal can
        // only come from the case's own file.
        WriteFile(folder.filePath(escortCase ? kCards : kEscort), escortCase ? cards : escort);
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        if (c.form == Form::Content) {
            WriteFile(path, c.content);
        } else if (c.form == Form::Folder) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(c.file)));
        }

        FakePrompts prompts;
        Form1::Options options;
        // The folder is passed as the bytes QFile::encodeName gives for the local file system.
        options.dataFolder = QFile::encodeName(folder.path());
        options.prompts = &prompts;
        // A case that must load builds the form and loads it directly. Slot 1's name is then
        // compared with the case's leadShip.
        if (c.message.empty()) {
            ScriptedDice dice{{10, 1}};
            options.random = &dice;
            Form1 form(options);
            EXPECT_NO_THROW(form.Form_Load());
            EXPECT_EQ(form.state().Ships[1].Name, c.leadShip);
            EXPECT_TRUE(prompts.errors.empty());
            // This skips the refusal checks, which apply only to cases with a message.
            continue;
        }
        ScriptedDice noRolls;  // the files are refused before the group is drawn
        options.random = &noRolls;
        // The whole start-up path is run here, and it must return exit status 1 rather than throw.
        EXPECT_EQ(RunBrinemark(*qApp, options), 1);
        ASSERT_EQ(prompts.errors.size(), 1u);
        // The fragment is searched for inside the error, so text around the file name and line
        // number is not fixed by this check.
        EXPECT_NE(prompts.errors[0].find(c.message), std::string::npos)
            << "message: " << prompts.errors[0] << "\nexpected: " << c.message;
    }
}

// A FIFO named escort.csv sits where the escort file should be. The start must refuse it as not a
// regular file instead of blocking on open until something writes to it.
TEST(DataFileRefusals, NamedPipeIsRefusedWithoutWaitingForAWriter) {
    const testing::TranslationRemover translationRemover;
    QTemporaryDir folder;
    WriteFile(folder.filePath("t1-t5.csv"), ShippedFile("t1-t5.csv"));
    testing::PipeWatch pipe(folder.path(), QStringLiteral("escort.csv"));

    FakePrompts prompts;
    ScriptedDice noRolls;
    Form1::Options options;
    options.dataFolder = QFile::encodeName(folder.path());
    options.prompts = &prompts;
    options.random = &noRolls;
    // This call has to return on its own; a start that opened the pipe for reading would wait here
    // for a writer.
    const int status = RunBrinemark(*qApp, options);

    // The test expects Stop to report false; a true result is reported as the pipe having been
    // opened for reading.
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for reading";
    EXPECT_EQ(status, 1);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("«escort.csv»: не обычный файл"), std::string::npos)
        << prompts.errors[0];
}

// Dice that fail as a broken part of the program would.
class BrokenDice : public rules::RandomSource {
  public:
    // Every roll throws, so the first roll made during the start fails with this text.
    int Roll(int) override { throw std::runtime_error("генератор сломан"); }
};

// No data folder is set here, so the start gets as far as rolling the dice before the failure.
TEST(StartUp, AnyOtherErrorShowsInTheErrorBoxWithStatusOne) {
    const testing::TranslationRemover translationRemover;
    FakePrompts prompts;
    BrokenDice dice;
    Form1::Options options;
    options.prompts = &prompts;
    options.random = &dice;

    EXPECT_EQ(RunBrinemark(*qApp, options), 1);

    ASSERT_EQ(prompts.errors.size(), 1u);
    // The box shows a fixed prefix followed by the exception's own what() text, and nothing else.
    EXPECT_EQ(prompts.errors[0], "Игра не может начаться: генератор сломан");
}

}  // namespace
}  // namespace brinemark::screen
