#include "picture_control/picture_object.h"

#include <atomic>
#include <cmath>

namespace brinemark::picture_control {

namespace {

std::uintptr_t NextHandle() {
    static std::atomic<std::uintptr_t> next{1};
    return next++;
}

}  // namespace

PictureObject::PictureObject(QImage image, PictureKind kind)
    : image_(std::move(image)), kind_(kind), handle_(image_.isNull() ? 0 : NextHandle()) {}

std::shared_ptr<const PictureObject> PictureObject::FromImage(QImage image, PictureKind kind) {
    return std::make_shared<const PictureObject>(std::move(image), kind);
}

int PictureObject::Width() const {
    return PixelsToHimetric(image_.width());
}
int PictureObject::Height() const {
    return PixelsToHimetric(image_.height());
}

void PictureObject::Render(QPainter& painter, const QRect& target) const {
    if (!image_.isNull()) {
        painter.drawImage(target, image_);
    }
}

int PixelsToHimetric(int pixels) {
    return static_cast<int>(std::lround(pixels * 2540.0 / 96.0));
}
int HimetricToPixels(int himetric) {
    return static_cast<int>(std::lround(himetric * 96.0 / 2540.0));
}

}  // namespace brinemark::picture_control
