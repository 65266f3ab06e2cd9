#include "screen/qt_colours.h"

#include <QApplication>
#include <QPalette>

namespace brinemark::screen {

namespace {

QColor SystemColour(rules::Colour value) {
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
        case 0x05:  // window background
            return palette.color(QPalette::Base);
        case 0x08:  // window text
            return palette.color(QPalette::Text);
        case 0x0F:  // button face
            return palette.color(QPalette::Button);
        case 0x12:  // button text
            return palette.color(QPalette::ButtonText);
        case 0x0D:  // highlight
            return palette.color(QPalette::Highlight);
        case 0x0E:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        default:
            return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(rules::Colour value) {
    if (value & 0x80000000u) {
        return SystemColour(value);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace brinemark::screen
