// The service-log window: its table and totals, how "Журнал" and the end of the campaign open
// it, its "OK" with Enter and Escape, and the main window's redraw when the player comes back.
#include "screen/service_log.h"

#include "rules/campaign_rating.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "tests/screen/loaded_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace brinemark::testing {
namespace {

using screen::ServiceLogWindow;

// Deletes what closing has unloaded.
void Unload() {
    // Closing a window with WA_DeleteOnClose only schedules its deletion; sending the posted
    // deferred deletes carries it out, so a pointer guarding the log reads null afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click at a control's place on its window, so that whatever lies on top there takes it.
void ClickAt(QWidget* control) {
    // The click goes to the window at the control's centre, not to the control, so a widget lying
    // over the control there receives it instead.
    QWidget* window = control->window();
    const QPoint place = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, place);
}

bool Activate(QWidget* window) {
    window->activateWindow();
    // False when the window does not become active within the default wait.
    return QTest::qWaitForWindowActive(window);
}

// The names in a window's _NET_WM_STATE, read back from the X server.
std::vector<std::string> NetWmState(QWidget* window) {
    // The X11 connection of the application; only the taskbar test calls this, and only on the xcb
    // platform.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const char* const kState = "_NET_WM_STATE";
    // Looks the atom up without creating it; a null reply leaves the list empty.
    xcb_intern_atom_reply_t* state = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(kState)), kState),
        nullptr);
    std::vector<std::string> names;
    if (state == nullptr) {
        return names;
    }
    // Reads up to 64 32-bit values of the ATOM type from the window's property, without deleting
    // it.
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), state->atom,
                         XCB_ATOM_ATOM, 0, 64),
        nullptr);
    // xcb replies are allocated for the caller, who frees them with free.
    std::free(state);
    if (property == nullptr) {
        return names;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property));
    // The length is in bytes and each atom takes 4, e.g. 12 bytes are 3 atoms.
    const int count = xcb_get_property_value_length(property) / 4;
    for (int i = 0; i < count; ++i) {
        xcb_get_atom_name_reply_t* name =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
        // An atom whose name cannot be fetched is skipped.
        if (name != nullptr) {
            // xcb names are not null-terminated, so the length is passed along.
            names.emplace_back(xcb_get_atom_name_name(name),
                               static_cast<std::size_t>(xcb_get_atom_name_name_length(name)));
            std::free(name);
        }
    }
    std::free(property);
    return names;
}

class ServiceLog : public LoadedForm {
  protected:
    void SetUp() override {
        LoadedForm::SetUp();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Deletes a log left open by the test before the next test's form is built.
    void TearDown() override { Unload(); }

    // Three convoys, the third under way: its tonnage and U-boats are not written yet.
    void ThreeConvoys() {
        // Losses are 4952 and 8779 tons, 13731 in all, in two ships; the third row's tonnage and
        // U-boat columns stay blank.
        rules::GameState& s = state();
        s.Career.ConvoyCount = 3;
        s.LogTable[1] = Row({"02/1942", "HX-173/Большой", "", "0", "0"});
        s.LogTable[2] = Row({"02/1942", "ON-64/Малый", "Empire Gilbert( 4952)|", "4952", "1"});
        s.LogTable[3] = Row({"03/1942", "SC-71/Малый", "Athelviking( 8779)|", "", ""});
        s.Career.ShipsLost = 2;
        s.Career.TotalTonnage = 13731;
        s.Career.BoatsSunk = 1;
    }

    // LogRow counts columns from 1 and the vector from 0, so column c takes entry c-1; at() throws
    // when fewer than kLogColumns entries are given.
    static rules::LogRow Row(const std::vector<std::string>& columns) {
        rules::LogRow row;
        for (int c = 1; c <= rules::kLogColumns; ++c) {
            row[c] = columns.at(static_cast<std::size_t>(c - 1));
        }
        return row;
    }

    // frmLog is a guarded pointer, so this reads null once the log is deleted.
    ServiceLogWindow* Log() { return form->frmLog.data(); }

    // Row 0 of TextMatrix is the header row.
    std::vector<QString> TableRow(int row) {
        std::vector<QString> cells;
        for (int col = 0; col < Log()->Grid->Cols(); ++col) {
            cells.push_back(Log()->Grid->TextMatrix(row, col));
        }
        return cells;
    }

    // The campaign over as the "Конвой" command leaves it, before it opens the log.
    void EndTheCampaign() {
        ThreeConvoys();
        // Tonnage and losses of the convoy under way, written into its row when the campaign ends.
        state().Career.ConvoyTonnage = 8779;
        state().Career.ConvoyShipsLost = 1;
        rules::EndCampaign(form->game());
        form->ShowAll();
    }
};

TEST_F(ServiceLog, IsAFixedTopLevelWindowWithoutAnOwner) {
    ClickAt(form->CMD_Log);
    ServiceLogWindow* log = Log();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(log->isWindow());
    EXPECT_EQ(log->parentWidget(), nullptr);
    EXPECT_EQ(log->windowTitle(), QStringLiteral("Судовой  журнал"));
    // Fixed at 1133 by 660: equal minimum and maximum sizes leave nothing to resize.
    EXPECT_EQ(log->size(), QSize(1133, 660));
    EXPECT_EQ(log->minimumSize(), log->maximumSize()) << "no resizing";
    EXPECT_TRUE(log->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(log->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(log->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(log->Grid->geometry(), QRect(12, 72, 1109, 453));
    EXPECT_EQ(log->Label1->geometry(), QRect(16, 536, 1097, 105));
    EXPECT_EQ(log->cmdOK->geometry(), QRect(1028, 620, 84, 23));
    EXPECT_EQ(log->cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(log->cmdOK->isDefault());
    // Modeless: the main window takes clicks while the log is open.
    state().Stage = rules::StageMove;
    form->ShowAll();
    EXPECT_TRUE(form->CMD_Move->isVisible());
}

// A hint to an X11 window manager, read back from the X server; it runs under Xvfb:
// QT_QPA_PLATFORM=xcb xvfb-run -a build-test/bin/screen_tests --gtest_filter='*Taskbar*'
TEST_F(ServiceLog, AsksTheX11WindowManagerToKeepItOutOfTheTaskbar) {
    // Other platforms have no _NET_WM_STATE to read back.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "only an X11 window carries the hint";
    }
    ClickAt(form->CMD_Log);
    ServiceLogWindow* log = Log();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_THAT(NetWmState(log), ::testing::Contains("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_THAT(NetWmState(form.get()),
                ::testing::Not(::testing::Contains("_NET_WM_STATE_SKIP_TASKBAR")))
        << "the main window stays in the taskbar";
}

TEST_F(ServiceLog, ShowsEveryConvoyAndTheCampaignTotals) {
    ThreeConvoys();
    ClickAt(form->CMD_Log);
    ServiceLogWindow* log = Log();
    ASSERT_NE(log, nullptr);
    screen::GridTable* grid = log->Grid;

    EXPECT_EQ(log->Label2->text(), QStringLiteral("Журнал сопровождения эскорта B2\r\n"));
    EXPECT_EQ(grid->Rows(), 5);
    // Header, three convoys and a totals row make 5 rows.
    EXPECT_EQ(TableRow(0), (std::vector<QString>{" Дата ", " Конвой/Размер ", " Потери ", " Тоннаж",
                                                 " Подлодок "}));
    EXPECT_EQ(TableRow(1), (std::vector<QString>{"02/1942", "HX-173/Большой", "", "0", "0"}));
    EXPECT_EQ(TableRow(2), (std::vector<QString>{"02/1942", "ON-64/Малый", "Empire Gilbert( 4952)|",
                                                 "4952", "1"}));
    EXPECT_EQ(TableRow(3),
              (std::vector<QString>{"03/1942", "SC-71/Малый", "Athelviking( 8779)|", "", ""}));
    EXPECT_EQ(TableRow(4),
              (std::vector<QString>{"", "Итого", "Потерянных кораблей:  2", "13731", "1"}));
    EXPECT_EQ(log->Label1->text(), QString()) << "no result during the campaign";

    // The first four columns have fixed widths; the last is sized to its header.
    const std::vector<int> widths = {133, 133, 533, 133};
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(grid->columnWidth(col), widths[static_cast<std::size_t>(col)]) << col;
    }
    EXPECT_EQ(grid->columnWidth(4), grid->horizontalHeader()->sectionSizeHint(4))
        << "the last column fits its header";
    for (int row = 0; row < grid->rowCount(); ++row) {
        EXPECT_GE(grid->rowHeight(row), 40) << row;
    }
}

TEST_F(ServiceLog, BeforeTheFirstConvoyOnlyTheTotals) {
    ClickAt(form->CMD_Log);
    ASSERT_NE(Log(), nullptr);
    // Header and totals only.
    EXPECT_EQ(Log()->Grid->Rows(), 2);
    EXPECT_EQ(TableRow(1),
              (std::vector<QString>{"", "Итого", "Потерянных кораблей:  0", "0", "0"}));
}

TEST_F(ServiceLog, LongLossListWrapsInATallerRow) {
    ThreeConvoys();
    std::string losses;
    for (int k = 1; k <= 12; ++k) {
        losses += "Empire Merchant " + std::to_string(k) + "( 5000)|";
    }
    // Twelve entries of about twenty characters each, too long for one line of the losses column.
    state().LogTable[2][3] = losses;
    ClickAt(form->CMD_Log);
    screen::GridTable* grid = Log()->Grid;

    const QString text = grid->TextMatrix(2, 2);
    const QFontMetrics metrics(grid->font());
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, grid->columnWidth(2) - 6, 10000), Qt::TextWordWrap, text);
    EXPECT_GT(wrapped.height(), 3 * metrics.height()) << "the list takes several lines";
    // TextMatrix counts the header as row 0 while rowHeight counts rows of the view, so the long
    // second convoy is matrix row 2 and view row 1; its neighbours keep 40 pixels.
    EXPECT_GE(grid->rowHeight(1), wrapped.height()) << "its row shows every line";
    EXPECT_EQ(grid->rowHeight(0), 40);
    EXPECT_EQ(grid->rowHeight(2), 40);
}

TEST_F(ServiceLog, LogOpenAlreadyIsOnlyRaisedWithItsOldContents) {
    ClickAt(form->CMD_Log);
    const QPointer<ServiceLogWindow> first = Log();
    ASSERT_NE(first, nullptr);

    ThreeConvoys();
    ClickAt(form->CMD_Log);
    // A second click must neither unload the open log nor build it anew.
    ASSERT_NE(first, nullptr) << "not unloaded";
    EXPECT_EQ(Log(), first.data()) << "not built again";
    // Still two rows: the log was not refilled from the three convoys added after it opened.
    EXPECT_EQ(first->Grid->Rows(), 2) << "still the state it was built with";

    first->close();
    Unload();
    // The next click builds a fresh log from the state at that moment.
    EXPECT_EQ(Log(), nullptr) << "closing unloads it";
    ClickAt(form->CMD_Log);
    ASSERT_NE(Log(), nullptr);
    EXPECT_EQ(Log()->Grid->Rows(), 5) << "reopened from the state of now";
}

TEST_F(ServiceLog, EndOfCampaignRebuildsAnOpenLogRollingThePromotionOnce) {
    ClickAt(form->CMD_Log);
    QPointer<ServiceLogWindow> duringCampaign = Log();

    EndTheCampaign();
    // The scripted die gives 4, and the promotion to Коммандор is logged.
    dice.D6({4});  // the last promotion roll succeeds
    // Opening at the campaign's end unloads the open log and builds a new one with the result
    // line.
    form->OpenServiceLog();
    Unload();

    EXPECT_EQ(duringCampaign, nullptr) << "the open log was unloaded";
    ServiceLogWindow* log = Log();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(TableRow(3),
              (std::vector<QString>{"03/1942", "SC-71/Малый", "Athelviking( 8779)|", "8779", "0"}))
        << "the last convoy's row is closed";
    EXPECT_EQ(log->Label1->text(),
              QStringLiteral("Вы закончили свою службу на флоте в звании Коммандор.\r\n"
                             "Ваш результат: Решающая победа ( 13731 тонн потопленых "
                             "противником судов)"));
    EXPECT_EQ(
        form->LogLines().back(),
        (screen::LogLine{QStringLiteral("> Вас повысили в звании до Коммандор"), rules::kGreen}));

    // Closed by its close box, it is built again by "Журнал": one more roll, the same row.
    log->close();
    Unload();
    // Reopening rolls the promotion again, this time with 6, while the third row keeps the same
    // tonnage and count.
    dice.D6({6});
    ClickAt(form->CMD_Log);
    ASSERT_NE(Log(), nullptr);
    EXPECT_TRUE(Log()->Label1->text().startsWith(
        QStringLiteral("Вы закончили свою службу на флоте в звании Коммандор.\r\n")));
    EXPECT_EQ(TableRow(3)[3], QStringLiteral("8779"));
    EXPECT_EQ(TableRow(3)[4], QStringLiteral("0"));
}

TEST_F(ServiceLog, OkAfterTheCampaignEndsTheProgramAtOnce) {
    EndTheCampaign();
    dice.D6({6});
    form->OpenServiceLog();
    ASSERT_NE(Log(), nullptr);
    QPointer<ServiceLogWindow> log = Log();

    // Without the timer a run that only closed the log would wait in exec forever; after 5 seconds
    // it ends the loop with code 2, which the check below rejects.
    QTimer giveUp;  // a window that merely closed would leave the event loop running
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    giveUp.start(5000);
    // The click is scheduled for inside the event loop started below; the log is its context, so
    // the call is dropped if the log is gone by then.
    QTimer::singleShot(0, log, [log] { ClickAt(log->cmdOK); });

    EXPECT_EQ(QApplication::exec(), 0);
    // The program ended with its main window still open.
    EXPECT_TRUE(form->isVisible()) << "no closing step";
}

struct OkKey {
    Qt::Key key;
    // Used as the suffix of each instantiated test's name.
    const char* name;
};

class OkKeys : public ServiceLog, public ::testing::WithParamInterface<OkKey> {};

TEST_P(OkKeys, PressOkAndCloseTheLogDuringTheCampaign) {
    ClickAt(form->CMD_Log);
    ASSERT_NE(Log(), nullptr);
    ASSERT_TRUE(Activate(Log()));

    // Return and Enter press the default OK button; Escape closes the log the same way.
    QTest::keyClick(Log(), GetParam().key);
    Unload();

    EXPECT_EQ(Log(), nullptr);
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ServiceLog, OkKeys,
                         ::testing::Values(OkKey{Qt::Key_Return, "Return"},
                                           OkKey{Qt::Key_Enter, "Enter"},
                                           OkKey{Qt::Key_Escape, "Escape"}),
                         [](const ::testing::TestParamInfo<OkKey>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ServiceLog, OkKeyAfterTheCampaignEndsTheProgram) {
    EndTheCampaign();
    dice.D6({6});
    form->OpenServiceLog();
    ASSERT_TRUE(Activate(Log()));
    QPointer<ServiceLogWindow> log = Log();

    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    giveUp.start(5000);
    // Escape after the campaign's end ends the program as the OK button does.
    QTimer::singleShot(0, log, [log] { QTest::keyClick(log, Qt::Key_Escape); });

    EXPECT_EQ(QApplication::exec(), 0);
}

// The main window redraws when the player comes back from the log: the stage label shows a
// stage set behind its back only after a redraw.
TEST_F(ServiceLog, ClosingTheLogRedrawsTheMainWindow) {
    struct Way {
        const char* name;
        void (*close)(ServiceLogWindow*);
    };
    const std::vector<Way> ways = {
        {"close box", [](ServiceLogWindow* log) { log->close(); }},
        {"OK", [](ServiceLogWindow* log) { ClickAt(log->cmdOK); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from the port stage and a redraw, so the label shows 10 again.
        state().Stage = rules::StageInPort;
        form->ShowAll();
        ClickAt(form->CMD_Log);
        ASSERT_NE(Log(), nullptr);
        // The stage is changed behind the main window's back: the label keeps showing 10 until a
        // redraw.
        state().Stage = rules::StageMove;
        EXPECT_EQ(form->LB_Stage->text(), QStringLiteral("10"));

        way.close(Log());
        Unload();

        EXPECT_EQ(Log(), nullptr);
        // Closing the log redrew the main window: the label shows 2 and the move command is shown.
        EXPECT_EQ(form->LB_Stage->text(), QStringLiteral("2"));
        EXPECT_TRUE(form->CMD_Move->isVisibleTo(form.get()));
    }
}

TEST_F(ServiceLog, SwitchingFromTheLogRedrawsButNotFromOtherWindows) {
    ClickAt(form->CMD_Log);
    ASSERT_TRUE(Activate(Log()));
    state().Stage = rules::StageMove;

    // Switching to the main window from the open log redraws it.
    ASSERT_TRUE(Activate(form.get()));
    EXPECT_EQ(form->LB_Stage->text(), QStringLiteral("2")) << "back from the open log";

    // A message box, or any other window, is not the log.
    QWidget box;
    box.show();
    ASSERT_TRUE(Activate(&box));
    // Activating the main window from another window leaves the label at 2, so no redraw came.
    state().Stage = rules::StageInPort;
    ASSERT_TRUE(Activate(form.get()));
    EXPECT_EQ(form->LB_Stage->text(), QStringLiteral("2")) << "no redraw";
}

TEST_F(ServiceLog, ExitUnloadsTheLogWithoutARedraw) {
    ClickAt(form->CMD_Log);
    ASSERT_NE(Log(), nullptr);
    state().Stage = rules::StageMove;

    // Exit hides the main window and unloads the log; the label still shows 10, so no redraw came.
    form->CMDExit->click();
    Unload();

    EXPECT_EQ(Log(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->LB_Stage->text(), QStringLiteral("10"));
}

}  // namespace
}  // namespace brinemark::testing
