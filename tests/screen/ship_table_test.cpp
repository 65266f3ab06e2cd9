// The table widget's operations and the ship table the redraw fills with it.
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "tests/screen/loaded_form.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace brinemark::testing {
namespace {

using screen::GridTable;

// Colours compared against the values CellBackColorAt and CellForeColorAt return; kWhite and
// kBlack are also the name-cell backgrounds expected in the ship table.
constexpr rules::Colour kWhite = 0xFFFFFF;
constexpr rules::Colour kBlack = 0x000000;
constexpr rules::Colour kRed = 0x0000FF;

// Fixture: a free-standing GridTable with three columns parsed from one format string and four
// rows, the header row included.
class TableWidget : public ::testing::Test {
  protected:
    void SetUp() override {
        screen::InstallFontSubstitutes();
        table.resize(500, 250);
        // '|' separates the columns, a leading '<' makes a column left-aligned and '^' centred,
        // and the rest of the cell, spaces included, is its header: "< Left " gives " Left " and
        // "^x" gives "x".
        table.SetFormatString(QStringLiteral("< Left |^ Centred|^x"));
        // The count includes the header row: 4 here gives three data rows, as the next test checks
        // against rowCount().
        table.SetRows(4);
    }
    // The centre of a data cell in the table's viewport.
    QPoint CellCentre(int row, int col) {
        // The table's API numbers data rows from 1, with 0 as the header, while the Qt model
        // numbers them from 0, hence row - 1. Column numbers are the same in both.
        return table.visualRect(table.model()->index(row - 1, col)).center();
    }
    GridTable table{nullptr};
};

TEST_F(TableWidget, FormatTextGivesColumnsHeadersAndAlignments) {
    ASSERT_EQ(table.Cols(), 3);
    EXPECT_EQ(table.TextMatrix(0, 0), " Left ");
    EXPECT_EQ(table.TextMatrix(0, 1), " Centred");
    EXPECT_EQ(table.TextMatrix(0, 2), "x");
    table.SetTextMatrix(1, 0, "a");
    table.SetTextMatrix(1, 1, "b");
    // The format's alignments reach the data cells. Only the horizontal bits are compared, so any
    // vertical alignment bits do not matter.
    EXPECT_EQ(table.item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(table.item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Until a width is set, each column fits its header.
    EXPECT_GE(table.columnWidth(1), table.horizontalHeader()->sectionSizeHint(1));
}

TEST_F(TableWidget, RowsCountTheHeaderAndWidthsAreInTwips) {
    EXPECT_EQ(table.Rows(), 4);
    EXPECT_EQ(table.rowCount(), 3);
    // The expected pixels match twips divided by 15 and rounded: 2200 / 15 ≈ 146.7 gives 147, and
    // 733 / 15 ≈ 48.9 gives 49.
    table.SetColWidth(0, 2200);
    table.SetColWidth(1, 733);
    EXPECT_EQ(table.columnWidth(0), 147);
    EXPECT_EQ(table.columnWidth(1), 49);
}

TEST_F(TableWidget, ColoursGoToTheCurrentCellAlone) {
    // Read before any colour is set, so it serves as the default that the untouched cells must
    // keep.
    const rules::Colour plainBack = table.CellBackColorAt(2, 1);
    table.SetTextMatrix(2, 0, "text");
    table.SetCurrentCell(2, 0);
    table.SetCellBackColor(kRed);
    table.SetCellForeColor(0x00FF00);
    EXPECT_EQ(table.CellBackColorAt(2, 0), kRed);
    EXPECT_EQ(table.CellForeColorAt(2, 0), 0x00FF00u);
    EXPECT_EQ(table.CellBackColorAt(2, 1), plainBack);
    EXPECT_EQ(table.CellBackColorAt(1, 0), plainBack);
    // Writing the text anew keeps the cell's colours.
    table.SetTextMatrix(2, 0, "other");
    EXPECT_EQ(table.CellBackColorAt(2, 0), kRed);
}

TEST_F(TableWidget, AClickMovesTheCurrentRowBeforeReportingIt) {
    table.show();
    int rowSeen = -1;
    // The handler reads Row() while the signal runs, so seeing 3 shows that the current row was
    // moved before Click was emitted.
    QObject::connect(&table, &GridTable::Click, [&] { rowSeen = table.Row(); });
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, CellCentre(3, 1));
    EXPECT_EQ(rowSeen, 3);
    EXPECT_EQ(table.Col(), 1);
    // A click on the header row reads as row 0.
    const QPoint header(table.horizontalHeader()->sectionViewportPosition(0) + 5, 5);
    QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(rowSeen, 0);
}

TEST_F(TableWidget, CellsOutsideTheTableAreRefused) {
    // With Rows() 4 the valid rows are 0 to 3, and with Cols() 3 the valid columns are 0 to 2.
    // Negative indices are refused too. The cast discards the returned text because the call
    // matters only for its throw.
    EXPECT_THROW(table.SetTextMatrix(4, 0, "x"), std::out_of_range);
    EXPECT_THROW(table.SetCurrentCell(1, 3), std::out_of_range);
    EXPECT_THROW(table.SetColWidth(-1, 100), std::out_of_range);
    EXPECT_THROW(static_cast<void>(table.TextMatrix(-1, 0)), std::out_of_range);
}

// The loaded window's own grid: each test edits state() and then redraws with ShowAll before it
// reads the cells.
class ShipTable : public LoadedForm {
  protected:
    GridTable& Grid() { return *form->Grid; }
};

TEST_F(ShipTable, HeadersAndWidthsOfTheSevenColumns) {
    form->ShowAll();
    const char* headers[] = {" Корабль ", " Класс ", " Корп. ", " 271 ",
                             " Ежи ",     " Подл.",  " Команда"};
    const int widths[] = {147, 73, 49, 49, 49, 49, 98};  // 2200, 1100, 733 and 1467 twips
    // Eleven rows are the header plus ten data rows.
    ASSERT_EQ(Grid().Cols(), 7);
    EXPECT_EQ(Grid().Rows(), 11);
    for (int col = 0; col < 7; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Grid().TextMatrix(0, col), QString::fromUtf8(headers[col]));
        EXPECT_EQ(Grid().columnWidth(col), widths[col]);
    }
    // All eleven rows fit the table without scrolling.
    EXPECT_LE(10 * Grid().rowHeight(0), Grid().viewport()->height());
}

TEST_F(ShipTable, RowsShowTheEscortSlotsWithCrewColouredNames) {
    // Ships are numbered from 1 like the grid's data rows, so Ships[k] fills row k, as rows 1 and
    // 4 show below.
    rules::ShipRecord& lead = state().Ships[1];
    lead.bHedgehog = true;
    lead.KillPoints = 2;
    lead.CrewLevel = 4;
    state().Ships[2].CrewLevel = 1;
    state().Ships[3].CrewLevel = 3;
    form->ShowAll();
    // Hull and the 271 mark come from the loaded ship. The hedgehog "+" and the kill count "2"
    // come from the fields set above, and crew level 4 is written as "Элита".
    const char* row1[] = {"Hesperus", "H-Class", "2", "+", "+", "2", "Элита"};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(Grid().TextMatrix(1, col), QString::fromUtf8(row1[col]));
    }
    EXPECT_EQ(Grid().TextMatrix(9, 0), "Jed");
    EXPECT_EQ(Grid().TextMatrix(9, 1), "River");
    EXPECT_EQ(Grid().TextMatrix(9, 3), "-");
    EXPECT_EQ(Grid().TextMatrix(10, 0), "");  // the group has nine ships
    struct Crew {
        int row;
        rules::Colour colour;
    };
    // The name's text colour follows the crew: row 1 has level 4, row 2 level 1 and row 3 level 3,
    // while row 4 keeps its loaded level. No ship here is sunk or damaged, so each background
    // stays white.
    for (const Crew& crew :
         {Crew{1, 0xFF00FF}, Crew{2, 0x00FF00}, Crew{3, 0x0080FF}, Crew{4, 0xC0C000}}) {
        SCOPED_TRACE(crew.row);
        EXPECT_EQ(Grid().CellForeColorAt(crew.row, 0), crew.colour);
        EXPECT_EQ(Grid().CellBackColorAt(crew.row, 0), kWhite);
    }
    // With no escort selected the current cell stays on the last named row.
    EXPECT_EQ(Grid().Row(), 9);
    EXPECT_EQ(Grid().Col(), 0);
}

TEST_F(ShipTable, NameCellMarksSunkDamagedAndRepair) {
    struct NameCase {
        const char* what;
        int hull;
        int boxNo;
        bool damaged;
        int repairLeft;
        const char* text;
        rules::Colour background;
    };
    // One ship is reused and redrawn for every case in order, so each redraw must also undo the
    // previous case. After the black "sunk" cell, the last case expects white again.
    const NameCase cases[] = {
        {"sunk and taken off", 0, 0, false, 0, "Gentian потоплен", kBlack},
        {"sunk still on the board", 0, 4, false, 0, "Gentian", kWhite},
        {"damaged afloat in repair", 1, 0, true, 5, "Gentian повр.( 2)", kRed},
        {"one convoy of repair left", 1, 0, true, 1, "Gentian повр.( 0)", kRed},
        {"repaired and back", 1, 4, false, 0, "Gentian", kWhite},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        rules::ShipRecord& ship = state().Ships[4];
        ship.Hull = c.hull;
        ship.BoxNo = c.boxNo;
        ship.bDamaged = c.damaged;
        ship.RepairLeft = c.repairLeft;
        form->ShowAll();
        EXPECT_EQ(Grid().TextMatrix(4, 0), QString::fromUtf8(c.text));
        EXPECT_EQ(Grid().CellBackColorAt(4, 0), c.background);
        // The hull column shows the plain number in every case, 0 for a sunk ship included.
        EXPECT_EQ(Grid().TextMatrix(4, 2), QString::number(c.hull));
    }
}

TEST_F(ShipTable, SelectedEscortMovesTheCurrentRow) {
    state().CurShip = 3;
    form->ShowAll();
    EXPECT_EQ(Grid().Row(), 3);
    // Row() counts the header and currentRow() is Qt's 0-based data row, so row 3 is model row 2.
    EXPECT_EQ(Grid().currentRow(), 2);
}

}  // namespace
}  // namespace brinemark::testing
