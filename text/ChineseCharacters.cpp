/*
 * Tells Chinese and Japanese characters apart from other text, both as code points and at byte
 * positions in UTF-8. Byte-level checks first confirm that a three-byte sequence starts at the
 * position, and only then decode it. The code-point test tries the common ideograph range before
 * asking Qt for the character's script.
 */
#include "text/ChineseCharacters.h"

#include <QChar>

namespace quillmoor {
namespace {

// The three-byte character at `i`, which the caller has checked is there.
char32_t ThreeByteCharacterAt(std::string_view text, std::size_t i) {
  // Takes the low four bits of the lead byte and six bits from each continuation byte. E4 B8 80
  // gives 0x4000 | 0xE00 | 0 = 0x4E00.
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
  return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

bool IsThreeByteCharacterAt(std::string_view text, std::size_t i) {
  // The third byte is at i + 2, so it must be before the end; positions too near the end are
  // rejected before any byte is read.
  if (i + 2 >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto continues = [&](std::size_t k) { return (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80; };
  return (lead & 0xF0) == 0xE0 && continues(1) && continues(2);
}

}  // namespace

bool IsChineseCharacter(char32_t c) {
  if (IsCommonIdeograph(c)) return true;
  const QChar::Script script = QChar::script(c);
  // The block from U+3000 to U+303F is accepted whatever script Qt gives it.
  return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
         (c >= 0x3000 && c <= 0x303F);
}

bool IsCommonIdeographAt(std::string_view text, std::size_t i) {
  return IsThreeByteCharacterAt(text, i) && IsCommonIdeograph(ThreeByteCharacterAt(text, i));
}

bool IsChinesePair(std::string_view term) {
  // Exactly six bytes, two three-byte characters: ASCII, two-byte or four-byte characters make the
  // length or the lead-byte check fail.
  if (term.size() != 6) return false;
  for (std::size_t i = 0; i < term.size(); i += 3)
    if (!IsThreeByteCharacterAt(term, i) || !IsChineseCharacter(ThreeByteCharacterAt(term, i))) return false;
  return true;
}

}  // namespace quillmoor
