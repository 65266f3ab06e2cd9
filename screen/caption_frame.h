#pragma once

#include <QStaticText>
#include <QString>
#include <QWidget>

namespace brinemark::screen {

// A frame: an opaque panel (the button face unless given a background) with an etched outline
// and its caption set into the top edge. Children are placed from its top-left corner.
class CaptionFrame : public QWidget {
  public:
    CaptionFrame(const QString& caption, QWidget* parent);

    QString Caption() const { return caption_.text(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QStaticText caption_;
    int captionWidth_ = -1;  // pixels; -1 until measured
};

}  // namespace brinemark::screen
