// Provisional picture view: draws the picture stretched with opacity and raises Click.
#include "picture_control/alpha_blend_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace brinemark::picture_control {

AlphaBlendImage::AlphaBlendImage(QWidget* parent) : QWidget(parent) {}
AlphaBlendImage::~AlphaBlendImage() = default;

PictureRef AlphaBlendImage::Picture() const {
    return picture_;
}
void AlphaBlendImage::SetPicture(PictureRef oValue) {
    picture_ = std::move(oValue);
    update();
}
std::int32_t AlphaBlendImage::MaskColor() const {
    return maskColor_;
}
void AlphaBlendImage::SetMaskColor(std::int32_t clrValue) {
    maskColor_ = clrValue;
    update();
}
bool AlphaBlendImage::AutoRedraw() const {
    return autoRedraw_;
}
void AlphaBlendImage::SetAutoRedraw(bool bValue) {
    autoRedraw_ = bValue;
}
float AlphaBlendImage::Opacity() const {
    return opacity_;
}
void AlphaBlendImage::SetOpacity(float sngValue) {
    opacity_ = sngValue;
    update();
}
float AlphaBlendImage::Rotation() const {
    return rotation_;
}
void AlphaBlendImage::SetRotation(float sngValue) {
    rotation_ = sngValue;
}
float AlphaBlendImage::Zoom() const {
    return zoom_;
}
void AlphaBlendImage::SetZoom(float sngValue) {
    zoom_ = sngValue;
}
bool AlphaBlendImage::Stretch() const {
    return stretch_;
}
void AlphaBlendImage::SetStretch(bool bValue) {
    stretch_ = bValue;
}
QString AlphaBlendImage::LastError() const {
    return lastError_;
}

void AlphaBlendImage::paintEvent(QPaintEvent*) {
    if (!picture_) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(opacity_);
    picture_->Render(painter, rect());
}

void AlphaBlendImage::mousePressEvent(QMouseEvent*) {
    pressed_ = true;
}

void AlphaBlendImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && inside) {
        emit Click();
    }
    pressed_ = false;
}

}  // namespace brinemark::picture_control
