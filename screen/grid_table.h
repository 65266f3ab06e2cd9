#pragma once

#include "rules/colours.h"

#include <QString>
#include <QTableWidget>

#include <vector>

namespace brinemark::screen {

/*
 * The game's table: a fixed header row (row 0) over data rows, no fixed column, columns
 * described by a format text, widths in twips (15 to a pixel). One cell is current: colour
 * writes go to it and it is marked with a dotted frame. A click on a cell makes it current and
 * then raises Click; a click on the header row makes row 0 current. Cells cannot be edited
 * or selected.
 */
class GridTable : public QTableWidget {
    Q_OBJECT

  public:
    explicit GridTable(QWidget* parent);

    // Columns separated by "|"; each part starts with "<" (left) or "^" (centred) and the rest,
    // blanks included, is its header. Each column fits its header until a width is set.
    void SetFormatString(const QString& format);
    QString FormatString() const { return format_; }

    // Rows counting the header row; data rows are 1..rows - 1.
    void SetRows(int rows);
    int Rows() const { return rowCount() + 1; }
    int Cols() const { return columnCount(); }

    void SetColWidth(int col, int twips);
    // The column's width in twips.
    int ColWidth(int col) const;
    // Height of the header row and of every data row, in twips.
    void SetRowHeight(int twips);
    // Long texts wrap at word boundaries within their cells instead of being cut at the edge
    // (off by default); each data row then grows to show its tallest cell, never lower than
    // the row height set.
    void SetWrappedRows(bool wrap);

    // Text of a cell; row 0 is the header. Outside the table: ignored (read: empty).
    void SetTextMatrix(int row, int col, const QString& text);
    QString TextMatrix(int row, int col) const;

    // Makes a cell current: row, then column.
    void SetCurrentCell(int row, int col);
    // While held, a new current cell takes the colour writes at once but the mark moves only
    // at the release, to the cell current then: a redraw that walks the rows and comes back to
    // the same cell repaints nothing.
    void HoldCurrentMark();
    void ReleaseCurrentMark();
    int Row() const { return row_; }
    int Col() const { return col_; }

    // Colours of the current cell alone (0xBBGGRR); the other cells keep the table's.
    void SetCellBackColor(rules::Colour colour);
    void SetCellForeColor(rules::Colour colour);
    // Colours a cell shows, as 0xBBGGRR (the table's own where the cell has none).
    rules::Colour CellBackColorAt(int row, int col) const;
    rules::Colour CellForeColorAt(int row, int col) const;

  signals:
    void Click();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidgetItem* Cell(int row, int col);
    const QTableWidgetItem* Cell(int row, int col) const;
    Qt::Alignment ColumnAlignment(int col) const;
    // Wrapped rows: data row `row` (1..) as high as its tallest wrapped text.
    void FitRow(int row);
    void FitRows();
    void MarkCurrentCell();

    QString format_;
    std::vector<Qt::Alignment> alignments_;
    int row_ = 0;
    int col_ = 0;
    int rowPixels_ = 0;  // the row height set, 0 none
    bool markHeld_ = false;
};

}  // namespace brinemark::screen
