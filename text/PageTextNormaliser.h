#pragma once
// Page text as the search matches it. MuPDF's structured text turns a line
// break into a space or a newline and may put a space between widely spaced
// glyphs; in Chinese neither is a word break, so a phrase split across two
// lines would never be found. The indexed text, the text the find bar
// matches on and every query pass through here, so they fold the same way.

#include <QString>

#include <string>
#include <vector>

namespace quillmoor {

// Folds compatibility forms (full-width letters, digits and punctuation,
// the ideographic space) to their plain forms and case to lower case;
// drops every run of white space that lies between two CJK characters and
// turns every other run into one space; trims both ends. UTF-8 in and out.
std::string NormalisePageText(const std::string& utf8);

// Normalised text that remembers where each of its UTF-16 units came from,
// so a match in it can be traced back to the characters on the page.
struct TracedText {
  QString text;
  std::vector<int> source;  // per unit of `text`: the index into the characters given
};

// The same folding as NormalisePageText, over characters one by one.
TracedText NormaliseTraced(const std::vector<char32_t>& characters);

// The words of a query as the search matches them: split at white space
// before normalising (which would join Chinese words a space separates),
// each normalised; empty words dropped.
std::vector<std::string> NormalisedQueryWords(const std::string& query);

}  // namespace quillmoor
