/*
 * Turns a referenced code into a target: the entry found by folded code, a newer edition looked up
 * among the series, and a missing message when no entry holds the code. The two lookups are
 * independent, so a code the catalogue lacks can still lead to a newer edition.
 */
#include "catalogue/AtlasReferenceTargets.h"

#include "catalogue/AtlasEditions.h"
#include "catalogue/AtlasLookup.h"
#include "catalogue/AtlasSeries.h"
#include "catalogue/Catalogue.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace quillmoor {
namespace {

// The newest edition of the code's series when it is newer than the code.
std::string NewerEdition(const AtlasEditions& editions, const QString& code) {
  const std::optional<AtlasSeriesCode> parsed = ParseAtlasSeries(code);
  if (!parsed) return {};
  const std::vector<AtlasSeriesEditions>& series = editions.series();
  const auto found = std::find_if(series.begin(), series.end(),
                                  [&parsed](const AtlasSeriesEditions& s) { return s.series == parsed->series; });
  // front() is the newest edition. If its year is equal to or earlier than the reference's year
  // (for example, a reference to 22G101-1 when the newest is 22G101-1), there is no newer edition.
  if (found == series.end() || found->editions.front().year <= parsed->year) return {};
  return found->editions.front().code;
}

}  // namespace

AtlasReferenceTarget ResolveAtlasReference(const Catalogue& catalogue, const AtlasEditions& editions,
                                           const std::string& code) {
  const QString wanted = QString::fromStdString(code);
  AtlasReferenceTarget target;
  target.entry = FindAtlasByCode(catalogue, wanted);
  target.newestEdition = NewerEdition(editions, wanted);
  if (!target.held()) target.missingMessage = "图集目录中没有 " + wanted.trimmed().toStdString();
  return target;
}

}  // namespace quillmoor
