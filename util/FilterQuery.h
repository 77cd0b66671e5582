#pragma once
// The catalogue filter's matcher. A query is split at spaces into words that
// must all be found; a word is found in a text as a plain folded substring
// (nothing in it is a pattern) or through the pinyin of the text's Han
// characters, each character taking its whole syllable or a leading part of
// it ("hunningtu", "hnt" and "hunnt" all find 混凝土), in any of its readings.

#include "util/FilterText.h"

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmoor {

class FilterQuery {
 public:
  explicit FilterQuery(const QString& text);

  // A query of no words (empty, or only spaces) matches nothing and shows
  // the whole tree.
  bool isEmpty() const { return words_.empty(); }
  bool operator==(const FilterQuery&) const = default;

  // Whether every word of `earlier` begins a word of this query. Then all
  // this query matches, `earlier` matched too: a word found as text or as
  // pinyin is found without its end. (A word found inside another is not
  // enough: the middle of a pinyin spelling need not begin a syllable.)
  bool narrows(const FilterQuery& earlier) const;

  // Whether every word is found in at least one of `texts`.
  bool matchesAll(std::span<const FilterText* const> texts) const;

  // Where each word that is found in `text` lies, for highlighting.
  std::vector<MatchRange> rangesIn(const FilterText& text) const;

 private:
  std::vector<std::u32string> words_;
};

// Where `word` (already folded) is first found in `text`; nothing if it is not.
std::optional<MatchRange> FindWord(const std::u32string& word, const FilterText& text);

}  // namespace quillmoor
