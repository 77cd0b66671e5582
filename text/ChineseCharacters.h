#pragma once
// Which characters are Chinese, for every room that treats them apart: they
// are written without spaces between words, so page text joins across their
// line breaks, a find matches inside their runs, and the library index
// takes them one by one.

#include <cstddef>
#include <string_view>

namespace quillmoor {

// Han ideographs, kana and the CJK punctuation that survives compatibility
// folding (、。「」…).
bool IsChineseCharacter(char32_t c);

// The unified ideographs, U+4E00 to U+9FFF: most of a Chinese page, and a
// fast path for code that meets them by the thousand.
constexpr bool IsCommonIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Whether the character at byte `i` of the UTF-8 `text` is a common
// ideograph (three bytes, from E4 B8 80 to E9 BF BF).
bool IsCommonIdeographAt(std::string_view text, std::size_t i);

// Whether the UTF-8 `term` is two Chinese characters: the pairs Xapian's
// n-gram generator adds beside single characters.
bool IsChinesePair(std::string_view term);

}  // namespace quillmoor
