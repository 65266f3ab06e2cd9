#include "screen/grid_table.h"

#include "screen/qt_colours.h"

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <cmath>
#include <stdexcept>
#include <string>

namespace brinemark::screen {

namespace {

constexpr double kTwipsPerPixel = 15.0;

int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

rules::Colour FromQColor(const QColor& colour) {
    return static_cast<rules::Colour>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// Paints a cell as the table shows it: its own background if it has one, its text clipped at
// the cell's edge, and a dotted frame on the current cell whether or not the table has the
// focus. Texts are drawn once into pictures that are kept, since the table repaints far more
// often than it changes.
class CellPainter : public QStyledItemDelegate {
  public:
    explicit CellPainter(QTableWidget* table) : QStyledItemDelegate(table), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect cell = option.rect;
        // Grid lines on the right and lower edges, filled rather than stroked: much cheaper.
        const QColor line = option.palette.color(QPalette::Mid);
        painter->fillRect(cell.right(), cell.top(), 1, cell.height(), line);
        painter->fillRect(cell.left(), cell.bottom(), cell.width() - 1, 1, line);
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QBrush>()) {
            painter->fillRect(cell.adjusted(0, 0, -1, -1), background.value<QBrush>());
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const QVariant foreground = index.data(Qt::ForegroundRole);
            const QColor colour = foreground.canConvert<QBrush>()
                                      ? foreground.value<QBrush>().color()
                                      : option.palette.color(QPalette::Text);
            const QImage& picture =
                TextPicture(text, colour, option.font, painter->device()->devicePixelRatioF());
            const QSizeF size = picture.deviceIndependentSize();
            const auto alignment =
                Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
            const QRect area = cell.adjusted(kMargin, 0, -kMargin, 0);
            qreal x = area.left();
            if (alignment & Qt::AlignHCenter) {
                x += (area.width() - size.width()) / 2;
            } else if (alignment & Qt::AlignRight) {
                x += area.width() - size.width();
            }
            const qreal y = cell.top() + (cell.height() - size.height()) / 2;
            painter->save();
            painter->setClipRect(area);
            painter->drawImage(QPointF(std::round(x), std::round(y)), picture);
            painter->restore();
        }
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
    static constexpr int kMargin = 3;
    static constexpr int kMaxPictures = 512;

    const QImage& TextPicture(const QString& text, const QColor& colour, const QFont& font,
                              qreal pixelRatio) const {
        if (font != font_ || pixelRatio != pixelRatio_ || pictures_.size() > kMaxPictures) {
            pictures_.clear();
            font_ = font;
            pixelRatio_ = pixelRatio;
        }
        const QString key = QString::number(colour.rgba()) + QLatin1Char(' ') + text;
        auto it = pictures_.find(key);
        if (it == pictures_.end()) {
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.prepare(QTransform(), font);
            QImage picture(laid.size().toSize() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(pixelRatio);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawStaticText(0, 0, laid);
            it = pictures_.insert(key, picture);
        }
        return it.value();
    }

    QTableWidget* table_;
    mutable QHash<QString, QImage> pictures_;
    mutable QFont font_;
    mutable qreal pixelRatio_ = 1;
};

[[noreturn]] void ThrowOutside(int row, int col) {
    throw std::out_of_range("table cell (" + std::to_string(row) + ", " + std::to_string(col) +
                            ") outside the table");
}

}  // namespace

GridTable::GridTable(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        SetCurrentCell(row + 1, col);
        emit Click();
    });
}

void GridTable::SetFormatString(const QString& format) {
    if (format == format_ && columnCount() > 0) {
        return;
    }
    format_ = format;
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
        for (int row = 0; row < rowCount(); ++row) {
            if (QTableWidgetItem* cell = item(row, col)) {
                cell->setTextAlignment(alignment);
            }
        }
        setColumnWidth(col, horizontalHeader()->sectionSizeHint(col));
    }
}

void GridTable::SetRows(int rows) {
    setRowCount(rows > 1 ? rows - 1 : 0);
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
}

void GridTable::SetRowHeight(int twips) {
    const int pixels = TwipsToPixels(twips);
    verticalHeader()->setDefaultSectionSize(pixels);
    for (int row = 0; row < rowCount(); ++row) {
        setRowHeight(row, pixels);
    }
    horizontalHeader()->setFixedHeight(pixels);
}

Qt::Alignment GridTable::ColumnAlignment(int col) const {
    const auto index = static_cast<std::size_t>(col);
    return index < alignments_.size() ? alignments_[index] : (Qt::AlignLeft | Qt::AlignVCenter);
}

QTableWidgetItem* GridTable::Cell(int row, int col) {
    if (row < 0 || row > rowCount() || col < 0 || col >= columnCount()) {
        ThrowOutside(row, col);
    }
    if (row == 0) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem();
            header->setTextAlignment(ColumnAlignment(col));
            setHorizontalHeaderItem(col, header);
        }
        return header;
    }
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
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

void GridTable::SetTextMatrix(int row, int col, const QString& text) {
    Cell(row, col)->setText(text);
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
    if (row == 0) {
        setCurrentIndex(QModelIndex());
    } else {
        setCurrentCell(row - 1, col);
    }
}

void GridTable::SetCellBackColor(rules::Colour colour) {
    Cell(row_, col_)->setBackground(ToQColor(colour));
}

void GridTable::SetCellForeColor(rules::Colour colour) {
    Cell(row_, col_)->setForeground(ToQColor(colour));
}

rules::Colour GridTable::CellBackColorAt(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    if (cell && cell->background().style() != Qt::NoBrush) {
        return FromQColor(cell->background().color());
    }
    return FromQColor(palette().color(row == 0 ? QPalette::Button : QPalette::Base));
}

rules::Colour GridTable::CellForeColorAt(int row, int col) const {
    const QTableWidgetItem* cell = Cell(row, col);
    if (cell && cell->foreground().style() != Qt::NoBrush) {
        return FromQColor(cell->foreground().color());
    }
    return FromQColor(palette().color(row == 0 ? QPalette::ButtonText : QPalette::Text));
}

bool GridTable::eventFilter(QObject* watched, QEvent* event) {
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
