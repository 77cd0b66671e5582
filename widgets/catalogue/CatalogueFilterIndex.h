#pragma once
// The filter's view of the catalogue tree: every item's match texts, kept in
// tree order, so one pass over them finds which items a query leaves visible.
// An atlas is kept when its code or title matches; a category when its name
// matches (with everything under it) or when anything under it is kept.

#include "text/FilterQuery.h"
#include "text/FilterText.h"

#include <cstdint>
#include <vector>

namespace quillmoor {

class UiTreeAdapter;

struct CatalogueFilterResult {
  std::vector<bool> visible;       // by item id; index 0 is the root
  std::vector<int> matchingAtlases;  // the atlases shown, in tree order
  std::vector<bool> matchedOwnTexts;  // by entry: the item's own texts matched
  bool isVisible(int item) const {
    return item >= 0 && item < static_cast<int>(visible.size()) && visible[static_cast<size_t>(item)];
  }
};

class CatalogueFilterIndex {
 public:
  // Reads the texts of every item; the adapter must not change afterwards.
  explicit CatalogueFilterIndex(const UiTreeAdapter& adapter);

  CatalogueFilterResult apply(const FilterQuery& query) const;
  // The same, for a query that only adds to the text of `narrower`'s query:
  // nothing it did not match can match now, so only its matches are tried.
  CatalogueFilterResult apply(const FilterQuery& query, const CatalogueFilterResult& narrower) const;

  // The match texts of an atlas's code (without its file mark) and title,
  // or of a category's name; empty for an unknown item.
  const FilterText& codeText(int item) const;
  const FilterText& titleText(int item) const;

 private:
  struct Entry {
    int item = 0;
    int parentEntry = -1;  // -1 for a top item
    bool isAtlas = false;
    FilterText code;   // empty for a category
    FilterText title;  // a category's name
  };

  const Entry* entryOf(int item) const;
  static bool matches(const Entry& entry, const FilterQuery& query);
  void showWithAncestors(int entry, std::vector<bool>& visible) const;

  // By entry, side by side so that one keystroke's pass over every atlas
  // reads little memory: what its texts hold, for FilterQuery::mayMatch.
  struct Holds {
    std::uint32_t letters = 0;
    std::uint64_t others = 0;
  };

  std::vector<Entry> entries_;     // tree order
  std::vector<Holds> holds_;       // by entry
  std::vector<int> entryOfItem_;   // by item id; -1 for none
  int itemCount_ = 0;
};

// An atlas code as the tree shows it, without its file mark.
QString AtlasCodeWithoutMark(const QString& shownCode);

}  // namespace quillmoor
