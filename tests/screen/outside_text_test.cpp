// Text the game did not write (ship names and group codes of the escort file, card names, the
// program's folder) shows as its own characters wherever it reaches the player: in the error
// box, the question boxes and the counters' tooltips. Read as markup it would be shown bold or
// could load an "image" from any file: a named pipe then holds the game for ever.
#include "screen/data_files.h"
#include "screen/form1.h"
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
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
        ScriptedDice noRolls;  // refused before the group is drawn
        screen::Form1::Options options;
        options.dataFolder = QFile::encodeName(data);
        options.random = &noRolls;
        BoxReader reader(QMessageBox::Ok);

        EXPECT_EQ(screen::RunBrinemark(*qApp, options), 1);

        ASSERT_TRUE(reader.shown.bShown);
        EXPECT_TRUE(reader.shown.text.contains(c.shown)) << reader.shown.text.toStdString();
        QDir(data).removeRecursively();
    }
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for an image";
}

// The main window on an escort file whose group B2 (drawn by a roll of 2) has markup for the
// names of its first ships.
class OutsideTextOnTheBoard : public ::testing::Test {
  protected:
    OutsideTextOnTheBoard() : pipe(folder.Path(), QStringLiteral("p")), markups(Markups(pipe)) {}

    void SetUp() override {
        std::string escort;
        std::size_t renamed = 0;
        for (const QString& line : QString::fromStdString(ShippedFile("escort.csv")).split('\n')) {
            QStringList fields = line.split(';');
            if (fields.value(0) == QLatin1String("B2") && renamed < markups.size()) {
                fields[1] = markups[renamed++];
            }
            if (!line.isEmpty()) {
                escort += fields.join(';').toStdString() + "\n";
            }
        }
        WriteFile(folder.FilePath(QStringLiteral("escort.csv")), escort);
        WriteFile(folder.FilePath(QStringLiteral("t1-t5.csv")), ShippedFile("t1-t5.csv"));

        dice.Script({{10, 2}});
        screen::Form1::Options options;
        options.random = &dice;
        options.dataFolder = QFile::encodeName(folder.Path());
        form = std::make_unique<screen::Form1>(options);
        form->Form_Load();
        form->show();
    }

    // The tooltip a player gets on resting the mouse over `control`: its text as they read
    // it and its size. Over the control's left quarter, which the next straggler does not
    // cover.
    struct Tip {
        QString text;
        QSize size;
    };
    Tip TipOver(const QWidget* control) {
        const QPoint at =
            control->mapTo(form.get(), QPoint(control->width() / 4, control->height() / 2));
        // The board's layer, under a counter that takes no clicks.
        QWidget* under = form->childAt(at);
        if (under == nullptr) {
            return {QStringLiteral("(nothing under the control)"), {}};
        }
        QHelpEvent help(QEvent::ToolTip, under->mapFrom(form.get(), at), form->mapToGlobal(at));
        QApplication::sendEvent(under, &help);
        Tip shown{QStringLiteral("(no tooltip)"), {}};
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* tip = qobject_cast<QLabel*>(window);
            if (tip != nullptr && tip->inherits("QTipLabel") && tip->isVisible()) {
                shown = {ShownText(*tip), tip->size()};
            }
        }
        QToolTip::hideText();
        return shown;
    }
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

}  // namespace
}  // namespace brinemark::testing
