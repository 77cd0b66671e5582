#pragma once
// How text becomes index terms, shared by indexing and querying so that a
// query always splits the way the pages were split: Xapian's term generator
// with CJK n-grams (a positional unigram per Han character, plus bigrams
// without position) and plain lower-cased words for everything else, no
// stemming (codes such as "16G101" and Chinese are not stemmed).
//
// Before the generator sees it, text is split where a letter meets a digit
// or a symbol: "0.35lab" gives "0.35" and "lab", "HRB400" gives "hrb" and
// "400", "KL1(2)" gives "kl", "1" and "2". Engineers type the start of a
// grade or a mark, and a term of its own is what a query can find.

#include <xapian.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

Xapian::TermGenerator MakeTermGenerator();

// Adds the terms of already normalised text to the generator's document,
// after the positions it holds already, or without positions. Indexing,
// the positions given back for the phrase check, and queries all come
// through here.
void IndexText(Xapian::TermGenerator& generator, std::string_view normalisedText, bool withPositions);

// Whether IndexText splits text between these two adjacent characters.
bool SplitsBetween(unsigned before, unsigned after);

// The positional terms of already normalised text, in the order they stand.
std::vector<std::string> PositionalTerms(const std::string& normalisedText);

// The positional terms of already normalised text as Xapian's own word
// splitting gives them, without the split above: the words MSet::snippet
// sees in a page's stored text.
std::vector<std::string> UnsplitTerms(const std::string& normalisedText);

}  // namespace quillmoor
