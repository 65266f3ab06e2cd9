#pragma once

// Raw pictures: the upper-left part of an embedded JPEG, decoded at build time into a file
// beside the program, so that the game reads its pixels instead of decoding them at start-up.
// Layout: a 32-byte header; with a palette, its 256 colours (32-bit 0xAARRGGBB each); then the
// rows, each padded to a multiple of 4 bytes: 24-bit RGB pixels (red first) without a palette,
// 8-bit indexes into it with one. All numbers little-endian.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brinemark::assets {

inline constexpr char kRawMagic[8] = {'B', 'R', 'N', 'K', 'R', 'A', 'W', '1'};
inline constexpr std::size_t kRawHeaderSize = 32;

struct RawHeader {
    char magic[8];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bytesPerLine;
    std::uint32_t paletteSize;  // 0, or kRawPaletteSize: every index byte names a colour
    std::uint64_t sourceMark;   // RawSourceMark of the JPEG it was decoded from
};
static_assert(sizeof(RawHeader) == kRawHeaderSize);

inline constexpr std::uint32_t kRawPaletteSize = 256;

// Bytes of one row of `width` pixels, padded to a multiple of 4.
constexpr std::uint32_t RawBytesPerLine(std::uint32_t width, std::uint32_t paletteSize) {
    return (width * (paletteSize == 0 ? 3 : 1) + 3) / 4 * 4;
}

// Where the rows begin.
constexpr std::size_t RawPixelsOffset(std::uint32_t paletteSize) {
    return kRawHeaderSize + std::size_t{paletteSize} * 4;
}

// Tells the source JPEGs apart without reading them whole: FNV-1a over the size and the first
// and last 4 KiB, where the header and the last rows of a redrawn picture differ.
inline std::uint64_t RawSourceMark(const unsigned char* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int shift = 0; shift < 64; shift += 8) {
        mix(static_cast<unsigned char>(static_cast<std::uint64_t>(size) >> shift));
    }
    constexpr std::size_t kEnd = 4096;
    for (std::size_t k = 0; k < size && k < kEnd; ++k) {
        mix(data[k]);
    }
    for (std::size_t k = size > kEnd ? size - kEnd : 0; k < size; ++k) {
        mix(data[k]);
    }
    return hash;
}

}  // namespace brinemark::assets
