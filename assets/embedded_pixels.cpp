/*
 * Finds an embedded picture by name in the block of pixels placed in the program's read-only data
 * and hands back a view of its rows where they lie. The asm statement places the block between two
 * symbols, whose difference gives its size. FindEmbeddedPixels copies the header and each entry
 * out with memcpy, so no alignment is assumed, scans the entries in order and checks every bound
 * against the block's size before pointing into it. Any mismatch gives the empty result, whose
 * bits are null.
 */
#include "assets/embedded_pixels.h"

#include <cstring>

// The block the build decoded (BRINEMARK_PIXELS_FILE), included as it is: a read-only section
// of the program, mapped from its file, never copied.
asm(".section .rodata.brinemark_pixels,\"a\"\n"
    ".balign 64\n"
    ".type brinemark_pixels_begin, @object\n"
    "brinemark_pixels_begin:\n"
    ".incbin \"" BRINEMARK_PIXELS_FILE
    "\"\n"
    ".type brinemark_pixels_end, @object\n"
    "brinemark_pixels_end:\n"
    ".previous\n");

extern "C" const unsigned char brinemark_pixels_begin[];
extern "C" const unsigned char brinemark_pixels_end[];

namespace brinemark::assets {

EmbeddedPixels FindEmbeddedPixels(std::string_view name) {
    const unsigned char* block = brinemark_pixels_begin;
    const auto size = static_cast<std::size_t>(brinemark_pixels_end - brinemark_pixels_begin);
    PixelsHeader header;
    if (size < sizeof header) {
        return {};
    }
    std::memcpy(&header, block, sizeof header);
    // The count is bounded by the room after the header, so every entry read below lies inside the
    // block.
    if (std::memcmp(header.magic, kPixelsMagic, sizeof header.magic) != 0 ||
        header.count > (size - sizeof header) / sizeof(PixelsEntry)) {
        return {};
    }
    for (std::uint32_t k = 0; k < header.count; ++k) {
        PixelsEntry entry;
        std::memcpy(&entry, block + sizeof header + k * sizeof entry, sizeof entry);
        const std::string_view entryName(entry.name, strnlen(entry.name, sizeof entry.name));
        if (entryName != name) {
            continue;
        }
        const std::uint64_t bytes = std::uint64_t{entry.bytesPerLine} * entry.height;
        // The offset is checked first, so that size - offset cannot wrap around; the last check
        // rejects any format number beyond the three known ones.
        if (entry.offset > size || bytes > size - entry.offset ||
            entry.bytesPerLine < std::uint64_t{entry.width} * 4 ||
            entry.format > PixelFormat::Argb32Premultiplied) {
            return {};
        }
        return {block + entry.offset, static_cast<int>(entry.width), static_cast<int>(entry.height),
                static_cast<int>(entry.bytesPerLine), entry.format};
    }
    return {};
}

}  // namespace brinemark::assets
