/*
 * Prepares a text once for the filter: it folds the characters and gathers bit sets of the letters
 * and other characters, then looks up pinyin readings for each non-ASCII character. Each reading's
 * syllable letters join letters_, so a query spelt in pinyin passes mayMatch even when the text
 * holds no Latin letters.
 */
#include "text/FilterText.h"

#include "text/PinyinTable.h"
#include "text/TextFolding.h"

namespace quillmoor {

std::uint32_t LetterBit(char32_t character) {
  // For example, 'c' gives 1 << 2, which is 4.
  return character >= U'a' && character <= U'z' ? std::uint32_t{1} << (character - U'a') : 0;
}

std::uint64_t CharacterBit(char32_t character) {
  if (LetterBit(character) != 0) return 0;
  // Fibonacci hashing: Han characters that differ only in their high bits
  // still spread over the 64 bits.
  return std::uint64_t{1} << ((static_cast<std::uint32_t>(character) * 0x9E3779B1u) >> 26);
}

FilterText::FilterText(const QString& text) : folded_(FoldText(text)) {
  bool any = false;
  std::vector<std::span<const std::uint16_t>> readings(folded_.size());
  for (size_t i = 0; i < folded_.size(); ++i) {
    letters_ |= LetterBit(folded_[i]);
    others_ |= CharacterBit(folded_[i]);
    if (folded_[i] < 0x80) continue;  // ASCII never has a reading
    readings[i] = PinyinReadingsOf(folded_[i]);
    for (std::uint16_t id : readings[i])
      for (char letter : PinyinSyllable(id)) letters_ |= LetterBit(static_cast<char32_t>(letter));
    any = any || !readings[i].empty();
  }
  // When no character has a reading, readings_ stays empty, so hasReadings is false and FindWord
  // never tries pinyin.
  if (any) readings_ = std::move(readings);
}

std::span<const std::uint16_t> FilterText::readingsAt(int position) const {
  if (readings_.empty() || position < 0 || position >= size()) return {};
  return readings_[static_cast<size_t>(position)];
}

MatchRange Utf16Range(const QString& text, MatchRange codePoints) {
  MatchRange units;
  int point = 0;
  // Low surrogates are skipped, so a pair counts as one point. The loop reaches text.size() so
  // that a range ending at the text's end still gets its length. Example: "a😀b" has the units a,
  // high, low, b; the range {1,1} gives start 1 and length 2.
  for (int unit = 0; unit <= text.size(); ++unit) {
    if (unit < text.size() && text[unit].isLowSurrogate()) continue;
    if (point == codePoints.start) units.start = unit;
    if (point == codePoints.start + codePoints.length) {
      units.length = unit - units.start;
      break;
    }
    ++point;
  }
  return units;
}

}  // namespace quillmoor
