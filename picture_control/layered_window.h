#pragma once

#include <QImage>

class QWidget;

namespace brinemark::picture_control {

// A layered window over Qt: a translucent window whose whole content is one 32-bit premultiplied
// image, combined with a constant alpha, instead of what the window paints itself. Its children
// still paint over it.

// Whether the window is translucent (the layered style).
bool IsLayeredWindow(const QWidget& window);
// Gives the window the layered style; its other attributes stay as they were.
void SetLayeredWindow(QWidget& window);
// Makes the image, at the window's top-left corner, the window's whole content, each pixel's
// alpha multiplied by constantAlpha / 255; the window outside the image shows nothing. Asks for a
// repaint only when the content or the alpha changed.
void UpdateLayeredWindow(QWidget& window, const QImage& content, int constantAlpha);

}  // namespace brinemark::picture_control
