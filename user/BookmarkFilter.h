#pragma once
// The bookmark filter: which bookmarks a query finds by their name, their
// note and their atlas's code and title (a PDF outside the catalogue: its
// file's name), matched as the catalogue filter matches atlases (folded
// text, pinyin). The match texts are made once per bookmark, and once per
// atlas for the atlas's texts, so a keystroke over many thousands of
// bookmarks is one cheap pass.

#include "text/FilterQuery.h"
#include "text/FilterText.h"
#include "user/UserRecords.h"

#include <cstdint>
#include <vector>

namespace quillmoor {

class BookmarkFilter {
 public:
  explicit BookmarkFilter(const std::vector<Bookmark>& bookmarks);

  // The positions in the bookmarks given of those `query` finds, in their
  // order; none for an empty query.
  std::vector<int> apply(const FilterQuery& query) const;
  // The same, for a query that narrows the one that found `narrower`: only
  // those are tried.
  std::vector<int> apply(const FilterQuery& query, const std::vector<int>& narrower) const;

  int size() const { return static_cast<int>(bookmarks_.size()); }

 private:
  struct AtlasTexts {
    FilterText code;
    FilterText title;
  };
  struct BookmarkTexts {
    int atlas = 0;  // in atlases_
    FilterText name;
    FilterText note;
  };
  // What a bookmark's texts and its atlas's texts hold together, for
  // FilterQuery::mayMatch; kept apart so one pass reads little memory.
  struct Holds {
    std::uint32_t letters = 0;
    std::uint64_t others = 0;
  };

  bool matches(int bookmark, const FilterQuery& query) const;

  std::vector<AtlasTexts> atlases_;
  std::vector<BookmarkTexts> bookmarks_;
  std::vector<Holds> holds_;  // by bookmark
};

}  // namespace quillmoor
