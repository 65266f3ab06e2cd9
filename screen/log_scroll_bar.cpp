#include "screen/log_scroll_bar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace brinemark::screen {

namespace {

// What the kept picture holds: the groove and the pages on it, but neither the handle nor the
// arrows, which the style draws over the groove.
const QStyle::SubControls kGroove = QStyle::SubControls(QStyle::SC_ScrollBarGroove) |
                                    QStyle::SC_ScrollBarAddPage | QStyle::SC_ScrollBarSubPage |
                                    QStyle::SC_ScrollBarFirst | QStyle::SC_ScrollBarLast;

}  // namespace

LogScrollBar::LogScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    shown_.groove.size = QSize(-1, -1);
}

QStyleOptionSlider LogScrollBar::Options() const {
    QStyleOptionSlider options;
    initStyleOption(&options);
    options.subControls = QStyle::SC_All;
    options.activeSubControls = QStyle::SC_None;
    return options;
}

LogScrollBar::Look LogScrollBar::LookOf(const QStyleOptionSlider& options) const {
    Look look;
    look.groove = {options.rect.size(),
                   static_cast<int>(options.state),
                   options.palette.cacheKey(),
                   devicePixelRatioF(),
                   options.sliderValue == options.minimum,
                   options.sliderValue == options.maximum};
    look.handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &options, QStyle::SC_ScrollBarSlider, this);
    return look;
}

bool LogScrollBar::StyleDrawsAll() const {
    return pressed_ || underMouse() || isSliderDown();
}

void LogScrollBar::paintEvent(QPaintEvent* event) {
    if (StyleDrawsAll()) {
        shown_.groove.size = QSize(-1, -1);
        QScrollBar::paintEvent(event);
        return;
    }
    const QStyleOptionSlider options = Options();
    const Look look = LookOf(options);
    if (groove_.isNull() || !(look.groove == grooveDrawn_)) {
        groove_ = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        groove_.setDevicePixelRatio(devicePixelRatioF());
        groove_.fill(Qt::transparent);
        QPainter painter(&groove_);
        QStyleOptionSlider grooveOnly = options;
        grooveOnly.subControls = kGroove;
        style()->drawComplexControl(QStyle::CC_ScrollBar, &grooveOnly, &painter, this);
        grooveDrawn_ = look.groove;
    }
    // Over the kept groove, the handle and the arrows, in the order the style draws them.
    QPainter painter(this);
    painter.drawImage(0, 0, groove_);
    QStyleOptionSlider rest = options;
    rest.subControls = QStyle::SubControls(QStyle::SC_All) & ~kGroove;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &rest, &painter, this);
    shown_ = look;
}

void LogScrollBar::sliderChange(SliderChange change) {
    if (StyleDrawsAll()) {
        QScrollBar::sliderChange(change);
        return;
    }
    // A line appended changes the range first and the value next, and most lines appended to a
    // long log leave the handle on the same pixels: look again when both are done, before the
    // window paints.
    if (!lookPending_) {
        lookPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                lookPending_ = false;
                if (!(LookOf(Options()) == shown_)) {
                    update();
                }
            },
            Qt::QueuedConnection);
    }
}

void LogScrollBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) {
        groove_ = QImage();
    }
    QScrollBar::changeEvent(event);
}

void LogScrollBar::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    QScrollBar::mousePressEvent(event);
}

void LogScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    pressed_ = false;
    update();
}

}  // namespace brinemark::screen
