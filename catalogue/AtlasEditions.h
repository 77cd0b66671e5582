#pragma once
// Which atlases of a catalogue have a newer edition in it. The codes say
// which atlases are editions of one series (see AtlasSeries.h); the edition
// of the latest year is the current one, every other is older.

#include <string>
#include <vector>

namespace quillmoor {

class Catalogue;

struct AtlasEdition {
  int year = 0;
  std::string code;  // as the catalogue spells it, first in tree order
};

struct AtlasSeriesEditions {
  std::string series;
  std::vector<AtlasEdition> editions;  // newest first, one per year
};

class AtlasEditions {
 public:
  // Reads the codes of every atlas; a catalogue changed afterwards needs new editions.
  explicit AtlasEditions(const Catalogue& catalogue);

  // Every series the catalogue's codes name, in the order of their names.
  const std::vector<AtlasSeriesEditions>& series() const { return series_; }

  // The code of the newest edition of the atlas entry's series when that is
  // newer than the atlas; empty for the newest edition itself, an atlas of
  // no series, a category or an unknown entry.
  const std::string& newerEditionOf(int entry) const;
  bool isOlderEdition(int entry) const { return !newerEditionOf(entry).empty(); }
  // By catalogue entry: whether it is an older edition.
  std::vector<bool> olderEditions() const;

 private:
  std::vector<AtlasSeriesEditions> series_;
  std::vector<int> newerSeriesOfEntry_;  // by entry: index into series_, or -1
};

}  // namespace quillmoor
