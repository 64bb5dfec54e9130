// UTF-8 sequences: the one check shared by the text readers and the log.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The length (1 to 4) of the well-formed UTF-8 sequence starting at `at`, or 0 when the bytes there
// are not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a value past
// U+10FFFF). `at` must be inside `s`. A sequence's code point goes to `codePoint` when it is given.
size_t utf8SequenceLength(std::string_view s, size_t at, char32_t* codePoint = nullptr);

}  // namespace platform
