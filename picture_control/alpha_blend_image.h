#pragma once

#include "picture_control/clipboard_export.h"
#include "picture_control/picture_object.h"
#include "picture_control/property_store.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPainter;

namespace brinemark::picture_control {

/*
 * A picture view that draws one picture with per-pixel alpha, an opacity for the whole control, a
 * colour key, rotation about its centre, zoom and stretch. It raises mouse events with positions
 * in its container's unit and makes its own Click from a press and a release inside it. Its
 * settings are read from and written to a PropertyStore the host hands it; without one it keeps
 * the defaults. It also loads image files as pictures and puts pictures on the clipboard.
 * Failures of its drawing, storage, loading and export work leave their text in LastError;
 * nothing is ever shown to the user.
 *
 * While Stretch is off, writing Picture, Zoom or Stretch sizes the control to the picture's pixel
 * size times |Zoom|; a size beyond a widget's largest throws std::overflow_error to the writer.
 *
 * Drawing runs in three cached stages: the picture is converted when Picture or MaskColor
 * changes; the prepared bitmap of the whole client area is rebuilt at the first paint after a
 * change; a paint draws the prepared bitmap through the opacity.
 *
 * The container reports its unit as the text of its dynamic property "ScaleUnits" ("Twip",
 * "Point", "Pixel", "Character", "Inch", "Millimeter", "Centimeter"; without one, pixels) and
 * that the window is being designed, not played, by its dynamic property "UserMode" set to false.
 * The control is never a native window: it draws on whatever its container shows.
 */
class AlphaBlendImage : public QWidget {
    Q_OBJECT

  public:
    // The converted picture and its colour key, made together by pvPreparePicture;
    // controls that show the same picture with the same key share one.
    struct ConvertedPicture {
        QImage ConvertedBitmap;             // natural pixel size; null: none
        std::optional<QRgb> KeyAttributes;  // the key colour with alpha 255; none: no key
        QImage KeyedBitmap;                 // ConvertedBitmap keyed out and premultiplied
    };

    explicit AlphaBlendImage(QWidget* parent = nullptr);
    ~AlphaBlendImage() override;

    // The picture held by reference; none (null) shows nothing.
    PictureRef Picture() const;
    void SetPicture(PictureRef oValue);
    // Colour value 0x00BBGGRR drawn as transparent; top bit set: a system colour; -1: none.
    std::int32_t MaskColor() const;
    void SetMaskColor(std::int32_t clrValue);
    // Whether paints blend a cached composed image instead of drawing the prepared bitmap.
    bool AutoRedraw() const;
    void SetAutoRedraw(bool bValue);
    // 0..1 for the whole control; a write is clamped, a stored setting is kept as read.
    float Opacity() const;
    void SetOpacity(float sngValue);
    // Degrees about the centre, positive clockwise on the screen.
    float Rotation() const;
    void SetRotation(float sngValue);
    // Scale of the picture; its magnitude is used, and 0.0001 or less draws at 1.
    float Zoom() const;
    void SetZoom(float sngValue);
    // Whether the picture fills the control (Zoom is then not used for drawing).
    bool Stretch() const;
    void SetStretch(bool bValue);
    // Pixel of the prepared bitmap as 0xAARRGGBB (straight alpha); 0 outside it. Builds the
    // prepared bitmap when there is none yet.
    std::uint32_t PixelARGB(std::int32_t lX, std::int32_t lY);
    // Sets a pixel of the prepared bitmap; shows at the next paint that does not rebuild it.
    void SetPixelARGB(std::int32_t lX, std::int32_t lY, std::uint32_t clrValue);
    // The text of the most recent trapped failure; a later success does not clear it.
    QString LastError() const;

    // Rebuilds the cached composed image when AutoRedraw is on and asks for a repaint.
    void Refresh();
    // Rebuilds the prepared drawing (raising OwnerDraw) if it is current, then Refresh.
    void Repaint();
    // Decodes the first image of the file at the target size (0: the natural width or height;
    // other values stretch it, not proportionally). The result is an icon picture with
    // premultiplied alpha; none when the file cannot be read or decoded (LastError unchanged) or
    // the size is negative or too large (LastError set). Only regular files are read; the format
    // is told by the content; drawings (SVG) and files that end early are not decoded.
    PictureRef GdipLoadPicture(const QString& sFileName, int TargetWidth = 0, int TargetHeight = 0);
    // As GdipLoadPicture, from the bytes of an image file; an empty array sets LastError.
    PictureRef GdipLoadPictureArray(const QByteArray& baBuffer, int TargetWidth = 0,
                                    int TargetHeight = 0);
    // Puts the picture, as the control's MaskColor converts it but without keying, on the
    // clipboard: as an image and as a packed 32-bit bitmap with a 40-byte header (kDibMimeType).
    // False when the picture has no pixels or the clipboard does not take it.
    bool GdipSetClipboardDib(const PictureRef& oPic);
    // As GdipSetClipboardDib, with the 124-byte header that names the alpha mask
    // (kDibV5MimeType).
    bool GdipSetClipboardDibV5(const PictureRef& oPic);
    // Makes the window translucent and its whole content the prepared bitmap at the control's
    // opacity. False when there is no window or no prepared bitmap.
    bool GdipUpdateLayeredWindow(QWidget* hWnd);
    // Decodes frame ImageFrame (0 the first) of the file at the target size, as GdipLoadPicture.
    // None with LastError unchanged when the frame is past the last one; none with LastError set
    // for every other failure, a missing or undecodable file and a negative frame included.
    PictureRef WicLoadPicture(const QString& sFileName, int TargetWidth = 0, int TargetHeight = 0,
                              int ImageFrame = 0);
    // As WicLoadPicture, from the bytes of an image file.
    PictureRef WicLoadPictureArray(const QByteArray& baBuffer, int TargetWidth = 0,
                                   int TargetHeight = 0, int ImageFrame = 0);

    // Reads the stored settings (absent keys take their defaults) and redraws.
    void UserControl_ReadProperties(const PropertyStore& PropBag);
    // Writes the stored settings; values equal to their defaults are not stored.
    void UserControl_WriteProperties(PropertyStore& PropBag);

  signals:
    void Click();
    // Raised while the drawing is prepared, before the picture is drawn. The handler may draw on
    // hGraphics (the new prepared bitmap) and move or shrink the rectangle the picture is drawn
    // into; a width or height below 1 draws no picture. hPicture is the converted picture (null:
    // none).
    void OwnerDraw(QPainter* hGraphics, int& ClientLeft, int& ClientTop, int& ClientWidth,
                   int& ClientHeight, const QImage* hPicture);
    void DblClick();
    void ContextMenu();
    // Button bits 1 left, 2 right, 4 middle; Shift bits 1 Shift, 2 Ctrl, 4 Alt; X, Y in the
    // container's unit from the control's top-left corner.
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    // A handler that sets Button to -1 cancels the Click or ContextMenu that would follow.
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    // The stored settings changed.
    void PropertyChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Life cycle and persistence.
    void UserControl_InitProperties();
    void UserControl_Paint(QPainter& surface);
    void pvRefresh();
    void pvNotify();
    void pvSizeExtender();
    void pvGetScaleMode();
    void pvWatchContainer();
    bool pvUserMode() const;
    // Keeps the description of the exception being handled; call only inside a catch block.
    void pvReportError();
    void pvSetMouseState(int button, int shift, float x, float y);

    // Rendering.
    bool pvPreparePicture(const PictureRef& oPic, std::int32_t clrKey, ConvertedPicture& pair);
    bool pvPrepareBitmap();
    bool pvPrepareAttribs(float sngOpacity);
    bool pvPaintControl(QPainter& surface);
    QImage pvCreateDib(int lWidth, int lHeight) const;

    // Loaders and clipboard export.
    // The decoded image (drawing library) or frame (imaging component) as an icon picture of the
    // target size; exactly one is given. A missing image gives none, a missing frame sets
    // LastError.
    PictureRef pvLoadPicture(const QImage* image, const QImage* frame, float tw, float th);
    bool pvSetClipboardDib(const PictureRef& oPic, int headerSize);

    PictureRef StoredPicture;
    std::int32_t StoredMaskColor = 0;
    bool StoredAutoRedraw = false;
    float StoredOpacity = 0.0f;
    float StoredRotation = 0.0f;
    float StoredZoom = 0.0f;
    bool StoredStretch = false;
    int ContainerUnit = 1;
    bool DrawingReady = false;
    std::optional<float> OpacityAttributes;
    QImage PreparedBitmap;  // null: none
    ConvertedPicture Converted;
    QImage RedrawSurface;  // null: none
    int DownButton = 0;
    int DownShift = 0;
    float DownX = 0.0f;
    float DownY = 0.0f;
    QString LastErrorText;

    QPointer<QWidget> watchedContainer_;
};

}  // namespace brinemark::picture_control
