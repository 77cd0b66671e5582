#pragma once
// The filter's view of the catalogue: every entry's match texts, kept in
// tree order, so one pass over them finds which entries a query leaves visible.
// An atlas is kept when its code or title matches; a category when its name
// matches (with everything under it) or when anything under it is kept.

#include "text/FilterQuery.h"
#include "text/FilterText.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quillmoor {

class Catalogue;

struct CatalogueFilterResult {
  std::vector<bool> visible;         // by catalogue entry
  std::vector<int> matchingAtlases;  // the atlas entries shown, in tree order
  std::vector<bool> matchedOwnTexts;  // in tree order: the entry's own texts matched
  bool isVisible(int entry) const {
    return entry >= 0 && entry < static_cast<int>(visible.size()) && visible[static_cast<size_t>(entry)];
  }
};

class CatalogueFilterIndex {
 public:
  // Reads the texts of every entry; a catalogue changed afterwards needs a new index.
  explicit CatalogueFilterIndex(const Catalogue& catalogue);

  // An empty query keeps every entry but the hidden atlases.
  CatalogueFilterResult apply(const FilterQuery& query) const;
  // The same, for a query that only adds to the text of `narrower`'s query:
  // nothing it did not match can match now, so only its matches are tried.
  CatalogueFilterResult apply(const FilterQuery& query, const CatalogueFilterResult& narrower) const;

  // Atlases no query shows from now on, by catalogue entry (such as older
  // editions); empty: none. Results made before are not changed.
  void setHiddenAtlases(std::vector<bool> hidden) { hiddenAtlases_ = std::move(hidden); }

  // The match texts of an atlas's code and title, or of a category's name;
  // empty for an unknown entry.
  const FilterText& codeText(int entry) const;
  const FilterText& titleText(int entry) const;

 private:
  struct Entry {
    int entry = 0;         // of the catalogue
    int parentEntry = -1;  // position of the parent here; -1 for a top category
    bool isAtlas = false;
    FilterText code;   // empty for a category
    FilterText title;  // a category's name
  };

  const Entry* entryOf(int catalogueEntry) const;
  static bool matches(const Entry& entry, const FilterQuery& query);
  bool isHidden(const Entry& entry) const;
  void showWithAncestors(int entry, std::vector<bool>& visible) const;

  // By entry, side by side so that one keystroke's pass over every atlas
  // reads little memory: what its texts hold, for FilterQuery::mayMatch.
  struct Holds {
    std::uint32_t letters = 0;
    std::uint64_t others = 0;
  };

  std::vector<Entry> entries_;     // tree order
  std::vector<Holds> holds_;       // by entry
  std::vector<int> positionOfEntry_;  // by catalogue entry
  std::vector<bool> hiddenAtlases_;   // by catalogue entry
};

}  // namespace quillmoor
