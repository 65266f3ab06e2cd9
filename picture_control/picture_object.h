#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

namespace brinemark::picture_control {

// What kind of platform picture an object stands for.
enum class PictureKind : int { Bitmap = 1, Metafile = 2, Icon = 3, EnhancedMetafile = 4 };

/*
 * A picture as the screen hands it around: an image with the kind, handle, palette and size the
 * picture view reads. Held by shared reference (Picture); holders keep the object they are given
 * and never copy it. The image is never changed after creation.
 */
class PictureObject {
  public:
    PictureObject(QImage image, PictureKind kind);

    // A new picture of the image; a null image gives an empty picture (handle 0).
    static std::shared_ptr<const PictureObject> FromImage(QImage image,
                                                          PictureKind kind = PictureKind::Bitmap);

    PictureKind Type() const { return kind_; }
    // Unique per non-empty picture object; 0 for an empty picture.
    std::uintptr_t Handle() const { return handle_; }
    std::uintptr_t HPal() const { return 0; }
    // Size in hundredths of a millimetre, at 96 pixels to the inch.
    int Width() const;
    int Height() const;

    const QImage& Image() const { return image_; }
    QSize PixelSize() const { return image_.size(); }
    bool IsEmpty() const { return handle_ == 0; }

    // Draws the picture scaled into the pixel rectangle of a 32-bit surface.
    void Render(QPainter& painter, const QRect& target) const;

  private:
    QImage image_;
    PictureKind kind_;
    std::uintptr_t handle_;
};

using PictureRef = std::shared_ptr<const PictureObject>;

// Pixels at 96 dpi to hundredths of a millimetre and back.
int PixelsToHimetric(int pixels);
int HimetricToPixels(int himetric);

}  // namespace brinemark::picture_control
