/*
 * Finds a character's readings by a binary search over kEntries, which must be sorted by code
 * point, and returns a slice of kReadings.
 */
#include "text/PinyinTable.h"

#include <algorithm>

namespace quillmoor {

std::span<const std::uint16_t> PinyinReadingsOf(char32_t character) {
  const PinyinEntry* begin = pinyin_data::kEntries;
  const PinyinEntry* end = begin + pinyin_data::kEntryCount;
  const PinyinEntry* found = std::lower_bound(
      begin, end, character, [](const PinyinEntry& entry, char32_t c) { return entry.codePoint < c; });
  // A character without an entry gives an empty span.
  if (found == end || found->codePoint != character) return {};
  return {pinyin_data::kReadings + found->firstReading, found->readingCount};
}

std::string_view PinyinSyllable(std::uint16_t id) {
  if (id >= pinyin_data::kSyllableCount) return {};
  return pinyin_data::kSyllables[id];
}

}  // namespace quillmoor
