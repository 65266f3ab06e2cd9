#pragma once

#include <QImage>
#include <QRect>
#include <QScrollBar>

class QStyleOptionSlider;

namespace brinemark::screen {

/*
 * The message log's scroll bar: it looks and behaves as the style's own, but keeps its groove and
 * arrows as a picture. Each line appended to the log moves the bar, and drawing the style's
 * gradients anew was the dearest part of an append; now only the handle is drawn, over the kept
 * picture. A change that leaves the bar looking the same (a long log's handle hardly moves)
 * repaints nothing. While the mouse is over the bar or presses it, the style draws it all, as
 * it shows the hovered and pressed parts.
 */
class LogScrollBar : public QScrollBar {
  public:
    explicit LogScrollBar(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // What the groove and arrows depend on.
    struct GrooveLook {
        QSize size;
        int state = 0;
        qint64 palette = 0;
        qreal pixelRatio = 1;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const GrooveLook&) const = default;
    };
    struct Look {
        GrooveLook groove;
        QRect handle;
        bool operator==(const Look&) const = default;
    };

    QStyleOptionSlider Options() const;
    Look LookOf(const QStyleOptionSlider& options) const;
    // The style draws the bar itself: hovered or pressed parts need its own state.
    bool StyleDrawsAll() const;

    GrooveLook grooveDrawn_;
    QImage groove_;  // groove and arrows; null until first drawn
    Look shown_;     // the look last painted; a size of -1 x -1 until then
    bool pressed_ = false;
    bool lookPending_ = false;  // a change is to be looked at
};

}  // namespace brinemark::screen
