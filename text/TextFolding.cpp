/*
 * Folds each code point on its own. The full-width block from U+FF01 to U+FF5E shifts down onto
 * ASCII '!' to '~', and the ideographic space becomes a space. Qt's one-character case folding
 * then applies to the result.
 */
#include "text/TextFolding.h"

#include <QChar>

namespace quillmoor {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;  // ！
constexpr char32_t kFullWidthLast = 0xFF5E;   // ～
constexpr char32_t kFullWidthOffset = 0xFEE0;
constexpr char32_t kIdeographicSpace = 0x3000;

}  // namespace

char32_t FoldCharacter(char32_t character) {
  if (character >= kFullWidthFirst && character <= kFullWidthLast) character -= kFullWidthOffset;
  else if (character == kIdeographicSpace) character = U' ';
  return QChar::toCaseFolded(character);
}

std::u32string FoldText(const QString& text) {
  std::u32string folded = text.toStdU32String();
  for (char32_t& c : folded) c = FoldCharacter(c);
  return folded;
}

bool IsQuerySpace(char32_t character) { return QChar::isSpace(character); }

}  // namespace quillmoor
