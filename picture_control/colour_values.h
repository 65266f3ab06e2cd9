#pragma once

#include <QRgb>

#include <cstdint>

namespace brinemark::picture_control {

// Colour value 0x00BBGGRR; the top bit set names a system colour; -1 as a mask colour: none.
inline constexpr std::int32_t kNoMaskColor = -1;
inline constexpr std::int32_t kMagenta = 0xFF00FF;

// The colour value as an ARGB value 0xAARRGGBB, system colours taken from the application
// palette; alpha is the fraction 0..1, rounded half to even and clamped to 0..255.
// Throws std::invalid_argument for a system colour that names no colour.
QRgb pvTranslateColor(std::int32_t clrValue, float alpha);

}  // namespace brinemark::picture_control
