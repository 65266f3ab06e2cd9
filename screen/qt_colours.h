#pragma once

#include "rules/colours.h"

#include <QColor>

namespace brinemark::screen {

// A game colour 0xBBGGRR as a QColor. A value with the top bit set names a system colour,
// taken from the application palette (the low byte picks the role).
QColor ToQColor(rules::Colour value);

// System colours the layout names.
inline constexpr rules::Colour kSystemButtonFace = 0x8000000F;
inline constexpr rules::Colour kSystemWindow = 0x80000005;
inline constexpr rules::Colour kSystemWindowText = 0x80000008;

}  // namespace brinemark::screen
