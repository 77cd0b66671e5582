#pragma once
// What a page's stored text alone tells about where its terms stand, for
// the quick answers of the phrase check (see PageQuery): enough to settle
// most pages without placing their terms again, and never wrong where it
// settles one. Text is normalised, as stored.

#include <string>
#include <string_view>

namespace quillmoor {

// Whether `word` (normalised, its first and last characters letters or
// digits) stands on the page as a run of whole terms: written out with a
// term certainly ending before it and, unless `lastMayBegin` (its last
// term may begin a longer one), after it. Then the page's terms there are
// the word's own.
bool WrittenOutAsTerms(std::string_view text, std::string_view word, bool lastMayBegin);

// The text's letters, digits and ideographs in order, with a '|' between
// two of them wherever a term may end: everywhere but between two that
// stand directly side by side and certainly belong to one term. The
// sketch of a run of whole terms stands in the sketch of every page that
// holds those terms together, between '|'s (the page's sketch padded with
// one at either end).
std::string TermSketch(std::string_view text);

// Whether the first and last characters of `word` are letters, digits or
// ideographs, as WrittenOutAsTerms needs.
bool EndsInWordCharacters(std::string_view word);

}  // namespace quillmoor
