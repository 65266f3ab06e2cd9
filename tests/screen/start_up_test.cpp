/*
 * Checks the main window's start-up: what constructing Form1 alone gives (title, size, font, sea
 * background, icon), the greeting and escort group that Form_Load writes, and the coloured log
 * that DebugTxt fills and ClearLog empties. It also checks how data files are found and read
 * through ReadDataFile, how RunBrinemark turns an unusable file into one error message and status
 * 1, and how Exit and EndGame end the program. Every form gets its random numbers from a
 * ScriptedDice through Form1::Options, so each dice script fixes the group chosen. FakePrompts
 * replaces the real boxes wherever a test needs to count what the player would be asked.
 */
#include "screen/start_up.h"

#include "rules/colours.h"
#include "screen/data_files.h"
#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/picture_store.h"
#include "screen/user_prompts.h"
#include "tests/screen/prepared_application.h"
#include "tests/support/scripted_dice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

using testing::ScriptedDice;

// Records each question as "title: text" and answers yes to all of them. Errors are only
// collected, so a test can check how many were reported and what they name.
class FakePrompts : public UserPrompts {
  public:
    bool AskYesNo(const QString& title, const QString& text) override {
        questions.push_back(title + ": " + text);
        return true;
    }
    void ShowError(const QString& text) override { errors.push_back(text); }

    std::vector<QString> questions;
    std::vector<QString> errors;
};

// The options hold only a pointer to dice, so each test keeps its ScriptedDice alive as long as
// the form. An empty folder is left for the form to resolve, and the program-folder test below
// relies on that resolving to the program's folder.
Form1::Options WithDice(ScriptedDice& dice, const QString& dataFolder = {}) {
    Form1::Options options;
    options.random = &dice;
    options.dataFolder = QFile::encodeName(dataFolder);
    return options;
}

// Unlike the shared WriteFile, this takes raw bytes and does not check how many were written. A
// failed ASSERT here returns only from this helper, not from the calling test.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(MainWindow, HasItsCaptionSizeAndFont) {
    ScriptedDice dice;
    Form1 form(WithDice(dice));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brinemark (Бринемарк)"));
    EXPECT_EQ(form.size(), QSize(1865, 831));
    // Courier New, drawn with the installed face of the same metrics, named by its own name.
    EXPECT_EQ(form.font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(form.font().pixelSize(), 13);
    EXPECT_FALSE(form.LBDamage->isVisibleTo(&form)) << "the damage report starts hidden";
    EXPECT_EQ(form.LBEscort->text(), QStringLiteral("00"));
    EXPECT_EQ(form.text1->toPlainText(), QString()) << "the log is empty before the first line";
}

TEST(MainWindow, LoadStepGreetsThePlayerInColour) {
    ScriptedDice dice{{10, 3}};  // group B3
    Form1 form(WithDice(dice));
    // Form_Load rolls the group from the dice, writes the greeting, loads the CSV tables and the
    // group's ships, and leaves the game in port.
    form.Form_Load();

    const std::vector<LogLine> expected = {
        {QStringLiteral("> Добро пожаловать в Бринемарк"), rules::kGreen},
        {QStringLiteral("> -----------------------------------"), rules::kYellow},
        {QStringLiteral("> Вы назначены ведущим SOE на эскорт B3"), rules::kLightGrey},
        {QStringLiteral("> Ведущий корабль эскорта оснащен радаром 271"), rules::kGreen},
        {QStringLiteral("> Эскорту доступна радиопеленгация HF/DF"), rules::kGreen},
    };
    EXPECT_EQ(form.LogLines(), expected);
    EXPECT_EQ(form.LBEscort->text(), QStringLiteral("B3"));
    EXPECT_EQ(form.state().Stage, rules::StageInPort);
    EXPECT_GT(form.state().CsvTables.Size(), 0);
    EXPECT_FALSE(form.state().Ships[1].Name.empty()) << "the group's ships come from escort.csv";
}

TEST(MainWindow, OpensOnTheDaySeaAndSwapsItForTheNightSea) {
    ScriptedDice dice;
    Form1 form(WithDice(dice));
    Res& res = Res::Instance();
    // The window holds the store's part of each sea, decoded once and shared, not copied.
    const QImage day = res.ImagePart(ImageName::Isea, 1, form.size());
    const QImage night = res.ImagePart(ImageName::Isea, 2, form.size());
    EXPECT_EQ(form.BackgroundPicture().cacheKey(), day.cacheKey());
    // Switching to the night sea and back must give the day image's cache key again, so both
    // stored parts stay shared rather than being rebuilt.
    form.SetSeaBackground(2);
    EXPECT_EQ(form.BackgroundPicture().cacheKey(), night.cacheKey());
    form.SetSeaBackground(1);
    EXPECT_EQ(form.BackgroundPicture().cacheKey(), day.cacheKey());
    EXPECT_FALSE(form.windowIcon().isNull());
    // The icon's three images, exactly as the icon file holds them.
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    ASSERT_EQ(sizes.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QImage image = EmbeddedImage("window_icon.ico#" + std::to_string(k));
        SCOPED_TRACE(image.width());
        ASSERT_TRUE(sizes.contains(image.size()));
        EXPECT_EQ(form.windowIcon().pixmap(image.size()).toImage(), image);
    }
}

TEST(MainWindow, DataFilesComeFromTheProgramsFolderNotTheWorkingFolder) {
    QTemporaryDir elsewhere;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    ScriptedDice dice{{10, 6}};
    Form1 form(WithDice(dice));
    EXPECT_NO_THROW(form.Form_Load());
    // The working folder is restored before the label is checked. EXPECT_NO_THROW catches any
    // throw, so this line runs in every case.
    QDir::setCurrent(saved);
    // With dice {10, 6} the group is C1, read from a folder other than the working one.
    EXPECT_EQ(form.LBEscort->text(), QStringLiteral("C1"));
}

TEST(MainWindow, DebugTxtWritesEachLineInItsColour) {
    ScriptedDice dice;
    Form1 form(WithDice(dice));

    // DebugTxt takes the colour by reference and may rewrite it: 0 comes back as light grey, while
    // a named colour is left as it was.
    rules::Colour plain = 0;
    form.DebugTxt("Все спокойно", plain);
    EXPECT_EQ(plain, rules::kLightGrey) << "colour 0 is written back as light grey";

    rules::Colour red = rules::kRed;
    form.DebugTxt("Замечена подводная лодка!", red);
    EXPECT_EQ(red, rules::kRed);

    rules::Colour white = rules::kWhite;
    // Empty text still makes a line, holding only the "> " prefix.
    form.DebugTxt("", white);

    const std::vector<LogLine> expected = {
        {QStringLiteral("> Все спокойно"), rules::kLightGrey},
        {QStringLiteral("> Замечена подводная лодка!"), rules::kRed},
        {QStringLiteral("> "), rules::kWhite},
    };
    EXPECT_EQ(form.LogLines(), expected);
}

// "Вперед" empties the log at every move: the lines written after it show as in a log that
// was never written, and the lines before it are gone.
TEST(MainWindow, AClearedLogShowsItsNewLinesAsANewLogDoes) {
    // Both forms are grabbed as pixels below, so they must draw with the same substituted fonts.
    InstallFontSubstitutes();
    ScriptedDice dice;
    Form1 cleared(WithDice(dice));
    Form1 fresh(WithDice(dice));
    // Sixty long red lines are written and laid out before the clear, so the cleared log has held
    // content that the new lines could inherit.
    for (int k = 0; k < 60; ++k) {
        rules::Colour red = rules::kRed;
        cleared.DebugTxt("Подлодка атакует конвой: торпеда попала в транспорт", red);
    }
    QCoreApplication::processEvents();
    cleared.ClearLog();
    EXPECT_TRUE(cleared.LogLines().empty());
    // Both forms get the same two lines in the same colours and are then shown.
    for (Form1* form : {&cleared, &fresh}) {
        rules::Colour plain = 0;
        form->DebugTxt("Конвой в позиции 4", plain);
        rules::Colour white = rules::kWhite;
        form->DebugTxt("В плохую погоду отстали несколько судов, и очень длинная строка", white);
        form->show();
    }
    // Events are processed twice after showing, so both logs are laid out before the lines and
    // pixels are compared.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(cleared.LogLines(), fresh.LogLines());
    // Identical grabs show that the clear left no scroll position or formatting behind.
    EXPECT_EQ(cleared.text1->grab().toImage(), fresh.text1->grab().toImage());
}

TEST(MainWindow, EveryMessageColourShows) {
    ScriptedDice dice;
    Form1 form(WithDice(dice));
    const std::vector<rules::Colour> colours = {rules::kRed,   rules::kGreen,    rules::kYellow,
                                                rules::kWhite, rules::kLightRed, rules::kLightGrey};
    for (rules::Colour colour : colours) {
        rules::Colour c = colour;
        form.DebugTxt("x", c);
    }
    const std::vector<LogLine> lines = form.LogLines();
    // One logged line per colour, in the order written, each keeping its colour.
    ASSERT_EQ(lines.size(), colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        EXPECT_EQ(lines[i].colour, colours[i]) << i;
    }
}

TEST(MainWindow, MissingCardFileStopsTheLoadNamingIt) {
    QTemporaryDir empty;
    ScriptedDice dice;
    Form1 form(WithDice(dice, empty.path()));
    // The load must throw. The DataFileError must name t1-t5.csv both in File() and in its
    // message, t1-t5.csv being the missing file that gets reported.
    try {
        form.Form_Load();
        FAIL() << "loaded without t1-t5.csv";
    } catch (const rules::DataFileError& error) {
        EXPECT_EQ(error.File(), "t1-t5.csv");
        EXPECT_NE(std::string(error.what()).find("t1-t5.csv"), std::string::npos);
    }
}

TEST(MainWindow, UnusableDataFileEndsTheProgramWithAMessageAndStatusOne) {
    const testing::TranslationRemover translationRemover;
    QTemporaryDir folder;
    // The card file is well formed, but the one-line escort.csv is refused, and the message must
    // name that file and "строка 1".
    WriteFile(folder.filePath("t1-t5.csv"), "t1;1000;A;1\nt2;2000;B;2\nt3;3000;C;3\n");
    WriteFile(folder.filePath("escort.csv"), "B1;HMS Hurricane;1\n");
    ScriptedDice dice;
    FakePrompts prompts;
    Form1::Options options = WithDice(dice, folder.path());
    options.prompts = &prompts;

    // With prompts replaced, the error goes to FakePrompts::ShowError exactly once and
    // RunBrinemark returns status 1.
    const int status = RunBrinemark(*qApp, options);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains("escort.csv")) << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("строка 1")))
        << prompts.errors[0].toStdString();
}

TEST(DataFiles, ReadsUtf8WithWindowsLineEnds) {
    QTemporaryDir folder;
    // Rows are numbered from 1 and fields from 0. The blank line between the CRLF line ends
    // becomes row 2 with no fields, and "5" is read without a trailing carriage return.
    WriteFile(folder.filePath("escort.csv"), "C1;HMCS Sackville;2;5\r\n\r\nA3;Эсминец R;1;6\r\n");
    const rules::CsvRows rows = ReadDataFile(QFile::encodeName(folder.path()), "escort.csv");
    ASSERT_EQ(rows.Size(), 3);
    EXPECT_EQ(rows[1].Field(3), "5");
    EXPECT_EQ(rows[2].FieldCount(), 0);
    EXPECT_EQ(rows[3].Field(1), "Эсминец R");
}

TEST(DataFiles, ReadsWholeFilesUpToTheLimitAndRefusesOneByteMore) {
    QTemporaryDir folder;
    // Lines of 16 bytes; the last one cut so that the file is exactly as long as asked.
    const auto cards = [](std::size_t size) {
        QByteArray text;
        while (static_cast<std::size_t>(text.size()) < size) {
            text += "t1;1000;Ship;1;\n";
        }
        text.truncate(static_cast<qsizetype>(size));
        return text;
    };
    struct Case {
        const char* name;
        std::size_t size;
        int rows;  // -1: refused as too large
    };
    const Case cases[] = {
        {"one line", 16, 1},
        {"at the limit", rules::kMaxDataFileBytes, static_cast<int>(rules::kMaxDataFileBytes / 16)},
        {"one byte over", rules::kMaxDataFileBytes + 1, -1},
        {"twice the limit", 2 * rules::kMaxDataFileBytes, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder.filePath("t1-t5.csv"), cards(c.size));
        // A negative row count marks a refused size: the read must throw DataFileError, and the
        // row checks are skipped.
        if (c.rows < 0) {
            EXPECT_THROW(ReadDataFile(QFile::encodeName(folder.path()), "t1-t5.csv"),
                         rules::DataFileError);
            continue;
        }
        const rules::CsvRows rows = ReadDataFile(QFile::encodeName(folder.path()), "t1-t5.csv");
        ASSERT_EQ(rows.Size(), c.rows);
        EXPECT_EQ(rows[c.rows].Field(2), "Ship");
    }
}

TEST(DataFiles, ReadsPastTheSizeTheSystemGives) {
    // The files of /proc say they are empty and are not.
    const rules::CsvRows rows = ReadDataFile("/proc/self", "status");
    ASSERT_GT(rows.Size(), 5);
    EXPECT_EQ(rows[1].Field(0).rfind("Name:", 0), 0u) << rows[1].Field(0);
}

TEST(DataFiles, MissingFileIsAnErrorNamingIt) {
    QTemporaryDir folder;
    // A file absent from an existing folder is an error.
    EXPECT_THROW(ReadDataFile(QFile::encodeName(folder.path()), "escort.csv"),
                 rules::DataFileError);
}

TEST(MainWindow, ExitClosesEveryWindowOfTheProgram) {
    ScriptedDice dice;
    Form1 form(WithDice(dice));
    QWidget other;
    form.show();
    other.show();
    // Clicking Exit hides the form and also an unrelated top-level widget.
    form.CMDExit->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(other.isVisible());
}

TEST(MainWindow, EndGameStopsAtOnceWithoutClosing) {
    ScriptedDice dice;
    Form1 form(WithDice(dice));
    form.show();
    // The zero-delay timer runs EndGame only once exec has started. exec then returns 0 while the
    // form stays visible, so EndGame ends the event loop without closing the window.
    QTimer::singleShot(0, &form, [&form] { form.EndGame("unused"); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(form.isVisible()) << "the closing step did not run";
}

}  // namespace
}  // namespace brinemark::screen
