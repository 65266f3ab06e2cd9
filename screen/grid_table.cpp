/*
 * Wraps a QTableWidget in a grid whose row 0 is the header and whose rows 1.. are the data rows:
 * Cell, SetCurrentCell and the click handlers all shift by one to reach the widget's rows. Every
 * cell and header text is painted by the CellPainter delegate and the HeaderRow header, which draw
 * through TextPictures, a cache of images kept per text, colour, area and alignment, while
 * GridTable::event reduces the table's own paint to a one-pixel border. SetFormatString makes the
 * columns and their alignments, and sizes come in twips. The current cell lives in row_ and col_
 * and reaches the widget only while no HoldCurrentMark is in force; each click sets it, then emits
 * Click.
 */
#include "screen/grid_table.h"

#include "screen/drawn_controls.h"
#include "screen/qt_colours.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace brinemark::screen {

namespace {

// Fifteen twips make a pixel here, so 1200 twips give 80 pixels.
constexpr double kTwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 23 twips are 1.53 pixels, which gives 2.
int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Packs a colour as 0xBBGGRR and drops its alpha: pure red (255, 0, 0) gives 0x0000FF, pure blue
// gives 0xFF0000.
rules::Colour FromQColor(const QColor& colour) {
    return static_cast<rules::Colour>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// Texts drawn once into pictures of their area and kept, since the table repaints far more
// often than it changes. A picture is the size of its area, never of its text, and only the
// part of the text the area can show is laid out: a cell costs the same whatever its text.
// One font at a time; the pictures are dropped when it changes or too many pile up.
class TextPictures {
  public:
    // The text in its colour, aligned in an area of the given size (vertically centred). A text
    // wider than the area starts at its left edge and is cut at its right.
    const QImage& Get(const QString& text, const QColor& colour, const QFont& font,
                      qreal pixelRatio, QSize area, Qt::Alignment alignment) {
        // Every picture depends on the font and the pixel ratio, so a change of either drops them
        // all. The count limit also drops the whole cache rather than single entries: at 513
        // pictures the next Get clears it, so at most 513 are ever kept.
        if (font != font_ || pixelRatio != pixelRatio_ || pictures_.size() > kMaxPictures) {
            pictures_.clear();
            font_ = font;
            pixelRatio_ = pixelRatio;
            lineSpacing_ = QFontMetrics(font).lineSpacing();
        }
        // The key holds the text as ShownText cuts it to the area, so two long texts that cut to
        // the same visible part share one picture.
        const QString shown = ShownText(text, area, lineSpacing_, false);
        // The colour goes in with its alpha, and the alignment as its bit value, so each
        // difference in either yields a picture of its own.
        const Key key{shown, colour.rgba(), area, alignment.toInt()};
        auto it = pictures_.find(key);
        if (it == pictures_.end()) {
            it = pictures_.insert(key, Draw(shown, colour, area, alignment));
        }
        // The reference stays good only until the next Get clears or grows the hash, so the caller
        // has to draw it at once.
        return it.value();
    }

  private:
    static constexpr int kMaxPictures = 512;
    struct Key {
        QString text;
        QRgb colour;
        QSize area;
        uint alignment;
        bool operator==(const Key&) const = default;
        // Found through argument-dependent lookup, which is what lets Key serve as a QHash key.
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.colour, key.area.width(), key.area.height(),
                              key.alignment);
        }
    };

    QImage Draw(const QString& text, const QColor& colour, QSize area,
                Qt::Alignment alignment) const {
        // The image is sized in device pixels and tagged with the ratio: an area of 100 by 20 at
        // ratio 2 gives a 200 by 40 image that is drawn over 100 by 20 logical pixels.
        QImage picture(area * pixelRatio_, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(pixelRatio_);
        // Transparent, so the background the delegate has already filled shows around the glyphs.
        picture.fill(Qt::transparent);
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font_);
        const QSize size = laid.size().toSize();
        const qreal x = AlignedStart(area.width() - size.width(), alignment);
        // Centred vertically: text 14 high in an area 20 high starts at 3. Both offsets are
        // rounded so the text lands on whole pixels.
        const qreal y = (area.height() - size.height()) / 2;
        QPainter painter(&picture);
        painter.setFont(font_);
        painter.setPen(colour);
        painter.drawStaticText(QPointF(std::round(x), std::round(y)), laid);
        return picture;
    }

    QHash<Key, QImage> pictures_;
    QFont font_;
    qreal pixelRatio_ = 1;
    int lineSpacing_ = 1;
};

// Draws the text of a cell in the area of the cell it belongs to.
void DrawCellText(QPainter& painter, TextPictures& pictures, const QString& text,
                  const QColor& colour, const QFont& font, const QRect& area,
                  Qt::Alignment alignment) {
    // A cell narrower than its two margins leaves an empty area, so nothing is drawn and no
    // zero-sized picture is made.
    if (area.isEmpty()) {
        return;
    }
    const QImage& picture = pictures.Get(text, colour, font, painter.device()->devicePixelRatioF(),
                                         area.size(), alignment & Qt::AlignHorizontal_Mask);
    painter.drawImage(area.topLeft(), picture);
}

constexpr int kTextMargin = 3;

// Grid lines on the right and lower edges of a cell, filled rather than stroked: much cheaper.
void DrawGridLines(QPainter& painter, const QRect& cell, const QColor& line) {
    // The bottom line stops one pixel short, so the corner pixel the right line already covers is
    // not filled twice: in a cell 10 wide the right line sits at x 9 and the bottom line covers x
    // 0 to 8.
    painter.fillRect(cell.right(), cell.top(), 1, cell.height(), line);
    painter.fillRect(cell.left(), cell.bottom(), cell.width() - 1, 1, line);
}

// Paints a cell as the table shows it: its own background if it has one, its text cut at the
// cell's edge, and a dotted frame on the current cell whether or not the table has the focus.
class CellPainter : public QStyledItemDelegate {
  public:
    explicit CellPainter(QTableWidget* table) : QStyledItemDelegate(table), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect cell = option.rect;
        // The lines are drawn before the check for an item, so empty cells still show the grid.
        DrawGridLines(*painter, cell, option.palette.color(QPalette::Mid));
        const QTableWidgetItem* item = table_->item(index.row(), index.column());
        if (!item) {
            return;
        }
        const QBrush background = item->background();
        if (background.style() != Qt::NoBrush) {
            // The fill stops one pixel short on the right and at the bottom, leaving the grid
            // lines visible.
            painter->fillRect(cell.adjusted(0, 0, -1, -1), background);
        }
        const QString text = item->text();
        if (!text.isEmpty()) {
            const QBrush foreground = item->foreground();
            // The item's own colour where it has one, else the palette's text colour.
            const QColor colour = foreground.style() != Qt::NoBrush
                                      ? foreground.color()
                                      : option.palette.color(QPalette::Text);
            // Three pixels of margin on each side, and the bottom grid line left out.
            const QRect area = cell.adjusted(kTextMargin, 0, -kTextMargin, -1);
            // Wrapped text is laid out again at every paint and never cached, since its pictures
            // would span several lines.
            if (table_->wordWrap()) {
                // Several lines laid out to the cell: no single-line picture to keep. Only what
                // the cell can show is laid out.
                const Qt::Alignment horizontal =
                    Qt::Alignment(item->textAlignment()) & Qt::AlignHorizontal_Mask;
                painter->save();
                painter->setFont(option.font);
                painter->setPen(colour);
                painter->drawText(
                    area, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextWordWrap,
                    ShownText(text, area.size(), QFontMetrics(option.font).lineSpacing(), true));
                painter->restore();
            } else {
                DrawCellText(*painter, pictures_, text, colour, option.font, area,
                             Qt::Alignment(item->textAlignment()));
            }
        }
        // The dotted frame goes on the widget's current index; since the table takes no focus, the
        // delegate draws it itself, inside the grid lines.
        if (index == table_->currentIndex()) {
            painter->save();
            QPen pen(option.palette.color(QPalette::Text));
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }

  private:
    QTableWidget* table_;
    // Mutable because the delegate's paint is const, yet it has to fill its cache.
    mutable TextPictures pictures_;
};

// The header row: flat button-face cells with grid lines, texts from kept pictures.
class HeaderRow : public QHeaderView {
  public:
    explicit HeaderRow(QTableWidget* table) : QHeaderView(Qt::Horizontal, table), table_(table) {}

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // Header cells are filled flat with the button colour, with darker grid lines than the
        // body.
        painter->fillRect(rect, palette().color(QPalette::Button));
        DrawGridLines(*painter, rect, palette().color(QPalette::Dark));
        const QTableWidgetItem* item = table_->horizontalHeaderItem(logicalIndex);
        if (!item || item->text().isEmpty()) {
            return;
        }
        DrawCellText(*painter, pictures_, item->text(), palette().color(QPalette::ButtonText),
                     font(), rect.adjusted(kTextMargin, 0, -kTextMargin, -1),
                     Qt::Alignment(item->textAlignment()));
    }

  private:
    QTableWidget* table_;
    mutable TextPictures pictures_;
};

[[noreturn]] void ThrowOutside(int row, int col) {
    throw std::out_of_range("table cell (" + std::to_string(row) + ", " + std::to_string(col) +
                            ") outside the table");
}

}  // namespace

GridTable::GridTable(QWidget* parent) : QTableWidget(parent) {
    // The table is the new header's parent and so owns it.
    setHorizontalHeader(new HeaderRow(this));
    // A one-pixel border, painted here rather than by the style.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Header sections are not clickable, so clicks on the header are caught by the event filter on
    // its viewport.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->viewport()->installEventFilter(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Text that does not fit is cut at the cell edge.
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Keyboard moves would shift the current row away from the selected escort unseen.
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new CellPainter(this));
    setShowGrid(false);
    // cellClicked gives a widget row; adding one turns it into the grid's numbering. The current
    // cell is set before Click is emitted, so a handler of Click already sees the clicked row.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        SetCurrentCell(row + 1, col);
        emit Click();
    });
}

void GridTable::SetFormatString(const QString& format) {
    // The same format given again changes nothing once columns exist, so widths set by SetColWidth
    // survive.
    if (format == format_ && columnCount() > 0) {
        return;
    }
    format_ = format;
    // Each part is one column, and a leading '<', '^' or '>' sets left, centre or right:
    // "<Name|^Ship|>Hits" makes three columns, aligned left, centre and right.
    const QStringList parts = format.split(QLatin1Char('|'));
    setColumnCount(static_cast<int>(parts.size()));
    alignments_.assign(static_cast<std::size_t>(parts.size()), Qt::AlignLeft | Qt::AlignVCenter);
    for (int col = 0; col < parts.size(); ++col) {
        QString header = parts[col];
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (header.startsWith(QLatin1Char('<'))) {
            header.remove(0, 1);
        } else if (header.startsWith(QLatin1Char('^'))) {
            horizontal = Qt::AlignHCenter;
            header.remove(0, 1);
        } else if (header.startsWith(QLatin1Char('>'))) {
            horizontal = Qt::AlignRight;
            header.remove(0, 1);
        }
        const Qt::Alignment alignment = horizontal | Qt::AlignVCenter;
        alignments_[static_cast<std::size_t>(col)] = alignment;
        auto* headerItem = new QTableWidgetItem(header);
        headerItem->setTextAlignment(alignment);
        setHorizontalHeaderItem(col, headerItem);
        // Cells that already exist take the column's new alignment.
        for (int row = 0; row < rowCount(); ++row) {
            if (QTableWidgetItem* cell = item(row, col)) {
                cell->setTextAlignment(alignment);
            }
        }
        // The starting width follows the header text; SetColWidth overrides it.
        setColumnWidth(col, horizontalHeader()->sectionSizeHint(col));
    }
}

void GridTable::SetRows(int rows) {
    // The count includes the header row: SetRows(5) leaves 4 data rows, and any count of 1 or less
    // leaves none.
    setRowCount(rows > 1 ? rows - 1 : 0);
    // A current row beyond the new last row goes back to the header, and the widget's current
    // index is cleared; a current row equal to the new count is still valid.
    if (row_ > rowCount()) {
        row_ = 0;
        setCurrentIndex(QModelIndex());
    }
}

void GridTable::SetColWidth(int col, int twips) {
    if (col < 0 || col >= columnCount()) {
        ThrowOutside(0, col);
    }
    setColumnWidth(col, TwipsToPixels(twips));
    FitRows();
}

void GridTable::SetRowHeight(int twips) {
    const int pixels = TwipsToPixels(twips);
    // Kept as the least height FitRow gives a wrapped row.
    rowPixels_ = pixels;
    verticalHeader()->setDefaultSectionSize(pixels);
    for (int row = 0; row < rowCount(); ++row) {
        setRowHeight(row, pixels);
    }
    // The header is as tall as each data row.
    horizontalHeader()->setFixedHeight(pixels);
    FitRows();
}

void GridTable::SetWrappedRows(bool wrap) {
    setWordWrap(wrap);
    FitRows();
}

void GridTable::FitRow(int row) {
    // Rows use the grid's numbering; row 0, the header, is never fitted, and outside wrap mode the
    // heights stay fixed.
    if (!wordWrap() || row < 1 || row > rowCount()) {
        return;
    }
    const QFontMetrics metrics(font());
    int height = rowPixels_ > 0 ? rowPixels_ : verticalHeader()->defaultSectionSize();
    for (int col = 0; col < columnCount(); ++col) {
        const QTableWidgetItem* cell = item(row - 1, col);
        if (!cell || cell->text().isEmpty()) {
            continue;
        }
        // The same area and flags as the painting, plus the line below the cell.
        const QRect area(0, 0, std::max(1, columnWidth(col) - 2 * kTextMargin), 1 << 20);
        const QRect text = metrics.boundingRect(area, Qt::TextWordWrap, cell->text());
        // A wrapped text 30 pixels high gives a row of 37 pixels (30 plus two margins of 3 plus
        // the grid line) when that beats rowPixels_.
        height = std::max(height, text.height() + 2 * kTextMargin + 1);
    }
    setRowHeight(row - 1, height);
}

void GridTable::FitRows() {
    if (!wordWrap()) {
        return;
    }
    for (int row = 1; row <= rowCount(); ++row) {
        FitRow(row);
    }
}

Qt::Alignment GridTable::ColumnAlignment(int col) const {
    const auto index = static_cast<std::size_t>(col);
    // A column beyond the known alignments falls back to left and vertically centred.
    return index < alignments_.size() ? alignments_[index] : (Qt::AlignLeft | Qt::AlignVCenter);
}

QTableWidgetItem* GridTable::Cell(int row, int col) {
    // Valid rows run from 0 (the header) to rowCount(), and valid columns from 0 to columnCount()
    // - 1.
    if (row < 0 || row > rowCount() || col < 0 || col >= columnCount()) {
        ThrowOutside(row, col);
    }
    // The header item is made on demand with the column's alignment, so callers never get null.
    if (row == 0) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem();
            header->setTextAlignment(ColumnAlignment(col));
            setHorizontalHeaderItem(col, header);
        }
        return header;
    }
    // Data items are made on demand in the same way, so each setter gets an item.
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem();
        cell->setTextAlignment(ColumnAlignment(col));
        setItem(row - 1, col, cell);
    }
    return cell;
}

const QTableWidgetItem* GridTable::Cell(int row, int col) const {
    if (row < 0 || row > rowCount() || col < 0 || col >= columnCount()) {
        ThrowOutside(row, col);
    }
    // This const form creates nothing and may return null, which its callers check.
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

void GridTable::SetTextMatrix(int row, int col, const QString& text) {
    Cell(row, col)->setText(text);
    // FitRow returns at once for row 0, so header text never changes a row height.
    FitRow(row);
}

QString GridTable::TextMatrix(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    return cell ? cell->text() : QString();
}

void GridTable::SetCurrentCell(int row, int col) {
    if (row < 0 || row > rowCount() || col < 0 || col >= columnCount()) {
        ThrowOutside(row, col);
    }
    row_ = row;
    col_ = col;
    // While the mark is held, row_ and col_ move but the widget's current index and its dotted
    // frame stay put until ReleaseCurrentMark.
    if (!markHeld_) {
        MarkCurrentCell();
    }
}

void GridTable::HoldCurrentMark() {
    markHeld_ = true;
}

void GridTable::ReleaseCurrentMark() {
    markHeld_ = false;
    MarkCurrentCell();
}

void GridTable::MarkCurrentCell() {
    // Row 0 clears the widget's current index, so no dotted frame is shown on any data cell.
    if (row_ == 0) {
        setCurrentIndex(QModelIndex());
    } else if (row_ - 1 < rowCount() && col_ < columnCount()) {
        setCurrentCell(row_ - 1, col_);
    }
}

void GridTable::SetCellBackColor(rules::Colour colour) {
    // Acts on the current cell, which is the header cell when row_ is 0; call SetCurrentCell first
    // to choose the cell.
    Cell(row_, col_)->setBackground(ToQColor(colour));
}

void GridTable::SetCellForeColor(rules::Colour colour) {
    Cell(row_, col_)->setForeground(ToQColor(colour));
}

rules::Colour GridTable::CellBackColorAt(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    // Cell can return null here, from a header without an item.
    if (cell && cell->background().style() != Qt::NoBrush) {
        return FromQColor(cell->background().color());
    }
    // Without a colour of its own, a header cell reports the button colour and a data cell the
    // base colour.
    return FromQColor(palette().color(row == 0 ? QPalette::Button : QPalette::Base));
}

rules::Colour GridTable::CellForeColorAt(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    if (cell && cell->foreground().style() != Qt::NoBrush) {
        return FromQColor(cell->foreground().color());
    }
    return FromQColor(palette().color(row == 0 ? QPalette::ButtonText : QPalette::Text));
}

bool GridTable::event(QEvent* event) {
    // The table's own paint is only its border (and the corner between two scroll bars, which
    // the base class keeps painting when both show).
    const bool corner = horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible();
    // Returning true marks the paint as handled, so only the border is drawn. With both scroll
    // bars showing, the base class paints as usual so the corner between them is drawn.
    if (event->type() == QEvent::Paint && !corner) {
        QPainter painter(this);
        const QColor border = palette().color(QPalette::Dark);
        painter.fillRect(0, 0, width(), 1, border);
        painter.fillRect(0, height() - 1, width(), 1, border);
        painter.fillRect(0, 1, 1, height() - 2, border);
        painter.fillRect(width() - 1, 1, 1, height() - 2, border);
        return true;
    }
    return QTableWidget::event(event);
}

bool GridTable::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of the left button; a release outside every section yields -1 and is
    // ignored. The event still goes on to the base filter.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int col = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && col >= 0) {
            SetCurrentCell(0, col);
            emit Click();
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

}  // namespace brinemark::screen
