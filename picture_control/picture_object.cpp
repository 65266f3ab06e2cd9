/*
 * Wraps a QImage as an unchanging picture with a kind and a process-wide handle, and draws it into
 * a rectangle of a painter. Width and Height report sizes in hundredths of a millimetre through
 * the two helpers at the end, which assume 96 pixels per inch.
 */
#include "picture_control/picture_object.h"

#include <atomic>
#include <cmath>
#include <stdexcept>

namespace brinemark::picture_control {

namespace {

std::uintptr_t NextHandle() {
    // The counter is atomic and starts at 1, so pictures made on different threads still get
    // distinct handles, and 0 stays for null images, which never take a number.
    static std::atomic<std::uintptr_t> next{1};
    return next++;
}

bool IsMetafile(PictureKind kind) {
    return kind == PictureKind::Metafile || kind == PictureKind::EnhancedMetafile;
}

}  // namespace

PictureObject::PictureObject(QImage image, PictureKind kind)
    : image_(std::move(image)), kind_(kind), handle_(image_.isNull() ? 0 : NextHandle()) {}

PictureObject::~PictureObject() = default;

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
    // This check comes before the empty case, so even an empty picture throws on a surface that is
    // not open.
    if (!painter.isActive()) {
        throw std::runtime_error("The picture cannot be rendered: the surface is not open");
    }
    if (image_.isNull()) {
        return;
    }
    painter.save();
    painter.setCompositionMode(IsMetafile(kind_) ? QPainter::CompositionMode_SourceOver
                                                 : QPainter::CompositionMode_Source);
    painter.drawImage(target, image_);
    painter.restore();
}

int PixelsToHimetric(int pixels) {
    // Example: 100 pixels give 100 × 2540 / 96 = 2645.83, rounded to 2646. HimetricToPixels turns
    // 2646 back into 100.
    return static_cast<int>(std::lround(pixels * 2540.0 / 96.0));
}
int HimetricToPixels(int himetric) {
    return static_cast<int>(std::lround(himetric * 96.0 / 2540.0));
}

}  // namespace brinemark::picture_control
