#pragma once
// Page text as the search matches it. MuPDF's structured text turns a line
// break into a space or a newline and may put a space between widely spaced
// glyphs; in Chinese neither is a word break, so a phrase split across two
// lines would never be found. Both the indexed text and every query pass
// through here, so they fold the same way.

#include <string>

namespace quillmoor {

// Folds compatibility forms (full-width letters, digits and punctuation,
// the ideographic space) to their plain forms and case to lower case;
// drops every run of white space that lies between two CJK characters and
// turns every other run into one space; trims both ends. UTF-8 in and out.
std::string NormalisePageText(const std::string& utf8);

}  // namespace quillmoor
