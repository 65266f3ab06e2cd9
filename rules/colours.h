#pragma once

#include <cstdint>

namespace brinemark::rules {

// A colour value 0xBBGGRR: red in the lowest byte, blue in the highest.
using Colour = std::uint32_t;

// The six colours of the message log. A message passed with kPlain shows in light grey.
inline constexpr Colour kPlain = 0x000000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x00FF00;
inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kLightRed = 0xC0C0FF;
inline constexpr Colour kLightGrey = 0xC0C0C0;

// The colour a log line is written in: plain reports become light grey.
constexpr Colour MessageColour(Colour colortxt) {
    return colortxt == kPlain ? kLightGrey : colortxt;
}

}  // namespace brinemark::rules
