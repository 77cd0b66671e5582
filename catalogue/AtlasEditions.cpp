/*
 * Groups the catalogue's atlases into edition series in one pass over the tree order, then sorts
 * each series newest first and stores the series in name order. A second pass gives each parsed
 * atlas entry the index of its series when that series' newest year is later than the atlas's own
 * year. Later lookups only read that index, so a catalogue changed afterwards needs a new object.
 */
#include "catalogue/AtlasEditions.h"

#include "catalogue/AtlasSeries.h"
#include "catalogue/Catalogue.h"

#include <QString>

#include <algorithm>
#include <map>
#include <optional>

namespace quillmoor {
namespace {

// Returned by reference for every no-newer-edition case, so it has to outlive every caller.
const std::string kNoCode;

struct SeriesOfEntry {
  int entry;
  AtlasSeriesCode code;
};

// Every edition of one series once: a code spelt twice (another case, or
// the same atlas under two categories) is one edition.
void AddEdition(AtlasSeriesEditions& series, int year, const std::string& code) {
  const auto sameYear = [year](const AtlasEdition& edition) { return edition.year == year; };
  // Only the first code seen for a year is kept, so tree order decides which spelling an edition
  // carries.
  if (std::none_of(series.editions.begin(), series.editions.end(), sameYear))
    series.editions.push_back({year, code});
}

}  // namespace

AtlasEditions::AtlasEditions(const Catalogue& catalogue) {
  std::vector<SeriesOfEntry> parsed;
  std::map<std::string, AtlasSeriesEditions> bySeries;
  for (int entry : catalogue.treeOrder()) {
    const CatalogueAtlas* atlas = catalogue.atlas(entry);
    if (!atlas) continue;
    std::optional<AtlasSeriesCode> code = ParseAtlasSeries(QString::fromStdString(atlas->code));
    if (!code) continue;
    AtlasSeriesEditions& series = bySeries[code->series];
    series.series = code->series;
    AddEdition(series, code->year, atlas->code);
    parsed.push_back({entry, std::move(*code)});
  }
  std::map<std::string, int> indexOfSeries;
  for (auto& [name, series] : bySeries) {
    std::sort(series.editions.begin(), series.editions.end(),
              [](const AtlasEdition& a, const AtlasEdition& b) { return a.year > b.year; });
    // The map iterates names in sorted order, so indices follow name order: series "G101-1" and
    // "G901-1" become 0 and 1.
    indexOfSeries[name] = static_cast<int>(series_.size());
    series_.push_back(std::move(series));
  }
  newerSeriesOfEntry_.assign(static_cast<size_t>(catalogue.entryCount()), -1);
  for (const SeriesOfEntry& atlas : parsed) {
    const int index = indexOfSeries[atlas.code.series];
    // front() is the newest year after the sort. With 16G101-1 and 22G101-1 both present, 16G101-1
    // gets the series index and 22G101-1 stays -1.
    if (series_[static_cast<size_t>(index)].editions.front().year > atlas.code.year)
      newerSeriesOfEntry_[static_cast<size_t>(atlas.entry)] = index;
  }
}

const std::string& AtlasEditions::newerEditionOf(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(newerSeriesOfEntry_.size())) return kNoCode;
  const int series = newerSeriesOfEntry_[static_cast<size_t>(entry)];
  return series < 0 ? kNoCode : series_[static_cast<size_t>(series)].editions.front().code;
}

std::vector<bool> AtlasEditions::olderEditions() const {
  std::vector<bool> older(newerSeriesOfEntry_.size(), false);
  for (size_t entry = 0; entry < older.size(); ++entry) older[entry] = newerSeriesOfEntry_[entry] >= 0;
  return older;
}

}  // namespace quillmoor
