/*
 * Decodes one UTF-8 sequence from its lead byte's bit pattern, folding in six bits from each
 * continuation byte.
 */
#include "rules/utf8.h"

namespace brinemark::rules {

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    char32_t c = 0;
    char32_t least = 0;
    std::size_t bytes = 0;
    // For example, lead 0xD0 masks to 0xC0, which means 2 bytes with a payload of 0x10.
    if ((lead & 0xE0) == 0xC0) {
        bytes = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        bytes = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        bytes = 4, c = lead & 0x07, least = 0x10000;
    }
    // Continuation bytes 0x80 to 0xBF, and leads of 0xF8 or more, leave bytes at 0.
    if (bytes == 0 || i + bytes > text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < bytes; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // The least check rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    // The length is set only on success and otherwise stays 1.
    length = bytes;
    return c;
}

}  // namespace brinemark::rules
