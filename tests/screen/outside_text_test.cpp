// Text the game did not write (ship names and group codes of the escort file, card names, the
// program's folder) shows as its own characters wherever it reaches the player: in the error
// box, the question boxes and the counters' tooltips. Read as markup it would be shown bold or
// could load an "image" from any file: a named pipe then holds the game for ever. Nor can it
// turn the game's own text around it: a right-to-left override in a name would reverse the rest
// of its line.
#include "rules/outside_text.h"

#include "rules/escort_attack_rolls.h"
#include "rules/tallies.h"
#include "screen/data_files.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "screen/service_log.h"
#include "screen/start_up.h"
#include "screen/user_prompts.h"
#include "tests/screen/box_reader.h"
#include "tests/screen/pipe_watch.h"
#include "tests/screen/prepared_application.h"
#include "tests/screen/shipped_files.h"
#include "tests/support/scripted_dice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brinemark::testing {
namespace {

// A folder with a short name, so that a pipe's path fits whole into a quoted field (40
// characters) and stays one tag.
class ShortFolder {
  public:
    ShortFolder() : folder_(QStringLiteral("/tmp/bm-XXXXXX")) {}
    QString Path() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
};

// Markup as a field of a data file may hold it (never a ";"): an image from a named pipe,
// bold, an entity.
std::vector<QString> Markups(const PipeWatch& pipe) {
    return {QStringLiteral("<img src=") + pipe.Path() + QStringLiteral(">"),
            QStringLiteral("<b>B1</b>"), QStringLiteral("&amp")};
}

TEST(OutsideText, TheBoxesShowMarkupAsItsOwnCharacters) {
    const ShortFolder folder;
    PipeWatch pipe(folder.Path(), QStringLiteral("p"));
    screen::MessageBoxPrompts prompts;
    std::vector<QString> markups = Markups(pipe);
    markups.push_back(QStringLiteral("&amp;"));
    for (const QString& markup : markups) {
        SCOPED_TRACE(markup.toStdString());
        const QString text = QStringLiteral("Корабль ") + markup + QStringLiteral(" поврежден");
        {
            BoxReader reader(QMessageBox::No);
            EXPECT_FALSE(prompts.AskYesNo(QStringLiteral("Таран"), text));
            ASSERT_TRUE(reader.shown.bShown);
            EXPECT_EQ(reader.shown.text.toStdString(), text.toStdString());
        }
        {
            BoxReader reader(QMessageBox::Ok);
            prompts.ShowError(text);
            ASSERT_TRUE(reader.shown.bShown);
            EXPECT_EQ(reader.shown.text.toStdString(), text.toStdString());
        }
    }
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for an image";
}

// The game started on the data files of `data`, which it refuses before it draws the escort
// group: the error box it shows.
ShownBox RefusedStartOn(const QString& data) {
    ScriptedDice noRolls;
    screen::Form1::Options options;
    options.dataFolder = QFile::encodeName(data);
    options.random = &noRolls;
    BoxReader reader(QMessageBox::Ok);
    EXPECT_EQ(screen::RunBrinemark(*qApp, options), 1);
    return reader.shown;
}

TEST(OutsideText, ARefusedStartShowsTheFilesAndTheFoldersOwnCharacters) {
    const TranslationRemover translationRemover;
    const ShortFolder folder;
    PipeWatch pipe(folder.Path(), QStringLiteral("p"));
    const std::string escort = ShippedFile("escort.csv");
    const std::string cards = ShippedFile("t1-t5.csv");
    struct Case {
        QString folder;      // the data folder, under the short one
        std::string escort;  // written there, with the shipped cards; empty: no data files
        QString shown;       // a part of the box's text, as the player must read it
    };
    std::vector<Case> cases;
    for (const QString& markup : Markups(pipe)) {
        cases.push_back(
            {QStringLiteral("data"), markup.toStdString() + ";Hurricane;1;4\n" + escort,
             QStringLiteral("строка 1: неизвестная группа «") + markup + QStringLiteral("»")});
    }
    // A folder of such a name, its data files missing.
    cases.push_back({QStringLiteral("<b>x"), "", QStringLiteral("/<b>x/t1-t5.csv")});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        ASSERT_TRUE(QDir(folder.Path()).mkpath(c.folder));
        const QString data = folder.FilePath(c.folder);
        if (!c.escort.empty()) {
            WriteFile(data + QStringLiteral("/escort.csv"), c.escort);
            WriteFile(data + QStringLiteral("/t1-t5.csv"), cards);
        }
        const ShownBox shown = RefusedStartOn(data);

        ASSERT_TRUE(shown.bShown);
        EXPECT_TRUE(shown.text.contains(c.shown)) << shown.text.toStdString();
        QDir(data).removeRecursively();
    }
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for an image";
}

// The shipped escort file with the first ships of group B2 (drawn by a roll of 2) renamed.
std::string EscortFileNaming(const std::vector<QString>& names) {
    std::string escort;
    std::size_t renamed = 0;
    for (const QString& line : QString::fromStdString(ShippedFile("escort.csv")).split('\n')) {
        QStringList fields = line.split(';');
        if (fields.value(0) == QLatin1String("B2") && renamed < names.size()) {
            fields[1] = names[renamed++];
        }
        if (!line.isEmpty()) {
            escort += fields.join(';').toStdString() + "\n";
        }
    }
    return escort;
}

// The tooltip a player gets on resting the mouse over `control` of `window`: its text as they
// read it, its size and its picture. Over the control's left quarter, which the next straggler
// does not cover.
struct Tip {
    QString text;
    QSize size;
    QImage picture;
};
Tip TipOver(QWidget& window, const QWidget* control) {
    const QPoint at = control->mapTo(&window, QPoint(control->width() / 4, control->height() / 2));
    // The board's layer, under a counter that takes no clicks.
    QWidget* under = window.childAt(at);
    if (under == nullptr) {
        return {QStringLiteral("(nothing under the control)"), {}, {}};
    }
    QHelpEvent help(QEvent::ToolTip, under->mapFrom(&window, at), window.mapToGlobal(at));
    QApplication::sendEvent(under, &help);
    Tip shown{QStringLiteral("(no tooltip)"), {}, {}};
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        auto* tip = qobject_cast<QLabel*>(topLevel);
        if (tip != nullptr && tip->inherits("QTipLabel") && tip->isVisible()) {
            shown = {ShownText(*tip), tip->size(), tip->grab().toImage()};
        }
    }
    QToolTip::hideText();
    return shown;
}

// The main window, shown, on the data files of `folder`: the shipped ones, the first ships of
// group B2 named `names`. The dice draw B2.
std::unique_ptr<screen::Form1> ShownFormNaming(const ShortFolder& folder,
                                               const std::vector<QString>& names,
                                               ScriptedDice& dice) {
    WriteFile(folder.FilePath(QStringLiteral("escort.csv")), EscortFileNaming(names));
    WriteFile(folder.FilePath(QStringLiteral("t1-t5.csv")), ShippedFile("t1-t5.csv"));
    dice.Script({{10, 2}});
    screen::Form1::Options options;
    options.random = &dice;
    options.dataFolder = QFile::encodeName(folder.Path());
    auto form = std::make_unique<screen::Form1>(options);
    form->Form_Load();
    form->show();
    return form;
}

// The main window on an escort file whose group B2 has markup for the names of its first ships.
class OutsideTextOnTheBoard : public ::testing::Test {
  protected:
    OutsideTextOnTheBoard() : pipe(folder.Path(), QStringLiteral("p")), markups(Markups(pipe)) {}

    void SetUp() override { form = ShownFormNaming(folder, markups, dice); }

    Tip TipOver(const QWidget* control) { return testing::TipOver(*form, control); }
    QString ToolTipOver(const QWidget* control) { return TipOver(control).text; }

    const ShortFolder folder;
    PipeWatch pipe;
    const std::vector<QString> markups;
    ScriptedDice dice;
    std::unique_ptr<screen::Form1> form;
};

TEST_F(OutsideTextOnTheBoard, TooltipsShowShipAndCardNamesAsTheirOwnCharacters) {
    rules::GameState& s = form->state();
    s.Stage = rules::StageSearch;
    s.Convoy.ConvoyPos = 5;
    for (int k = 1; k <= static_cast<int>(markups.size()); ++k) {
        ASSERT_EQ(s.Ships[k].Name, markups[k - 1].toStdString());
        s.Ships[k].BoxNo = k;  // stations A, B, C
        s.Ships[k].bRadar271 = true;
        s.Ships[k].bHedgehog = false;
        s.Stragglers[k] = {
            .Name = markups[k - 1].toStdString(), .Table = 1, .Tonnage = 4952, .Hits = 2};
    }
    form->ShowAll();

    for (int k = 1; k <= static_cast<int>(markups.size()); ++k) {
        SCOPED_TRACE(markups[k - 1].toStdString());
        const std::string name = markups[k - 1].toStdString();
        EXPECT_EQ(ToolTipOver(form->IShip[k]).toStdString(), name + "|271");
        EXPECT_EQ(ToolTipOver(form->IFrei[k]).toStdString(), name + "| 4952|H: 2");
    }
    // Every label of the window shows its text as it is: the name labels over the counters
    // among them.
    for (int k = 1; k <= static_cast<int>(markups.size()); ++k) {
        EXPECT_EQ(form->LBShipName[k]->text(), markups[k - 1]);
    }
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        EXPECT_EQ(ShownText(*label).toStdString(), label->text().toStdString())
            << label->objectName().toStdString();
    }
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for an image";
}

// A name wider than the screen: its tooltip wraps as the tooltip of a plain name does. The plain
// twin has '>' for each '<', of the same width, and nothing Qt could take for markup.
TEST_F(OutsideTextOnTheBoard, ATooltipWiderThanTheScreenWrapsAsAPlainOneDoes) {
    rules::GameState& s = form->state();
    s.Stage = rules::StageSearch;
    s.Ships[1].BoxNo = 1;
    s.Ships[1].bRadar271 = true;
    s.Ships[1].bHedgehog = false;
    const int screenWidth = form->screen()->geometry().width();
    const QFontMetrics metrics(QToolTip::font());
    QString name = markups[0] + QStringLiteral(" <b>HMS");
    while (metrics.horizontalAdvance(name) < 2 * screenWidth) {
        name += QStringLiteral(" Long <i>name</i> &amp; more");
    }
    ASSERT_LE(name.toUtf8().size(), 990) << "a name fits a line of the escort file";
    QString twin = name;
    twin.replace(QLatin1Char('<'), QLatin1Char('>'));
    ASSERT_EQ(metrics.horizontalAdvance(twin), metrics.horizontalAdvance(name));
    ASSERT_FALSE(Qt::mightBeRichText(twin + QStringLiteral("|271")));

    s.Ships[1].Name = name.toStdString();
    form->ShowAll();
    const Tip shown = TipOver(form->IShip[1]);
    s.Ships[1].Name = twin.toStdString();
    form->ShowAll();
    const Tip plain = TipOver(form->IShip[1]);

    const auto sizeText = [](QSize size) {
        return std::to_string(size.width()) + " x " + std::to_string(size.height());
    };
    EXPECT_EQ(shown.text, name + QStringLiteral("|271"));
    EXPECT_EQ(plain.text, twin + QStringLiteral("|271"));
    EXPECT_LE(plain.size.width(), screenWidth);
    EXPECT_GT(plain.size.height(), 2 * metrics.lineSpacing()) << "wrapped on several lines";
    EXPECT_EQ(sizeText(shown.size), sizeText(plain.size));
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for an image";
}

// A right-to-left override and a right-to-left mark differ only in what they do to the text
// after them: the override reverses it up to the end of its line unless the name holding it is
// isolated; the mark, isolated as well, reorders nothing here. A name of the mark and one letter
// draws the same with either (one letter reversed is itself): so a place draws such a name with
// the override exactly as with the mark only where the game's own text around it keeps its
// order.
const QString kOverride = QString(QChar(0x202E));
const QString kMark = QString(QChar(0x200F));
// How the game opens an isolate: a left-to-right mark, then the first strong isolate.
const QString kIsolateOpening = QString(QChar(0x200E)) + QChar(0x2068);
const QString kIsolateEnd = QString(QChar(0x2069));

// Where two pictures differ: their sizes, or the box around the differing pixels and how many.
std::string Difference(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) {
        return "sizes differ";
    }
    const QImage a = one.convertToFormat(QImage::Format_ARGB32);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    int pixels = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                ++pixels;
            }
        }
    }
    if (pixels == 0) {
        return {};
    }
    return std::to_string(pixels) + " pixels in " + std::to_string(box.width()) + " x " +
           std::to_string(box.height()) + " at " + std::to_string(box.x()) + ", " +
           std::to_string(box.y());
}

// The game's table of code points that turn text, against the one Qt lays text out by.
TEST(OutsideTextDirection, TheTurningCodePointsAreTheOnesQtLaysOutSo) {
    const std::vector<QChar::Direction> turning = {
        QChar::DirR,   QChar::DirAL,  QChar::DirAN,  QChar::DirLRE, QChar::DirRLE, QChar::DirLRO,
        QChar::DirRLO, QChar::DirPDF, QChar::DirLRI, QChar::DirRLI, QChar::DirFSI, QChar::DirPDI};
    int disagreements = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const bool bQtTurns =
            std::find(turning.begin(), turning.end(), QChar::direction(c)) != turning.end();
        if (rules::bTurnsText(c) != bQtTurns && ++disagreements <= 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": Qt says "
                          << (bQtTurns ? "it turns text" : "it does not");
        }
    }
    EXPECT_EQ(disagreements, 0);
}

// The error box of a refused start: a group code of the escort file, and the folder the data
// files are in, holding the override or the mark, alone or in a paragraph of their own. The box
// lays its text out as a text document, which takes each paragraph's direction from its first
// strong character, isolated or not.
TEST(OutsideTextDirection, ARefusedStartDrawsItsOwnTextAroundATurningNameInOrder) {
    const TranslationRemover translationRemover;
    const ShortFolder folder;
    const std::string cards = ShippedFile("t1-t5.csv");
    const QString isolated = kIsolateOpening + kOverride + QStringLiteral("X") + kIsolateEnd;
    struct Case {
        bool bGroupCode;  // else the folder's name holds the mark, its escort file missing
        QString before;   // the group code or the folder's name: this, the mark, "X"
    };
    std::vector<Case> cases;
    for (const char16_t* before : {u"", u"B9\u2029", u"B9\uFDD0", u"B9\uFDD1"}) {
        cases.push_back({true, QString::fromUtf16(before)});
    }
    for (const char16_t* before : {u"", u"a\n", u"a\r", u"a\r\n", u"a\u2029", u"a\uFDD0"}) {
        cases.push_back({false, QString::fromUtf16(before)});
    }
    const auto refusal = [&](const Case& c, const QString& mark) {
        const QString data = folder.FilePath(c.bGroupCode ? QStringLiteral("data")
                                                          : c.before + mark + QStringLiteral("X"));
        EXPECT_TRUE(QDir(folder.Path()).mkpath(data));
        WriteFile(data + QStringLiteral("/t1-t5.csv"), cards);
        if (c.bGroupCode) {
            QStringList lines = QString::fromStdString(ShippedFile("escort.csv")).split('\n');
            QStringList third = lines[2].split(';');
            third[0] = c.before + mark + QStringLiteral("X");
            lines[2] = third.join(';');
            WriteFile(data + QStringLiteral("/escort.csv"), lines.join('\n').toStdString());
        }
        const ShownBox shown = RefusedStartOn(data);
        QDir(data).removeRecursively();
        return shown;
    };

    for (const Case& c : cases) {
        // The box's text ends so, with the override.
        const QString shown =
            c.bGroupCode
                ? "«" + c.before + isolated + QStringLiteral("» (группы: B1-B5, C1-C4, A3)")
            : c.before.isEmpty()
                ? kIsolateOpening + folder.Path() + "/" + kOverride + QStringLiteral("X") +
                      kIsolateEnd + QStringLiteral("/escort.csv")
                : folder.Path() + "/" + c.before + isolated + QStringLiteral("/escort.csv");
        SCOPED_TRACE((c.bGroupCode ? "group code " : "folder ") + shown.toStdString());
        const ShownBox turned = refusal(c, kOverride);
        const ShownBox marked = refusal(c, kMark);
        ASSERT_TRUE(turned.bShown && marked.bShown);
        EXPECT_TRUE(turned.text.endsWith(shown)) << turned.text.toStdString();
        EXPECT_FALSE(turned.picture.isNull());
        EXPECT_EQ(Difference(turned.picture, marked.picture), "");
    }
}

// The main window with the first ship of group B2 and a straggler of the same name; the ship
// damaged and then a ship of that name sunk.
class TurningNamesOnTheBoard {
  public:
    explicit TurningNamesOnTheBoard(const QString& name)
        : name_(name), form(ShownFormNaming(folder_, {name_}, dice_)) {
        rules::GameState& s = form->state();
        s.Stage = rules::StageSearch;
        s.Convoy.ConvoyPos = 5;
        s.Career.ConvoyCount = 1;
        s.Ships[1].BoxNo = 1;
        s.Ships[1].bRadar271 = true;
        s.Ships[1].bHedgehog = true;
        s.Ships[1].bDamaged = true;
        s.Ships[1].RepairLeft = 4;
        s.Stragglers[1] = {.Name = name_.toStdString(), .Table = 1, .Tonnage = 4952, .Hits = 2};
        form->ClearLog();
        rules::ShipSunk(form->game(), name_.toStdString(), 4952);
        form->ShowAll();
    }

    // Each place the name shows, as drawn.
    std::vector<std::pair<const char*, QImage>> Pictures() {
        std::vector<std::pair<const char*, QImage>> pictures = {
            {"the escort's tooltip", TipOver(*form, form->IShip[1]).picture},
            {"the straggler's tooltip", TipOver(*form, form->IFrei[1]).picture},
            {"the name over the counter", form->LBShipName[1]->grab().toImage()},
            {"the ship table", form->Grid->grab().toImage()},
            {"the message log", form->text1->viewport()->grab().toImage()},
        };
        form->OpenServiceLog();
        pictures.emplace_back("the service log", form->frmLog->Grid->grab().toImage());
        form->frmLog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pictures;
    }

  private:
    const ShortFolder folder_;
    const QString name_;
    ScriptedDice dice_;

  public:
    std::unique_ptr<screen::Form1> form;  // made from the members above, so after them
};

TEST(OutsideTextDirection, TheBoardAndTheLogsDrawTheirOwnTextAroundATurningNameInOrder) {
    const QString isolated = kIsolateOpening + kOverride + QStringLiteral("X") + kIsolateEnd;
    {
        TurningNamesOnTheBoard turned(kOverride + QStringLiteral("X"));
        EXPECT_EQ(turned.form->Grid->TextMatrix(1, 0), isolated + QStringLiteral(" повр.( 2)"));
        EXPECT_EQ(turned.form->LogLines().back().text,
                  "> " + isolated + QStringLiteral(" потоплен"));
    }
    // The mark (%1) alone before a letter; after an isolate end of the name's own, which must
    // not end the game's isolate; in the second paragraph of a name, after a paragraph separator
    // or after one of the marks Qt's text document breaks its paragraphs at too (a frame's start
    // and end).
    for (const QString& pattern :
         {QStringLiteral("%1X"), QStringLiteral("X\u2069%1"), QStringLiteral("X\u2029%1X"),
          QStringLiteral("X\uFDD0%1X"), QStringLiteral("X\uFDD1%1X")}) {
        SCOPED_TRACE(pattern.toStdString());
        TurningNamesOnTheBoard turned(pattern.arg(kOverride));
        TurningNamesOnTheBoard marked(pattern.arg(kMark));
        const auto turnedPictures = turned.Pictures();
        const auto markedPictures = marked.Pictures();
        ASSERT_EQ(turnedPictures.size(), markedPictures.size());
        for (std::size_t k = 0; k < turnedPictures.size(); ++k) {
            SCOPED_TRACE(turnedPictures[k].first);
            EXPECT_FALSE(turnedPictures[k].second.isNull());
            EXPECT_EQ(Difference(turnedPictures[k].second, markedPictures[k].second), "");
        }
    }
}

// Two escorts named by Arabic-Indic digits attack together: the log's line puts their names side
// by side, each followed by a blank. Such a number counts as right to left for the blank between
// two of them, so that unisolated the two names would change places.
TEST(OutsideTextDirection, TheLogShowsNamesOfArabicDigitsInTheirOrder) {
    const ShortFolder folder;
    ScriptedDice dice;
    const QString first = QStringLiteral("\u0661");
    const QString second = QStringLiteral("\u0662");
    const std::unique_ptr<screen::Form1> form = ShownFormNaming(folder, {first, second}, dice);
    rules::GameState& s = form->state();
    constexpr int kStation = 3;
    // The two alone at the station, Flower corvettes: no modifier.
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        s.Ships[k].BoxNo = k <= 2 ? kStation : 0;
        s.Ships[k].ClassCode = 5;
        s.Ships[k].AttackedBoat = 0;
    }
    s.BoatCount = 1;
    rules::BoatRecord& boat = s.Boats[1];
    boat.Type = 7;
    boat.bFuelTanks = boat.bHydrophone = boat.bBatteries = true;
    boat.Motors = 2;
    form->ClearLog();
    dice.D6({3, 4});
    ASSERT_EQ(rules::DepthChargeAttack(form->game(), 1, kStation), 2);
    form->text1->viewport()->grab();  // laid out as drawn

    const QTextBlock line = form->text1->document()->begin();
    EXPECT_EQ(line.text().toStdString(),
              ("> " + kIsolateOpening + first + kIsolateEnd + " " + kIsolateOpening + second +
               kIsolateEnd + QStringLiteral(" проводят атаку 2 глубинными бомбами МДФ= 0"))
                  .toStdString());
    // Where the line draws the glyph of `character`.
    const auto drawnAt = [&line](const QString& character) {
        const QList<QGlyphRun> runs = line.layout()->glyphRuns(line.text().indexOf(character), 1);
        return runs.size() == 1 && runs[0].positions().size() == 1 ? runs[0].positions()[0].x()
                                                                   : -1.0;
    };
    EXPECT_GE(drawnAt(first), 0.0);
    EXPECT_LT(drawnAt(first), drawnAt(second))
        << "drawn at " << drawnAt(first) << " and " << drawnAt(second);
}

}  // namespace
}  // namespace brinemark::testing
