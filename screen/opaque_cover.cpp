/*
 * Finds the part of a window hidden under opaque child controls by walking its widget tree from
 * the top. An opaque control adds its clipped rectangle to the region. Any other shown control is
 * searched in turn, with the clip narrowed to its own area.
 */
#include "screen/opaque_cover.h"

#include <QWidget>

namespace brinemark::screen {

namespace {

// A control counts as opaque only if it promises to paint every pixel itself, or if it auto-fills
// with a solid brush of full alpha.
bool bOpaque(const QWidget& control) {
    if (control.testAttribute(Qt::WA_OpaquePaintEvent)) {
        return true;
    }
    if (!control.autoFillBackground()) {
        return false;
    }
    const QBrush& background = control.palette().brush(control.backgroundRole());
    return background.style() == Qt::SolidPattern && background.color().alpha() == 255;
}

void AddCovered(const QWidget& window, const QWidget& container, const QRect& clip,
                QRegion& covered) {
    for (QObject* child : container.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control->isWindow() || control->isHidden()) {
            continue;
        }
        // Clipping to the container keeps any overhang of a child outside its parent out of the
        // region.
        const QRect place = QRect(control->mapTo(&window, QPoint(0, 0)), control->size()) & clip;
        if (place.isEmpty()) {
            continue;
        }
        if (bOpaque(*control)) {
            covered += place;
        } else {
            // A see-through control still lets opaque children cover, but only within its own
            // place.
            AddCovered(window, *control, place, covered);
        }
    }
}

}  // namespace

QRegion CoveredByOpaqueControls(const QWidget& window) {
    QRegion covered;
    AddCovered(window, window, window.rect(), covered);
    return covered;
}

}  // namespace brinemark::screen
