#pragma once
// Folds text for matching: full-width ASCII letters, digits and signs become
// their ASCII forms, the ideographic space a space, and letters lose their
// case. One code point in, one code point out, so positions carry over.

#include <QString>

#include <string>

namespace quillmoor {

char32_t FoldCharacter(char32_t character);

// The folded code points of `text`.
std::u32string FoldText(const QString& text);

// Whether a folded character separates the words of a query.
bool IsQuerySpace(char32_t character);

}  // namespace quillmoor
