#pragma once

namespace brinemark::picture_control {

// The clipboard formats the picture view's exports add beside the standard image, for programs
// that want the pixels with their alpha exactly as laid out here. Both hold a packed
// device-independent bitmap without a file header; all values little-endian:
//   0  header size (40 or 124), width, minus the height (rows run top to bottom), 1 plane,
//      32 bits per pixel, compression 3 (bit fields), image size (width x 4 x height), then
//      zeros for the resolutions and colour counts;
//   40 red mask 0x00FF0000, green mask 0x0000FF00, blue mask 0x000000FF; the 124-byte header
//      adds the alpha mask 0xFF000000 and 68 zero bytes (colour space, gammas, intent, profile);
//   then the rows from top to bottom, each pixel blue, green, red, alpha (straight alpha).

// The block with the 40-byte header and the three colour masks (52 bytes before the pixels).
inline constexpr char kDibMimeType[] = "application/x-dib";
// The block with the 124-byte header that carries all four masks.
inline constexpr char kDibV5MimeType[] = "application/x-dibv5";

}  // namespace brinemark::picture_control
