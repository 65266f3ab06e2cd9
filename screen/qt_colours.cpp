#include "screen/qt_colours.h"

#include "picture_control/colour_values.h"

namespace brinemark::screen {

QColor ToQColor(rules::Colour value) {
    // One translation for the whole program, system colours included.
    return QColor::fromRgba(
        picture_control::pvTranslateColor(static_cast<std::int32_t>(value), 1.0f));
}

}  // namespace brinemark::screen
