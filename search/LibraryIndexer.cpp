/*
 * Brings the full-text index up to date with a list of atlases. A metadata key per atlas holds a
 * stamp of its file and catalogue facts followed by the outcome of reading it. UpdateIndex reads
 * again only atlases whose stamp changed, removes atlases whose file is missing or which are no
 * longer listed, and commits every few atlases. LibraryIndexer::update runs that pass, compacts
 * the index when enough changed, and when damage shows up mid-pass rebuilds the index empty and
 * runs the pass once more.
 */
#include "search/LibraryIndexer.h"

#include "document/PdfPageText.h"
#include "search/AtlasesWithoutText.h"
#include "search/IndexCompaction.h"
#include "search/IndexDirectory.h"
#include "search/PageDocument.h"
#include "text/PageTextNormaliser.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// A key is this prefix plus an atlas id; its value is the stamp with the outcome name appended.
constexpr char kAtlasKeyPrefix[] = "atlas:";
// Commits this often, so that searches see progress and a crash loses little.
constexpr int kAtlasesPerCommit = 16;

enum class AtlasOutcome { Text, NoText, Failed, Cancelled };

const char* OutcomeName(AtlasOutcome outcome) {
  switch (outcome) {
    case AtlasOutcome::Text: return "text";
    case AtlasOutcome::NoText: return "no-text";
    case AtlasOutcome::Failed: return "failed";
    case AtlasOutcome::Cancelled: break;
  }
  return "";
}

// What identifies the indexed state of an atlas: its file's size and
// modification time, and the catalogue facts stored with its pages.
std::optional<std::string> AtlasStamp(const IndexedAtlas& atlas) {
  std::error_code code;
  if (atlas.path.empty() || !fs::is_regular_file(atlas.path, code)) return std::nullopt;
  const auto size = fs::file_size(atlas.path, code);
  if (code) return std::nullopt;
  const auto modified = fs::last_write_time(atlas.path, code);
  if (code) return std::nullopt;
  // The trailing tab ends the title, so a new stamp cannot prefix-match a record whose title
  // merely starts with the same words: "…\tTitle\t" is no prefix of "…\tTitle Extra\ttext".
  return std::to_string(size) + " " + std::to_string(modified.time_since_epoch().count()) + "\t" + atlas.path +
         "\t" + atlas.code + "\t" + atlas.title + "\t";
}

bool IsCancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Outline titles by the page they point to; an entry pointing nowhere or
// past the end counts for the first or the last page.
std::map<int, std::vector<std::string>> TitlesByPage(const PdfPageText& reader) {
  std::map<int, std::vector<std::string>> titles;
  for (const PdfOutlineEntry& entry : reader.outline()) {
    const std::string title = NormalisePageText(entry.title);
    // Titles that normalise to nothing are dropped, and clamp moves pages below 1 to 1 and pages
    // past the end to the last; for example, with 40 pages, an entry for page 52 counts for page
    // 40.
    if (!title.empty()) titles[std::clamp(entry.page, 1, reader.pageCount())].push_back(title);
  }
  return titles;
}

class AtlasWriter {
 public:
  AtlasWriter(Xapian::WritableDatabase& database, IndexReport& report) : database_(database), report_(report) {}

  // Setting a Xapian metadata value to empty deletes the key, so IndexedIds no longer lists the
  // atlas afterwards.
  void remove(const std::string& atlasId) {
    database_.delete_document(AtlasTerm(atlasId));
    database_.set_metadata(kAtlasKeyPrefix + atlasId, "");
    ForgetAtlasWithoutText(database_, atlasId);
  }

  AtlasOutcome index(const IndexedAtlas& atlas, const std::atomic<bool>* cancel) {
    // Old pages go first so that pages dropped from a changed file do not linger; a file that will
    // not open leaves the atlas with no pages.
    database_.delete_document(AtlasTerm(atlas.id));
    ForgetAtlasWithoutText(database_, atlas.id);
    if (!reader_.open(atlas.path)) return AtlasOutcome::Failed;
    const std::map<int, std::vector<std::string>> titles = TitlesByPage(reader_);
    bool anyText = false;
    for (int page = 1; page <= reader_.pageCount(); ++page) {
      // On cancel, the pages added so far are deleted, so the index holds no half-read atlas.
      if (IsCancelled(cancel)) {
        database_.delete_document(AtlasTerm(atlas.id));
        return AtlasOutcome::Cancelled;
      }
      const std::string text = NormalisePageText(reader_.pageText(page).value_or(std::string()));
      const auto pageTitles = titles.find(page);
      // A page with titles but no text still gets a document, so its titles stay searchable, but
      // it does not make the atlas count as having text.
      if (text.empty() && pageTitles == titles.end()) continue;
      anyText = anyText || !text.empty();
      database_.add_document(
          MakePageDocument(atlas, page, pageTitles == titles.end() ? std::vector<std::string>() : pageTitles->second,
                           text));
      ++report_.pages;
    }
    reader_.close();
    return anyText ? AtlasOutcome::Text : AtlasOutcome::NoText;
  }

 private:
  Xapian::WritableDatabase& database_;
  IndexReport& report_;
  PdfPageText reader_;
};

// The ids of atlases the index holds.
std::set<std::string> IndexedIds(const Xapian::Database& database) {
  std::set<std::string> ids;
  const std::string prefix = kAtlasKeyPrefix;
  for (auto key = database.metadata_keys_begin(prefix); key != database.metadata_keys_end(prefix); ++key)
    ids.insert((*key).substr(prefix.size()));
  return ids;
}

void Count(AtlasOutcome outcome, IndexReport& report) {
  if (outcome == AtlasOutcome::Failed) ++report.failed;
  else ++report.read;
  if (outcome == AtlasOutcome::NoText) ++report.noText;
}

// One pass over the catalogue; Xapian errors escape to the caller.
void UpdateIndex(Xapian::WritableDatabase& database, const std::vector<IndexedAtlas>& atlases,
                 const IndexProgress& progress, const std::atomic<bool>* cancel, IndexReport& report) {
  AtlasWriter writer(database, report);
  // Starts with every recorded atlas and strikes off each listed one, so what is left at the end
  // is no longer in the catalogue.
  std::set<std::string> stale = IndexedIds(database);
  int done = 0;
  for (const IndexedAtlas& atlas : atlases) {
    if (IsCancelled(cancel)) break;
    stale.erase(atlas.id);
    const std::string key = kAtlasKeyPrefix + atlas.id;
    const std::optional<std::string> stamp = AtlasStamp(atlas);
    const std::string recorded = database.get_metadata(key);
    if (!stamp) {
      ++report.missing;
      if (!recorded.empty()) writer.remove(atlas.id), ++report.removed;
    } else if (!recorded.empty() && recorded.rfind(*stamp, 0) == 0) {
      ++report.unchanged;
    } else {
      const AtlasOutcome outcome = writer.index(atlas, cancel);
      if (outcome == AtlasOutcome::Cancelled) {
        // Clearing the record makes the next pass read this atlas again.
        database.set_metadata(key, "");
        break;
      }
      database.set_metadata(key, *stamp + OutcomeName(outcome));
      if (outcome == AtlasOutcome::NoText) RecordAtlasWithoutText(database, atlas);
      Count(outcome, report);
    }
    // done also counts unchanged and missing atlases, so with 16 the 16th, 32nd and later atlases
    // each trigger a commit.
    if (++done % kAtlasesPerCommit == 0) database.commit();
    if (progress) progress(done, static_cast<int>(atlases.size()));
  }
  // Stale atlases are removed only after a full pass, since a cancelled pass has not seen every
  // listed atlas.
  report.cancelled = IsCancelled(cancel);
  if (!report.cancelled) {
    for (const std::string& id : stale) writer.remove(id), ++report.removed;
  }
  database.commit();
}

// A failed compaction leaves the index whole as it was: not worth a report.
void CompactWhenWorthIt(OpenedIndex& opened, const IndexReport& report, const std::string& directory) {
  const int indexed = static_cast<int>(IndexedIds(*opened.database).size());
  // Compacts when the atlases read or removed are at least an eighth of those now indexed; for
  // example, 5 changed of 40 indexed qualifies, because 5 × 8 ≥ 40.
  if (!WorthCompacting(report.read + report.removed, indexed)) return;
  std::string ignored;
  const bool swapped = CompactIntoPlace(*opened.database, directory, ignored);
  // The database is closed whether or not the swap happened, as RemoveReplacedIndex needs the
  // swapped-out index closed.
  opened.database.reset();
  if (swapped) RemoveReplacedIndex(directory);
}

}  // namespace

LibraryIndexer::LibraryIndexer(std::string indexDirectory) : directory_(std::move(indexDirectory)) {}

IndexReport LibraryIndexer::update(const std::vector<IndexedAtlas>& atlases, const IndexProgress& progress,
                                   const std::atomic<bool>* cancel) const {
  IndexReport report;
  OpenedIndex opened = OpenIndexForWriting(directory_);
  // At most two passes run: one on the index as opened, and one on a rebuilt index after damage
  // shows up. The loop stops at once when there is no database.
  for (int attempt = 0; attempt < 2 && opened.database; ++attempt) {
    report.rebuilt = report.rebuilt || opened.rebuilt;
    try {
      UpdateIndex(*opened.database, atlases, progress, cancel, report);
      report.ok = true;
      if (!report.cancelled) CompactWhenWorthIt(opened, report, directory_);
      return report;
    } catch (const Xapian::Error& e) {
      if (!IsDamagedIndexError(e)) {
        // A full disk or an I/O error: what was committed before stays searchable.
        report.error = "cannot write the index in " + directory_ + " (it keeps what it held): " + e.get_description();
        return report;
      }
      // Damage found while reading: start again from an empty index.
    } catch (const std::exception& e) {
      report.error = std::string("indexing stopped: ") + e.what();
      return report;
    }
    // The damaged database is closed before rebuilding, and the report starts over so that the
    // broken pass's counts are not added to the new one.
    opened.database.reset();
    report = IndexReport{};
    report.rebuilt = true;
    opened = RebuildIndex(directory_);
  }
  // Reached when opening or rebuilding gave no database, or when both passes hit damage, which
  // leaves no error text of its own.
  report.error = opened.error.empty() ? "the index in " + directory_ + " could not be rebuilt" : opened.error;
  return report;
}

}  // namespace quillmoor
