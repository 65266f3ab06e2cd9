// How the picture view turns its picture into pixels: conversion, preparation and paint.
#include "picture_control/alpha_blend_image.h"
#include "picture_control/colour_values.h"
#include "picture_control/layered_window.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <map>

namespace brinemark::picture_control {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// Zoom magnitudes up to this draw at 1.
constexpr double kSmallestZoom = 0.0001;

// Hundredths of a millimetre to screen pixels.
int pvHiMetricToPixel(int himetric) {
    return static_cast<int>(std::floor(himetric * 1440.0 / 2540.0 / kTwipsPerPixel + 0.5));
}

// Whether the image carries per-pixel alpha. Qt images say so by their format, so a picture
// whose every pixel is transparent stays transparent.
bool pvHasAlpha(const QImage& image) {
    return image.hasAlphaChannel();
}

// A transparent 32-bit premultiplied surface; null when it cannot be made.
QImage NewSurface(int width, int height) {
    if (width < 1 || height < 1) {
        return QImage();
    }
    QImage surface(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!surface.isNull()) {
        surface.fill(Qt::transparent);
    }
    return surface;
}

// The converted picture with every pixel of the key colour made transparent, premultiplied.
// The key compares red, green and blue exactly, before any scaling or turning.
QImage KeyedOut(const QImage& bitmap, std::optional<QRgb> key) {
    QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (key.has_value()) {
        const QRgb keyColour = *key & RGB_MASK;
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x) {
                if ((line[x] & RGB_MASK) == keyColour) {
                    line[x] = 0;
                }
            }
        }
    }
    return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The bitmap with every alpha multiplied by the factor (above 1) and clamped, colours unchanged.
QImage AlphaRaised(const QImage& bitmap, float factor) {
    QImage raised = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < raised.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(raised.scanLine(y));
        for (int x = 0; x < raised.width(); ++x) {
            const double alpha = std::min(255.0, std::nearbyint(qAlpha(line[x]) * double(factor)));
            line[x] = (line[x] & RGB_MASK) | (static_cast<QRgb>(alpha) << 24);
        }
    }
    return raised.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Draws the area of the bitmap onto the same area of the surface, every pixel's alpha
// multiplied by the opacity (none: 1).
void DrawThroughOpacity(QPainter& surface, const QImage& bitmap, const QRect& area,
                        std::optional<float> opacity) {
    const float factor = opacity.value_or(1.0f);
    surface.save();
    if (factor > 1.0f) {
        surface.drawImage(area.topLeft(), AlphaRaised(bitmap, factor), area);
    } else {
        surface.setOpacity(std::max(0.0f, factor));
        surface.drawImage(area.topLeft(), bitmap, area);
    }
    surface.restore();
}

// A picture converted for a colour key: the picture's handle (never reused), the key as set,
// and the colour the key stands for (a system colour follows the palette).
struct SharedKey {
    std::uintptr_t handle;
    std::int32_t key;
    QRgb keyColour;
    auto operator<=>(const SharedKey&) const = default;
};

// Conversions in use, shared by every control that shows the same picture with the same key: a
// board of counters shows a few pictures many times over. The images are shared, not copied; an
// entry goes when no control holds its images any more.
std::map<SharedKey, AlphaBlendImage::ConvertedPicture>& Conversions() {
    static std::map<SharedKey, AlphaBlendImage::ConvertedPicture> conversions;
    return conversions;
}

const AlphaBlendImage::ConvertedPicture* SharedConversion(const SharedKey& key) {
    auto& conversions = Conversions();
    std::erase_if(conversions, [](const auto& entry) {
        return entry.second.ConvertedBitmap.isDetached() && entry.second.KeyedBitmap.isDetached();
    });
    const auto found = conversions.find(key);
    return found != conversions.end() ? &found->second : nullptr;
}

void KeepConversion(const SharedKey& key, const AlphaBlendImage::ConvertedPicture& converted) {
    Conversions()[key] = converted;
}

}  // namespace

bool AlphaBlendImage::pvPreparePicture(const PictureRef& oPic, std::int32_t clrKey,
                                       ConvertedPicture& pair) {
    try {
        ConvertedPicture next;
        if (oPic != nullptr && oPic->Handle() != 0) {
            const SharedKey shared{oPic->Handle(), clrKey,
                                   clrKey != kNoMaskColor ? pvTranslateColor(clrKey, 1.0f) : 0};
            if (const ConvertedPicture* done = SharedConversion(shared)) {
                pair = *done;
                return true;
            }
            const int pw = pvHiMetricToPixel(oPic->Width());
            const int ph = pvHiMetricToPixel(oPic->Height());
            const QImage& own = oPic->Image();
            const PictureKind kind = oPic->Type();
            if (kind == PictureKind::Icon) {
                if (own.isNull()) {
                    return false;
                }
                next.ConvertedBitmap = own.convertToFormat(pvHasAlpha(own) ? QImage::Format_ARGB32
                                                                           : QImage::Format_RGB32);
            } else {
                QImage section = pvCreateDib(pw, ph);
                if (section.isNull()) {
                    return false;
                }
                if (kind == PictureKind::Metafile || kind == PictureKind::EnhancedMetafile) {
                    // A metafile always stands on magenta, keyed out.
                    clrKey = kMagenta;
                }
                if (clrKey != kNoMaskColor) {
                    section.fill(QColor::fromRgba(pvTranslateColor(clrKey, 1.0f)));
                }
                {
                    QPainter painter(&section);
                    oPic->Render(painter, QRect(0, 0, pw, ph));
                }
                if (pvHasAlpha(own)) {
                    next.ConvertedBitmap = section.convertToFormat(QImage::Format_ARGB32);
                } else if (kind == PictureKind::Bitmap) {
                    // The bitmap's own pixels: the key colour fill plays no part.
                    next.ConvertedBitmap = own.convertToFormat(QImage::Format_RGB32);
                } else {
                    next.ConvertedBitmap = section.convertToFormat(QImage::Format_RGB32);
                }
            }
            if (clrKey != kNoMaskColor) {
                next.KeyAttributes = pvTranslateColor(clrKey, 1.0f);
            }
            next.KeyedBitmap = KeyedOut(next.ConvertedBitmap, next.KeyAttributes);
            KeepConversion(shared, next);
        }
        pair = std::move(next);
        return true;
    } catch (...) {
        pvReportError();
        return false;
    }
}

bool AlphaBlendImage::pvPrepareBitmap() {
    try {
        QImage bitmap = NewSurface(width(), height());
        if (bitmap.isNull()) {
            return false;
        }
        QPainter painter(&bitmap);
        if (!painter.isActive()) {
            return false;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);

        int ClientLeft = 0;
        int ClientTop = 0;
        int ClientWidth = bitmap.width();
        int ClientHeight = bitmap.height();
        const QImage* hPicture =
            Converted.ConvertedBitmap.isNull() ? nullptr : &Converted.ConvertedBitmap;
        emit OwnerDraw(&painter, ClientLeft, ClientTop, ClientWidth, ClientHeight, hPicture);

        if (ClientWidth < 1 || ClientHeight < 1) {
            painter.end();
            PreparedBitmap = bitmap;
            return true;
        }
        if (Converted.ConvertedBitmap.isNull()) {
            painter.end();
            // While the window is designed an empty control shows its outline instead.
            PreparedBitmap = pvUserMode() ? bitmap : QImage();
            return true;
        }

        const double pw = Converted.KeyedBitmap.width();
        const double ph = Converted.KeyedBitmap.height();
        const double magnitude = std::abs(static_cast<double>(StoredZoom));
        const double z = magnitude > kSmallestZoom && !StoredStretch ? magnitude : 1.0;
        // Turn, then move to the middle, then grow: the picture turns and grows about the
        // middle of the rectangle. Whatever transform OwnerDraw left applies first.
        const QTransform placement =
            QTransform().rotate(StoredRotation) *
            QTransform::fromTranslate(ClientWidth / 2.0 / z, ClientHeight / 2.0 / z) *
            QTransform::fromScale(z, z);
        painter.setWorldTransform(painter.worldTransform() * placement);

        ClientLeft = static_cast<int>(std::nearbyint(ClientLeft - ClientWidth / 2.0));
        ClientTop = static_cast<int>(std::nearbyint(ClientTop - ClientHeight / 2.0));
        const QRectF target = StoredStretch
                                  ? QRectF(ClientLeft, ClientTop, ClientWidth, ClientHeight)
                                  : QRectF(ClientLeft + (ClientWidth - pw) / 2.0,
                                           ClientTop + (ClientHeight - ph) / 2.0, pw, ph);
        painter.drawImage(target, Converted.KeyedBitmap, QRectF(0, 0, pw, ph));
        painter.end();
        PreparedBitmap = bitmap;
        return true;
    } catch (...) {
        pvReportError();
        return false;
    }
}

bool AlphaBlendImage::pvPrepareAttribs(float sngOpacity) {
    OpacityAttributes = sngOpacity;
    return true;
}

bool AlphaBlendImage::pvPaintControl(QPainter& surface) {
    try {
        if (!DrawingReady) {
            // Not retried until the drawing is marked stale again, even when it fails.
            DrawingReady = true;
            pvPrepareBitmap();
            pvPrepareAttribs(StoredOpacity);
        }
        if (PreparedBitmap.isNull()) {
            return false;
        }
        DrawThroughOpacity(surface, PreparedBitmap, rect(), OpacityAttributes);
        return true;
    } catch (...) {
        pvReportError();
        return false;
    }
}

QImage AlphaBlendImage::pvCreateDib(int lWidth, int lHeight) const {
    return NewSurface(lWidth, lHeight);
}

void AlphaBlendImage::paintEvent(QPaintEvent*) {
    QPainter surface(this);
    UserControl_Paint(surface);
}

void AlphaBlendImage::UserControl_Paint(QPainter& surface) {
    try {
        bool painted = false;
        if (StoredAutoRedraw) {
            if (!RedrawSurface.isNull()) {
                painted = true;
            } else {
                RedrawSurface = pvCreateDib(width(), height());
                if (!RedrawSurface.isNull()) {
                    QPainter memory(&RedrawSurface);
                    painted = pvPaintControl(memory);
                }
            }
            if (painted) {
                surface.drawImage(0, 0, RedrawSurface);
            }
        } else {
            painted = pvPaintControl(surface);
        }
        if (!painted) {
            RedrawSurface = QImage();
            surface.save();
            surface.setPen(Qt::black);
            surface.setBrush(Qt::NoBrush);
            surface.drawRect(QRect(0, 0, width() - 1, height() - 1));
            surface.restore();
        }
        // A host window that is already layered shows the prepared bitmap as its content.
        QWidget* host = window();
        if (host != this && IsLayeredWindow(*host)) {
            GdipUpdateLayeredWindow(host);
        }
    } catch (...) {
        pvReportError();
    }
}

void AlphaBlendImage::Refresh() {
    try {
        RedrawSurface = QImage();
        if (!StoredAutoRedraw) {
            update();
            return;
        }
        RedrawSurface = pvCreateDib(width(), height());
        if (RedrawSurface.isNull()) {
            return;
        }
        {
            QPainter memory(&RedrawSurface);
            pvPaintControl(memory);
        }
        update();
    } catch (...) {
        pvReportError();
    }
}

void AlphaBlendImage::Repaint() {
    try {
        if (!DrawingReady) {
            return;
        }
        pvPrepareBitmap();
        pvPrepareAttribs(StoredOpacity);
        Refresh();
    } catch (...) {
        pvReportError();
    }
}

bool AlphaBlendImage::GdipUpdateLayeredWindow(QWidget* hWnd) {
    try {
        if (hWnd == nullptr) {
            return false;
        }
        if (!IsLayeredWindow(*hWnd)) {
            SetLayeredWindow(*hWnd);
        }
        if (PreparedBitmap.isNull()) {
            return false;
        }
        const int constantAlpha = static_cast<int>(
            std::clamp(std::nearbyint(static_cast<double>(StoredOpacity) * 255.0), 0.0, 255.0));
        if (hWnd != this) {
            // The control's own paint already draws this content on itself.
            UpdateLayeredWindow(*hWnd, PreparedBitmap, constantAlpha);
        }
        return true;
    } catch (...) {
        pvReportError();
        return false;
    }
}

}  // namespace brinemark::picture_control
