#pragma once
// A text prepared once for the catalogue filter: its folded characters and
// the pinyin readings of its Han characters.

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillmoor {

// A stretch of a text in code points.
struct MatchRange {
  int start = 0;
  int length = 0;
  bool operator==(const MatchRange&) const = default;
};

class FilterText {
 public:
  FilterText() = default;
  explicit FilterText(const QString& text);

  const std::u32string& folded() const { return folded_; }
  int size() const { return static_cast<int>(folded_.size()); }
  bool hasReadings() const { return !readings_.empty(); }
  // The ASCII letters the text holds or its readings spell, one bit each
  // from 'a'; a word with a letter outside them cannot match.
  std::uint32_t letters() const { return letters_; }
  // The CharacterBit of every character it holds that is not an ASCII
  // letter; a word with such a character outside them cannot match.
  std::uint64_t others() const { return others_; }
  // The readings of the character at `position`; empty for a character
  // without any.
  std::span<const std::uint16_t> readingsAt(int position) const;

 private:
  std::u32string folded_;
  std::vector<std::span<const std::uint16_t>> readings_;  // empty when no character has any
  std::uint32_t letters_ = 0;
  std::uint64_t others_ = 0;
};

// The bit of an ASCII lower-case letter in FilterText::letters; 0 for any
// other character.
std::uint32_t LetterBit(char32_t character);
// One of 64 bits for a character that is not an ASCII lower-case letter, so
// that a set of characters fits a word; 0 for such a letter.
std::uint64_t CharacterBit(char32_t character);

// The UTF-16 positions of a code point range of `text`, for drawing.
MatchRange Utf16Range(const QString& text, MatchRange codePoints);

}  // namespace quillmoor
