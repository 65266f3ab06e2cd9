// The ship table of the redraw: one row per escort slot under a header row.
#include "rules/number_text.h"
#include "rules/outside_text.h"
#include "screen/form1.h"
#include "screen/grid_table.h"

#include <cmath>

namespace brinemark::screen {

namespace {

constexpr const char* kShipTableFormat =
    "< Корабль |^ Класс |^ Корп. |^ 271 |^ Ежи |^ Подл.|^ Команда";

// Column widths in twips, all from one base width.
constexpr double kBaseWidth = 2200;

constexpr const char* kClassNames[] = {"B-Class", "E-Class", "F-Class",  "H-Class", "Flower",
                                       "River",   "Town",    "Treasury", "V&W"};

// Name colours by crew level 1..4: green, teal, orange, magenta (0xBBGGRR).
constexpr rules::Colour kCrewColours[] = {0x00FF00, 0xC0C000, 0x0080FF, 0xFF00FF};

constexpr rules::Colour kWhite = 0xFFFFFF;
constexpr rules::Colour kBlack = 0x000000;
constexpr rules::Colour kRed = 0x0000FF;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString Plain(double value) {
    return Text(rules::PlainNumber(value));
}

int Twips(double width) {
    return static_cast<int>(std::lround(width));
}

}  // namespace

void Form1::ShowShipTable() {
    const rules::GameState& s = state();
    Grid->SetFormatString(QString::fromUtf8(kShipTableFormat));
    // From the 2200-twip base: column 1 is 1100, columns 2 to 5 are 2200/3 rounded to 733, and
    // column 6 is 2200/1.5 rounded to 1467.
    Grid->SetColWidth(0, Twips(kBaseWidth));
    Grid->SetColWidth(1, Twips(kBaseWidth / 2));
    for (int col = 2; col <= 5; ++col) {
        Grid->SetColWidth(col, Twips(kBaseWidth / 3));
    }
    Grid->SetColWidth(6, Twips(kBaseWidth / 1.5));

    // Row k is slot k, under the header in row 0. A slot with an empty name is skipped, so its row
    // keeps whatever text it already had.
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        const rules::ShipRecord& ship = s.Ships[k];
        if (ship.Name.empty()) {
            continue;
        }
        // Class codes outside 1..9 and crew levels outside 1..4 leave their cells empty and make
        // the name black, instead of reading past the name and colour tables.
        const bool knownClass = ship.ClassCode >= 1 && ship.ClassCode <= 9;
        const bool knownCrew = ship.CrewLevel >= 1 && ship.CrewLevel <= 4;
        Grid->SetTextMatrix(
            k, 1, knownClass ? QString::fromUtf8(kClassNames[ship.ClassCode - 1]) : QString());
        Grid->SetTextMatrix(k, 2, Plain(ship.Hull));
        Grid->SetTextMatrix(k, 3, ship.bRadar271 ? QStringLiteral("+") : QStringLiteral("-"));
        Grid->SetTextMatrix(k, 4, ship.bHedgehog ? QStringLiteral("+") : QStringLiteral("-"));
        Grid->SetTextMatrix(k, 5, Plain(ship.KillPoints));
        Grid->SetTextMatrix(k, 6, knownCrew ? Text(s.CrewNames[ship.CrewLevel]) : QString());

        QString name = Text(rules::Isolated(ship.Name));
        rules::Colour background = kWhite;
        // A sunk ship needs a hull below 1 and a damaged one needs a hull of at least 1, so at
        // most one of the two marks applies.
        if (ship.BoxNo == 0 && ship.Hull < 1) {
            name += QStringLiteral(" потоплен");
            background = kBlack;
        }
        if (ship.bDamaged && ship.Hull >= 1) {
            name += QStringLiteral(" повр.");
            background = kRed;
        }
        // Half of RepairLeft is shown in brackets; for example, 4 shows as "( 2)" if
        // WithLeadingBlank adds one blank before the number.
        if (ship.RepairLeft > 0) {
            name += QStringLiteral("(") + Text(rules::WithLeadingBlank(ship.RepairLeft / 2)) +
                    QStringLiteral(")");
        }
        Grid->SetTextMatrix(k, 0, name);
        // The cell colour calls act on the current cell, so it is moved to the name cell first.
        // During ShowAll the table's mark is held, so these moves do not show.
        Grid->SetCurrentCell(k, 0);
        Grid->SetCellBackColor(background);
        Grid->SetCellForeColor(knownCrew ? kCrewColours[ship.CrewLevel - 1] : kBlack);
    }
}

}  // namespace brinemark::screen
