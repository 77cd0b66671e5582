#pragma once
// The catalogue filter's matcher. A query is split at spaces into words that
// must all be found; a word is found in a text as a plain folded substring
// (nothing in it is a pattern) or through the pinyin of the text's Han
// characters, each character taking its whole syllable or a leading part of
// it ("hunningtu", "hnt" and "hunnt" all find 混凝土), in any of its readings.

#include "text/FilterText.h"

#include <QString>

#include <cstdint>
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
  // False when texts whose letters() and others() together give `letters`
  // and `others` cannot match: a cheap test before matchesAll on many texts.
  bool mayMatch(std::uint32_t letters, std::uint64_t others) const {
    return (letters_ & ~letters) == 0 && (others_ & ~others) == 0;
  }

  // Where each word that is found in `text` lies, for highlighting.
  std::vector<MatchRange> rangesIn(const FilterText& text) const;

 private:
  std::vector<std::u32string> words_;
  // Of every word: the letters that must be spelt by the text or its
  // readings, and the other characters that must stand in the text.
  std::uint32_t letters_ = 0;
  std::uint64_t others_ = 0;
};

// Where `word` (already folded) is first found in `text`; nothing if it is not.
std::optional<MatchRange> FindWord(const std::u32string& word, const FilterText& text);

}  // namespace quillmoor
