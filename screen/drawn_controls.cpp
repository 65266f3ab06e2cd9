#include "screen/drawn_controls.h"

#include "screen/qt_colours.h"

#include <QMouseEvent>
#include <QPainter>

namespace brinemark::screen {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::SetPicture(picture_control::PictureRef picture) {
    if (picture == picture_) {
        return;
    }
    picture_ = std::move(picture);
    if (picture_ && !stretch_) {
        resize(picture_->PixelSize());
    }
    update();
}

void ImageBox::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (!picture_ || picture_->IsEmpty()) {
        return;
    }
    QPainter painter(this);
    const QRect target = stretch_ ? rect() : QRect(QPoint(0, 0), picture_->PixelSize());
    picture_->Render(painter, target);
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
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_ != ShapeFill::Transparent) {
        const Qt::BrushStyle style =
            fill_ == ShapeFill::Solid ? Qt::SolidPattern : Qt::FDiagPattern;
        painter.fillRect(rect(), QBrush(ToQColor(fillColour_), style));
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

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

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

}  // namespace brinemark::screen
