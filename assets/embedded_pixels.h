#pragma once

// Pictures decoded by the build into the very pixels the picture store hands out, and embedded
// in the program, so that nothing is decoded or converted at start-up. One block of bytes: a
// header, a table of entries, then each picture's rows, every picture starting on a 64-byte
// boundary. All numbers little-endian.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brinemark::assets {

inline constexpr char kPixelsMagic[8] = {'B', 'R', 'N', 'K', 'P', 'I', 'X', '1'};
inline constexpr std::size_t kPixelsAlignment = 64;

struct PixelsHeader {
    char magic[8];
    std::uint32_t count;  // entries that follow
    std::uint32_t reserved;
};
static_assert(sizeof(PixelsHeader) == 16);

// How the 32-bit pixels of a picture are kept: as QImage keeps them in the formats of these names.
enum class PixelFormat : std::uint32_t {
    Rgb32 = 0,                // opaque: 0xffRRGGBB
    Argb32 = 1,               // 0xAARRGGBB, not premultiplied
    Argb32Premultiplied = 2,  // 0xAARRGGBB, colour premultiplied by alpha
};

struct PixelsEntry {
    char name[40];  // the picture's file name in assets/pictures ("#k" after an icon's image k)
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bytesPerLine;  // width * 4
    PixelFormat format;
    std::uint64_t offset;  // of the rows, from the start of the block
};
static_assert(sizeof(PixelsEntry) == 64);

// The pixels of one embedded picture; bits is null when there is none of that name.
struct EmbeddedPixels {
    const unsigned char* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    PixelFormat format = PixelFormat::Rgb32;
};

// The embedded picture of that name (as in PixelsEntry::name).
EmbeddedPixels FindEmbeddedPixels(std::string_view name);

}  // namespace brinemark::assets
