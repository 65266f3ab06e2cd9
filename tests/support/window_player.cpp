/*
 * Reads what the real main window shows into a BoardSight, and carries out a player's Action with
 * real left clicks. ReadWindowSight takes its facts only from widgets: button captions and enabled
 * state, the green button face, where counters stand, their opacity and tooltips, and the ship
 * table's text. PerformByClicks turns each Action kind into a control and clicks it through
 * ClickAtItsPlace, which first looks for a point where that control is the topmost widget. Every
 * click helper returns an empty string on success and a fault in words otherwise. PlayerPrompts
 * counts the Yes/No questions and hands them to a player, and collects error texts.
 */
#include "tests/support/window_player.h"

#include "picture_control/alpha_blend_image.h"
#include "screen/drawn_controls.h"
#include "screen/grid_table.h"
#include "screen/service_log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <array>

namespace brinemark::testing {

namespace {

// The face colour of the chosen weapon's button; it is compared exactly, so any other shade of
// green does not count.
const QColor kGreenFace(0, 255, 0);
// Below this an escort counter counts as committed; at or above it a U-boat counter counts as
// detected.
constexpr float kFullOpacity = 1.0f;
constexpr int kGridStep = 5;  // pixels between the points tried on a covered control

// The visible button of the window with this caption, or null.
QToolButton* ButtonOf(screen::Form1& form, Command command) {
    // Matches by caption, so the first visible button with that text wins; a hidden button with
    // the caption is passed over.
    const QString caption = QString::fromUtf8(Caption(command));
    for (QToolButton* button : form.findChildren<QToolButton*>()) {
        if (button->text() == caption && button->isVisibleTo(&form)) {
            return button;
        }
    }
    return nullptr;
}

bool bGreen(const QToolButton* button) {
    return button != nullptr && button->palette().color(QPalette::Button) == kGreenFace;
}

// Where counter `k` of a row of counters stands: the row begins at `start` and each counter
// stands one counter width to the right of the one before.
QPoint RowPlace(QPoint start, int k, int width) {
    // For example start (110,60), k 2 and width 40 give (190,60).
    return start + QPoint(k * width, 0);
}

// The place (1..n) whose next free spot in its row of counters is `at`, counting the counters
// already found there; 0 when no place has one there.
template <std::size_t N>
int PlaceOfCounter(QPoint at, int width, const std::array<QPoint, N>& starts,
                   std::array<int, N>& tally) {
    // Index 0 is never used. A counter matches only the next free spot of a row, so the counters
    // must be read in the order they were laid out. With station 3 starting at (110,60) and width
    // 40, a counter at (110,60) gives 3 and raises the tally to 1, and the next one must stand at
    // (150,60) to give 3 again.
    for (std::size_t place = 1; place < N; ++place) {
        if (RowPlace(starts[place], tally[place], width) == at) {
            tally[place] += 1;
            return static_cast<int>(place);
        }
    }
    return 0;
}

// "nothing" stands for a null widget in fault texts.
std::string Name(const QWidget* widget) {
    return widget != nullptr ? widget->objectName().toStdString() : std::string("nothing");
}

// The point of the window in the middle of a ship-table row (1..10).
std::optional<QPoint> TableRowPoint(screen::Form1& form, int row) {
    // Table rows count from 0 and ship rows from 1; a row whose column 1 has no item gives no
    // point.
    QTableWidgetItem* cell = form.Grid->item(row - 1, 1);
    if (cell == nullptr) {
        return std::nullopt;
    }
    const QRect rect = form.Grid->visualItemRect(cell);
    // visualItemRect is in viewport coordinates, so the centre is mapped from the viewport into
    // the window.
    return form.Grid->viewport()->mapTo(&form, rect.center());
}

std::string Click(QWidget& window, QPoint at, const QWidget* expected) {
    // The click goes to the widget that is actually on top at that point, and only when it is the
    // expected one.
    QWidget* under = window.childAt(at);
    if (under != expected) {
        return Name(under) + " lies over " + Name(expected);
    }
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, at));
    return {};
}

std::string PressButton(screen::Form1& form, Command command) {
    QToolButton* button = ButtonOf(form, command);
    // A hidden or disabled button is a fault, not a skipped step.
    if (button == nullptr || !button->isEnabled()) {
        return std::string("no button \"") + Caption(command) + "\" to press";
    }
    if (std::string fault = ClickAtItsPlace(form, button); !fault.empty()) {
        return fault;
    }
    // Only "Журнал" opens a further window that must be closed before the game goes on.
    if (command != Command::ServiceLog) {
        return {};
    }
    // The service log stands open over the main window: back to the game with its "OK".
    screen::ServiceLogWindow* log = form.frmLog.data();
    if (log == nullptr || !log->isVisible()) {
        return "\"Журнал\" opened no service log";
    }
    std::string fault = ClickAtItsPlace(*log, log->cmdOK);
    // Deferred deletions run now, so a log that is deleted on closing is gone before the next
    // step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fault;
}

}  // namespace

BoardSight ReadWindowSight(screen::Form1& form) {
    BoardSight sight;
    // Label text that is not a number reads as stage 0.
    sight.stage = form.LB_Stage->text().toInt();
    for (Command command : kAllCommands) {
        const QToolButton* button = ButtonOf(form, command);
        if (button != nullptr && button->isEnabled()) {
            sight.offered.insert(command);
        }
    }
    // Hedgehog is tested first, so it is reported when both buttons are green.
    if (bGreen(ButtonOf(form, Command::Hedgehog))) {
        sight.weapon = WeaponMark::Hedgehog;
    } else if (bGreen(form.CMDDepth)) {
        sight.weapon = WeaponMark::DepthCharges;
    }

    // Escort counters stand in a row from the top left of their station, in slot order.
    std::array<QPoint, rules::kStationCount + 1> stationStarts{};
    for (int b = 1; b <= rules::kStationCount; ++b) {
        stationStarts[static_cast<std::size_t>(b)] =
            form.Box[b]->geometry().topLeft() + QPoint(10, 10);
    }
    std::array<int, rules::kStationCount + 1> stationTally{};
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        const picture_control::AlphaBlendImage* counter = form.IShip[k];
        EscortSight& escort = sight.escorts[static_cast<std::size_t>(k)];
        if (counter->isVisibleTo(&form)) {
            escort.bShown = true;
            // Station 0 means the counter stands at no station's next free spot.
            escort.station =
                PlaceOfCounter(counter->pos(), counter->width(), stationStarts, stationTally);
            // A translucent escort counter is read as committed.
            escort.bCommitted = counter->Opacity() < kFullOpacity;
            escort.bHedgehog = counter->toolTip().contains(QStringLiteral("|Ежи"));
        }
        const QString name = form.Grid->TextMatrix(k, 0);
        RowSight& row = sight.rows[static_cast<std::size_t>(k)];
        // A row with an empty name keeps its default sight, so it is not listed.
        if (!name.isEmpty()) {
            row.bListed = true;
            row.bSunk = name.contains(QStringLiteral(" потоплен"));
            row.bDamaged = name.contains(QStringLiteral(" повр."));
            // Any parenthesis in the name counts as a ship in repair.
            row.bInRepair = name.contains(QLatin1Char('('));
        }
    }

    // U-boat counters stand in a row to the right of their sector's number, a little higher.
    std::array<QPoint, rules::kSectorCount + 1> sectorStarts{};
    for (int p = 1; p <= rules::kSectorCount; ++p) {
        const QRect sector = form.LBArrive[p]->geometry();
        sectorStarts[static_cast<std::size_t>(p)] =
            QPoint(sector.left() + sector.width(), sector.top() - 15);
    }
    std::array<int, rules::kSectorCount + 1> sectorTally{};
    for (int k = 1; k <= rules::kBoatSlots; ++k) {
        const picture_control::AlphaBlendImage* counter = form.Iboot[k];
        if (!counter->isVisibleTo(&form)) {
            continue;
        }
        BoatSight& boat = sight.boats[static_cast<std::size_t>(k)];
        boat.bShown = true;
        boat.sector = PlaceOfCounter(counter->pos(), counter->width(), sectorStarts, sectorTally);
        // Full opacity means detected, which is the reverse of the escort test.
        boat.bDetected = counter->Opacity() >= kFullOpacity;
        boat.bReported = form.IContact[k]->isVisibleTo(&form);
    }

    for (int k = 1; k <= rules::kStragglerSlots; ++k) {
        sight.stragglers += form.IFrei[k]->isVisibleTo(&form) ? 1 : 0;
    }
    return sight;
}

bool PlayerPrompts::AskYesNo(const QString& title, const QString& text) {
    // The question is counted before the player answers it.
    ++questions;
    return player_->Answer(title.toStdString(), text.toStdString());
}

void PlayerPrompts::ShowError(const QString& text) {
    errors.append(text);
}

// The centre is tried first, then a grid every kGridStep pixels from (1,1) across the control. A
// point counts only where childAt returns the control itself, so a child widget or a sibling lying
// over it rules that point out. The result is empty when the control is hidden or covered
// everywhere on the grid.
std::optional<QPoint> ClickablePoint(QWidget& window, const QWidget* control) {
    if (control == nullptr || !control->isVisibleTo(&window)) {
        return std::nullopt;
    }
    const QPoint centre = control->mapTo(&window, control->rect().center());
    if (window.childAt(centre) == control) {
        return centre;
    }
    for (int y = 1; y < control->height(); y += kGridStep) {
        for (int x = 1; x < control->width(); x += kGridStep) {
            const QPoint at = control->mapTo(&window, QPoint(x, y));
            if (window.childAt(at) == control) {
                return at;
            }
        }
    }
    return std::nullopt;
}

std::string ClickAtItsPlace(QWidget& window, const QWidget* control) {
    const std::optional<QPoint> at = ClickablePoint(window, control);
    if (!at) {
        // The fault names the widget at the control's centre.
        const QWidget* over =
            control != nullptr ? window.childAt(control->mapTo(&window, control->rect().center()))
                               : nullptr;
        return Name(control) + " cannot be clicked: " + Name(over) + " covers it";
    }
    return Click(window, *at, control);
}

std::string PerformByClicks(screen::Form1& form, const Action& action) {
    const int k = action.index;
    switch (action.kind) {
        case Action::Kind::Press:
            return PressButton(form, action.command);
        case Action::Kind::SelectEscort:
            // The widget arrays are indexed from 1, so an index out of range is reported before
            // any lookup.
            if (k < 1 || k > rules::kShipSlots) {
                return "no escort counter " + std::to_string(k);
            }
            return ClickAtItsPlace(form, form.IShip[k]);
        case Action::Kind::SelectRow: {
            const std::optional<QPoint> at =
                k >= 1 && k <= rules::kShipSlots ? TableRowPoint(form, k) : std::nullopt;
            if (!at) {
                return "no ship-table row " + std::to_string(k);
            }
            // Table cells are painted on the viewport, so the viewport itself must be the widget
            // under the point.
            return Click(form, *at, form.Grid->viewport());
        }
        case Action::Kind::Station:
            if (k < 1 || k > rules::kStationCount) {
                return "no station " + std::to_string(k);
            }
            return ClickAtItsPlace(form, form.Box[k]);
        case Action::Kind::UBoat:
            if (k < 1 || k > rules::kBoatSlots) {
                return "no U-boat counter " + std::to_string(k);
            }
            return ClickAtItsPlace(form, form.Iboot[k]);
    }
    // Reached only for a kind that none of the cases handles.
    return "unknown action";
}

}  // namespace brinemark::testing
