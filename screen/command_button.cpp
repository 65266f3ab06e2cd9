#include "screen/command_button.h"

namespace brinemark::screen {

CommandButton::CommandButton(QWidget* parent) : QToolButton(parent) {
    // A click repaints the released button at once, to show it before a long command; here
    // the repaint is held until the command's signal, and the button is painted with what
    // the command changes. A question the command asks still shows it released.
    connect(this, &QAbstractButton::released, this, [this] {
        if (!updatesEnabled()) {
            setUpdatesEnabled(true);
        }
    });
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    QToolButton::mouseReleaseEvent(event);
    if (!updatesEnabled()) {
        setUpdatesEnabled(true);
    }
}

}  // namespace brinemark::screen
