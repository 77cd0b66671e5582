#include "search/PageTermText.h"

#include "search/SearchTerms.h"
#include "text/ChineseCharacters.h"

#include <xapian.h>

#include <cctype>

namespace quillmoor {
namespace {

unsigned CharacterAt(std::string_view text, size_t at) {
  return *Xapian::Utf8Iterator(text.data() + at, text.size() - at);
}

size_t StartOfCharacterBefore(std::string_view text, size_t at) {
  size_t start = at - 1;
  while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

bool IsDigit(unsigned c) { return c < 0x80 ? c >= '0' && c <= '9' : false; }

// Marks that Xapian takes into a term between two digits ("2.5", "1,000"),
// and only there.
bool JoinsDigits(unsigned c) { return c == ',' || c == '.' || c == ';'; }

// Characters no term runs across: white space, Chinese (each ideograph a
// term of its own), and marks Xapian never takes into a word. Left out are
// those it joins words or digits with ("don't", "AT&T", "c++", "c#",
// "2.5", "1/2" written with the fraction slash), and any it might.
bool EndsTermsAround(unsigned c) {
  static constexpr std::string_view kNeverJoined = "()[]{}<>:!?\"-/@=*%~|\\^`";
  if (c <= ' ') return true;
  if (c < 0x80) return kNeverJoined.find(static_cast<char>(c)) != std::string_view::npos;
  if (Xapian::Unicode::is_whitespace(c) || IsChineseCharacter(c)) return true;
  switch (Xapian::Unicode::get_category(c)) {
    case Xapian::Unicode::OPEN_PUNCTUATION:
    case Xapian::Unicode::CLOSE_PUNCTUATION:
    case Xapian::Unicode::DASH_PUNCTUATION:
    case Xapian::Unicode::OTHER_SYMBOL:
      return true;
    case Xapian::Unicode::MATH_SYMBOL:  // "×", "≥"
      return c != 0x2044;
    default:
      return false;
  }
}

// Whether a term certainly ends (or begins) at byte `at`.
bool TermCertainlyEndsAt(std::string_view text, size_t at) {
  if (at == 0 || at >= text.size()) return true;
  const size_t beforeStart = StartOfCharacterBefore(text, at);
  const unsigned before = CharacterAt(text, beforeStart);
  const unsigned after = CharacterAt(text, at);
  if (EndsTermsAround(before) || EndsTermsAround(after) || SplitsBetween(before, after)) return true;
  if (JoinsDigits(after)) return !IsDigit(before) || at + 1 >= text.size() || !IsDigit(CharacterAt(text, at + 1));
  if (JoinsDigits(before)) return !IsDigit(after) || beforeStart == 0 || !IsDigit(CharacterAt(text, beforeStart - 1));
  return false;
}

// Two letters or digits side by side in one term: neither is split from
// the other, and both lie below every script Xapian may take one character
// at a time (Thai, Hangul, Chinese).
bool CertainlyJoined(unsigned before, unsigned after) {
  return before < 0x0E00 && after < 0x0E00 && !SplitsBetween(before, after);
}

}  // namespace

bool WrittenOutAsTerms(std::string_view text, std::string_view word, bool lastMayBegin) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if (TermCertainlyEndsAt(text, at) && (lastMayBegin || TermCertainlyEndsAt(text, end))) return true;
  }
  return false;
}

// Pages are mostly ASCII and common ideographs, taken here without
// decoding; anything else is decoded.
std::string TermSketch(std::string_view text) {
  std::string sketch;
  sketch.reserve(text.size() + text.size() / 2);
  unsigned previous = 0;
  bool sideBySide = false;  // the previous character was kept
  const auto keep = [&](unsigned c, size_t at, size_t length) {
    if (!sketch.empty() && !(sideBySide && CertainlyJoined(previous, c))) sketch += '|';
    sketch.append(text, at, length);
    previous = c;
    sideBySide = true;
  };
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (std::isalnum(byte) || byte == '_') keep(byte, at, 1);
      else sideBySide = false;
      ++at;
    } else if (IsCommonIdeographAt(text, at)) {
      keep(0x4E00, at, 3);  // any ideograph: a term of its own
      at += 3;
    } else {
      Xapian::Utf8Iterator it(text.data() + at, text.size() - at);
      const unsigned c = *it;
      const size_t length = text.size() - at - (++it).left();
      if (Xapian::Unicode::is_wordchar(c)) keep(c, at, length);
      else sideBySide = false;
      at += length;
    }
  }
  return sketch;
}

bool EndsInWordCharacters(std::string_view word) {
  return !word.empty() && Xapian::Unicode::is_wordchar(CharacterAt(word, 0)) &&
         Xapian::Unicode::is_wordchar(CharacterAt(word, StartOfCharacterBefore(word, word.size())));
}

}  // namespace quillmoor
