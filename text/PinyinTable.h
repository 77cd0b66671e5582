#pragma once
// Toneless pinyin readings of Han characters, from a table generated at
// build time out of Unicode's Unihan data (every reading of a character
// kept; ü written "v").

#include <cstdint>
#include <span>
#include <string_view>

namespace quillmoor {

struct PinyinEntry {
  char32_t codePoint;
  std::uint32_t firstReading;
  std::uint8_t readingCount;
};

namespace pinyin_data {
extern const int kSyllableCount;
extern const char* const kSyllables[];
extern const PinyinEntry kEntries[];
extern const int kEntryCount;
extern const std::uint16_t kReadings[];
}  // namespace pinyin_data

// The syllable ids of a character's readings; empty for a character without
// a Mandarin reading.
std::span<const std::uint16_t> PinyinReadingsOf(char32_t character);

// The text of a syllable id, such as "zhang".
std::string_view PinyinSyllable(std::uint16_t id);

}  // namespace quillmoor
