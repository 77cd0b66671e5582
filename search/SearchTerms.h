#pragma once
// How text becomes index terms, shared by indexing and querying so that a
// query always splits the way the pages were split: Xapian's term generator
// with CJK n-grams (a positional unigram per Han character, plus bigrams
// without position) and plain lower-cased words for everything else, no
// stemming (codes such as "16G101" and Chinese are not stemmed).

#include <xapian.h>

#include <string>
#include <vector>

namespace quillmoor {

Xapian::TermGenerator MakeTermGenerator();

// The positional terms of already normalised text, in the order they stand.
std::vector<std::string> PositionalTerms(const std::string& normalisedText);

}  // namespace quillmoor
