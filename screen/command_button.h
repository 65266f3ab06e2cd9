#pragma once

#include <QToolButton>

namespace brinemark::screen {

// A command button of the main window. It looks and acts as a QToolButton, but the look it
// takes when released is painted with the rest of the window after the command, not on its
// own before it: a command repaints the window once.
class CommandButton : public QToolButton {
  public:
    explicit CommandButton(QWidget* parent);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace brinemark::screen
