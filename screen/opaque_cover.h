#pragma once

#include <QRegion>

class QWidget;

namespace brinemark::screen {

// The part of a window that its shown controls cover with pixels of their own: those that
// paint every pixel they cover (Qt::WA_OpaquePaintEvent) or fill their background with an
// opaque colour, each clipped to its containers. What lies beneath shows nowhere there, so a
// change of the window's own background need not repaint it. In window coordinates.
QRegion CoveredByOpaqueControls(const QWidget& window);

}  // namespace brinemark::screen
