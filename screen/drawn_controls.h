#pragma once

#include "picture_control/picture_object.h"
#include "rules/colours.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace brinemark::screen {

/*
 * The window's drawn controls: they paint onto the surface of their container and lie beneath
 * every windowed control (buttons, frames, tables). Keep them in a board layer.
 */

// An image: its picture at natural size from the top-left corner (the control then takes the
// picture's size), or stretched over the control, drawn over what lies beneath with the
// picture's own transparency. Never takes the mouse. The picture is prepared for drawing (made
// premultiplied, and scaled when stretched) once per picture and size, not at every paint.
class ImageBox : public QWidget {
  public:
    explicit ImageBox(QWidget* parent);

    picture_control::PictureRef Picture() const { return picture_; }
    // Keeps the shared picture; null shows nothing.
    void SetPicture(picture_control::PictureRef picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    picture_control::PictureRef picture_;
    bool stretch_ = false;
    QImage prepared_;  // null until the next paint after a change
};

// How a shape's inside is painted.
enum class ShapeFill { Transparent, Solid, DownwardDiagonal };

// A rectangle: an outline drawn inside its bounds and a fill. Never takes the mouse, so the
// controls beneath it get the clicks.
class Shape : public QWidget {
  public:
    explicit Shape(QWidget* parent);

    // Colour 0xBBGGRR (or a system colour); width in pixels, 0 for none.
    void SetBorder(rules::Colour colour, int width);
    void SetFill(ShapeFill fill, rules::Colour colour = 0);

    rules::Colour BorderColour() const { return borderColour_; }
    int BorderWidth() const { return borderWidth_; }
    ShapeFill Fill() const { return fill_; }
    rules::Colour FillColour() const { return fillColour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    rules::Colour borderColour_ = 0;
    int borderWidth_ = 1;
    ShapeFill fill_ = ShapeFill::Transparent;
    rules::Colour fillColour_ = 0;
};

// The part of a text that an area of this size can show, so that laying a text out and
// painting it cost what the area costs, whatever the text's length. It counts on every
// character being at least a pixel wide: a line of w pixels shows at most w + 1 characters, and
// the area at most its height in lines. Unwrapped, each line keeps its first w + 1 characters;
// wrapped at words, each word does; and no more is kept than those lines can hold. A text
// with nothing to cut comes back as it is.
QString ShownText(const QString& text, QSize area, int lineSpacing, bool wrap);

// How far a line with `spare` room beside it starts from the left of its area: aligned while
// it fits, else at the left edge, so that a cut line always shows its beginning.
qreal AlignedStart(qreal spare, Qt::Alignment alignment);

// A label of plain text whose text is drawn once into a picture and painted from it until the
// text, font, size, alignment or colour changes: the board repaints its labels far more often
// than they change. The last few looks are kept, so a label that goes back to a text it showed
// lately (the stage, its hint) is not laid out again. Text sits at the top; wrapped labels
// break at word boundaries; a line wider than the label starts at its left edge and is cut at
// its right. A picture is never larger than the label, and only the part of the text the label
// can show is laid out.
class BoardLabel : public QLabel {
  public:
    explicit BoardLabel(QWidget* parent);

    // A sunken border one pixel wide.
    void SetSingleBorder();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Look {
        QString text;
        QFont font;
        QRect area;
        bool wrap = false;
        Qt::Alignment alignment;
        QColor colour;
        qreal pixelRatio = 1;
        bool operator==(const Look&) const = default;
    };

    // A look drawn: its picture (null when nothing shows) and where it goes.
    struct Drawn {
        Look look;
        QImage picture;
        QPoint at;
    };
    static constexpr std::size_t kKeptLooks = 4;

    static Drawn DrawText(const Look& look);

    int indent_ = -1;           // pixels between a border and the text; -1 until measured
    std::vector<Drawn> drawn_;  // the looks drawn lately, the last painted first
};

// A label that reports a click: a press and a release inside it.
class ClickLabel : public BoardLabel {
    Q_OBJECT

  public:
    explicit ClickLabel(QWidget* parent);

  signals:
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// Shows the tooltips of a layer's controls that let the mouse through (the straggler counters):
// Qt asks only the widget under the mouse, which is then the layer or a control beneath.
// Install on the layer; the topmost visible such control under the point with a tooltip wins.
class PassThroughTips : public QObject {
  public:
    explicit PassThroughTips(QWidget* layer);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* layer_;
};

}  // namespace brinemark::screen
