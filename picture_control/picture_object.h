#pragma once

#include <QImage>
#include <QMetaType>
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
 * picture view reads. Held by shared reference (PictureRef); holders keep the object they are
 * given and never copy it. The image is never changed after creation.
 *
 * The image carries the picture's transparency in its alpha channel (an image format without one
 * is opaque). A metafile is kept as its drawing: transparent wherever it draws nothing.
 */
class PictureObject {
  public:
    PictureObject(QImage image, PictureKind kind);
    virtual ~PictureObject();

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

    // Renders the whole picture scaled into a pixel rectangle of an active 32-bit surface. A
    // bitmap or icon replaces the pixels under it, as a bitmap copy does; a metafile draws over
    // them. Throws std::runtime_error when the surface cannot be drawn on.
    virtual void Render(QPainter& painter, const QRect& target) const;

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

Q_DECLARE_METATYPE(brinemark::picture_control::PictureRef)
