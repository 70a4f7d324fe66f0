#pragma once
// UTF-8 checks for text that must go into JSON (preferences, the save text),
// done in one pass over the bytes.
#include <cstddef>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is
// not one (a stray byte, a cut-off sequence, an overlong form, a surrogate,
// a value past U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
bool IsValidUtf8(std::string_view text);

}  // namespace engine
