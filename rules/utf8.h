#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace brinemark::rules {

// The code point of the UTF-8 sequence that starts at text[i] (i < text.size()) and, in
// `length`, its bytes. None, with a length of 1, where the bytes there are not well-formed
// UTF-8: a stray or missing continuation byte, a sequence cut by the end of the text, an
// overlong form, a surrogate or a value past U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length);

}  // namespace brinemark::rules
