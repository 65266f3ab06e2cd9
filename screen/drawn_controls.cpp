#include "screen/drawn_controls.h"

#include "screen/qt_colours.h"

#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>

#include <algorithm>

namespace brinemark::screen {

namespace {

constexpr int kHatchStep = 8;

// One-pixel lines from upper left to lower right, eight pixels apart, on a transparent ground:
// the downward-diagonal hatch. The board repaints its station frames often and they all share
// one size, so each hatch is drawn once and kept.
const QImage& Hatch(QSize size, const QColor& colour) {
    static QHash<QString, QImage> hatches;
    const QString key =
        QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(colour.rgba());
    auto it = hatches.find(key);
    if (it == hatches.end()) {
        QImage hatch(size, QImage::Format_ARGB32_Premultiplied);
        hatch.fill(Qt::transparent);
        const QRgb pixel = colour.rgba();
        for (int y = 0; y < size.height(); ++y) {
            for (int x = y % kHatchStep; x < size.width(); x += kHatchStep) {
                hatch.setPixel(x, y, pixel);
            }
        }
        it = hatches.insert(key, hatch);
    }
    return it.value();
}

// True when every pixel is fully opaque. Read once per picture given, not per paint.
bool IsOpaque(const QImage& image) {
    if (image.isNull()) {
        return false;
    }
    if (!image.hasAlphaChannel()) {
        return true;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString ShownText(const QString& text, QSize area, int lineSpacing, bool wrap) {
    const qsizetype lineCharacters = std::max(area.width(), 0) + 1;
    if (text.size() <= lineCharacters) {
        return text;
    }
    const qsizetype lines = std::max(area.height(), 0) / std::max(lineSpacing, 1) + 2;
    // Wrapped, a line may also end in a word that reaches past the area; and every line its
    // break.
    const qsizetype budget = lines * (wrap ? 2 * lineCharacters : lineCharacters) + lines;
    const qsizetype read = std::min(text.size(), budget);
    QString shown;
    shown.reserve(read);
    qsizetype run = 0;  // characters kept since the last break: of the line, or of the word
    bool keptLast = false;
    for (qsizetype i = 0; i < read; ++i) {
        const QChar c = text[i];
        if (c.isLowSurrogate()) {
            // The second half of a character goes where its first half went.
            if (keptLast) {
                shown += c;
            }
            continue;
        }
        if (IsLineBreak(c) || (wrap && c.isSpace())) {
            run = 0;
        } else if (run >= lineCharacters) {
            keptLast = false;
            continue;
        } else {
            ++run;
        }
        shown += c;
        keptLast = true;
    }
    if (!shown.isEmpty() && shown.back().isHighSurrogate()) {
        shown.chop(1);
    }
    return shown.size() == text.size() ? text : shown;
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::SetPicture(picture_control::PictureRef picture) {
    if (picture == picture_) {
        return;
    }
    picture_ = std::move(picture);
    prepared_ = QImage();
    if (picture_ && !stretch_) {
        resize(picture_->PixelSize());
    }
    // An opaque picture covers the control, so nothing beneath it need be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, picture_ && IsOpaque(picture_->Image()));
    update();
}

void ImageBox::SetStretch(bool stretch) {
    stretch_ = stretch;
    prepared_ = QImage();
    update();
}

void ImageBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (stretch_) {
        prepared_ = QImage();
    }
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (!picture_ || picture_->IsEmpty()) {
        return;
    }
    if (prepared_.isNull()) {
        // Opaque and premultiplied pictures draw as they are: no copy of them is made.
        const QImage& image = picture_->Image();
        const bool drawable = image.format() == QImage::Format_RGB32 ||
                              image.format() == QImage::Format_RGB888 ||
                              image.format() == QImage::Format_ARGB32_Premultiplied;
        prepared_ = drawable ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (stretch_ && prepared_.size() != size()) {
            prepared_ = prepared_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, prepared_);
}

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::SetBorder(rules::Colour colour, int width) {
    borderColour_ = colour;
    borderWidth_ = width;
    update();
}

void Shape::SetFill(ShapeFill fill, rules::Colour colour) {
    fill_ = fill;
    fillColour_ = colour;
    // A solid shape paints every pixel of its own, so what lies beneath is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, fill_ == ShapeFill::Solid);
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_ == ShapeFill::Solid) {
        painter.fillRect(rect(), ToQColor(fillColour_));
    } else if (fill_ == ShapeFill::DownwardDiagonal) {
        painter.drawImage(0, 0, Hatch(size(), ToQColor(fillColour_)));
    }
    if (borderWidth_ > 0) {
        // The outline lies inside the bounds, so a frame sized around a counter clears it.
        const QColor colour = ToQColor(borderColour_);
        const int w = borderWidth_;
        painter.fillRect(0, 0, width(), w, colour);
        painter.fillRect(0, height() - w, width(), w, colour);
        painter.fillRect(0, w, w, height() - 2 * w, colour);
        painter.fillRect(width() - w, w, w, height() - 2 * w, colour);
    }
}

BoardLabel::BoardLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void BoardLabel::SetSingleBorder() {
    // Only the width counts: the border itself is painted here.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void BoardLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        indent_ = -1;
    }
    QLabel::changeEvent(event);
}

void BoardLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = contentsRect();
    const Qt::Alignment align = alignment();
    if (frameWidth() > 0) {
        // A sunken single border: shadow above and left, light below and right.
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        painter.fillRect(0, 0, width(), 1, dark);
        painter.fillRect(0, 1, 1, height() - 1, dark);
        painter.fillRect(1, height() - 1, width() - 1, 1, light);
        painter.fillRect(width() - 1, 1, 1, height() - 2, light);
        // As QLabel: a framed label keeps half an "x" between its frame and its text.
        if (indent_ < 0) {
            indent_ = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        }
        const int indent = indent_;
        area.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
                    align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
    }
    const bool wrap = wordWrap();
    // An empty label shows nothing and needs no metrics, so its font is never loaded for it.
    const QString& full = text();
    const Look look{
        full.isEmpty() ? full : ShownText(full, area.size(), fontMetrics().lineSpacing(), wrap),
        font(),
        area,
        wrap,
        align & Qt::AlignHorizontal_Mask,
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()),
        devicePixelRatioF()};
    auto kept = std::find_if(drawn_.begin(), drawn_.end(),
                             [&](const Drawn& drawn) { return drawn.look == look; });
    if (kept == drawn_.end()) {
        if (drawn_.size() == kKeptLooks) {
            drawn_.pop_back();
        }
        drawn_.insert(drawn_.begin(), DrawText(look));
    } else {
        std::rotate(drawn_.begin(), kept, kept + 1);
    }
    const Drawn& shown = drawn_.front();
    if (!shown.picture.isNull()) {
        painter.drawImage(shown.at, shown.picture);
    }
}

BoardLabel::Drawn BoardLabel::DrawText(const Look& look) {
    Drawn drawn{look, QImage(), QPoint()};
    if (look.text.isEmpty() || look.area.isEmpty()) {
        return drawn;
    }
    QStaticText laid(look.text);
    laid.setTextFormat(Qt::PlainText);
    QTextOption option(look.alignment);
    option.setWrapMode(look.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    laid.setTextOption(option);
    laid.setTextWidth(look.wrap ? look.area.width() : -1);
    laid.prepare(QTransform(), look.font);

    QPointF at = look.area.topLeft();
    if (!look.wrap) {
        at.rx() += AlignedStart(look.area.width() - laid.size().width(), look.alignment);
    }
    // A little room around the text for glyphs that reach past their advance; never past the
    // label's text area.
    constexpr int kInk = 2;
    const QRect ink = QRectF(at, laid.size()).toAlignedRect().adjusted(-kInk, -kInk, kInk, kInk);
    const QRect shown = ink & look.area;
    if (shown.isEmpty()) {
        return drawn;
    }
    drawn.picture = QImage(shown.size() * look.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    drawn.picture.setDevicePixelRatio(look.pixelRatio);
    drawn.picture.fill(Qt::transparent);
    QPainter painter(&drawn.picture);
    painter.setFont(look.font);
    painter.setPen(look.colour);
    painter.drawStaticText(at - shown.topLeft(), laid);
    drawn.at = shown.topLeft();
    return drawn;
}

qreal AlignedStart(qreal spare, Qt::Alignment alignment) {
    if (spare <= 0) {
        return 0;
    }
    if (alignment & Qt::AlignHCenter) {
        return spare / 2;
    }
    return alignment & Qt::AlignRight ? spare : 0;
}

ClickLabel::ClickLabel(QWidget* parent) : BoardLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && inside && event->button() == Qt::LeftButton) {
        emit Click();
    }
    pressed_ = false;
}

PassThroughTips::PassThroughTips(QWidget* layer) : QObject(layer), layer_(layer) {
    layer->installEventFilter(this);
}

bool PassThroughTips::eventFilter(QObject* watched, QEvent* event) {
    if (watched != layer_ || event->type() != QEvent::ToolTip) {
        return false;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QObjectList& children = layer_->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (child && child->isVisible() && child->testAttribute(Qt::WA_TransparentForMouseEvents) &&
            !child->toolTip().isEmpty() && child->geometry().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), child->toolTip(), child);
            return true;
        }
    }
    return false;
}

}  // namespace brinemark::screen
