/*
 * Draws a frame whose two-tone etched outline has its top edge running through the middle of the
 * caption's line, with the caption painted over that edge on a patch of window colour. The caption
 * is a QStaticText that is prepared again only when the font changes. Its width is measured at the
 * first paint after that change, and -1 marks it as not yet measured.
 */
#include "screen/caption_frame.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace brinemark::screen {

namespace {

// The caption starts 8 pixels from the left edge and has 2 pixels of background on each side of
// its text.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    caption_.setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void CaptionFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        caption_.prepare(QTransform(), font());
        // A stale width would clear the wrong length of the top line under the caption.
        captionWidth_ = -1;
    }
    QWidget::changeEvent(event);
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int captionHeight = fontMetrics().height();
    // With a font height of 16, the top line lies at y = 8, halfway down the caption.
    const int top = captionHeight / 2;
    const int w = width();
    const int h = height();
    // An etched outline: a dark line with a light one inside and below it.
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.fillRect(0, top, w - 1, 1, dark);
    painter.fillRect(0, top, 1, h - top - 1, dark);
    painter.fillRect(0, h - 2, w - 1, 1, dark);
    painter.fillRect(w - 2, top, 1, h - top - 1, dark);
    painter.fillRect(1, top + 1, w - 3, 1, light);
    painter.fillRect(1, top + 1, 1, h - top - 3, light);
    painter.fillRect(0, h - 1, w, 1, light);
    painter.fillRect(w - 1, top, 1, h - top, light);
    if (!caption_.text().isEmpty()) {
        if (captionWidth_ < 0) {
            captionWidth_ = qCeil(caption_.size().width());
        }
        // This patch hides the outline behind the text: with a caption 50 pixels wide, it spans x
        // = 8 to 61.
        painter.fillRect(kCaptionLeft, 0, captionWidth_ + 2 * kCaptionPadding, captionHeight,
                         palette().window());
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawStaticText(kCaptionLeft + kCaptionPadding, 0, caption_);
    }
}

}  // namespace brinemark::screen
