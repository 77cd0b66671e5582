#include "search/LibrarySearch.h"

#include "search/IndexDirectory.h"
#include "search/PageDocument.h"
#include "search/SearchQuery.h"

#include <xapian.h>

#include <algorithm>

namespace quillmoor {
namespace {

// About 60 Chinese characters, or a line of Latin text.
constexpr size_t kSnippetBytes = 180;

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

SearchHit HitOf(const Xapian::MSet& matches, const Xapian::MSetIterator& match, const SnippetMarks& marks) {
  const Xapian::Document document = match.get_document();
  SearchHit hit;
  hit.atlasId = document.get_value(kAtlasIdSlot);
  hit.atlasCode = document.get_value(kAtlasCodeSlot);
  hit.atlasTitle = document.get_value(kAtlasTitleSlot);
  hit.page = std::atoi(document.get_value(kPageSlot).c_str());
  hit.snippet = OneLine(matches.snippet(document.get_data(), kSnippetBytes, Xapian::Stem(),
                                        Xapian::MSet::SNIPPET_CJK_NGRAM | Xapian::MSet::SNIPPET_EXHAUSTIVE,
                                        marks.before, marks.after, "…"));
  return hit;
}

// Thrown through Xapian's matcher, which lets a decider's exception out.
struct SearchCancelled {};

// The query's own check, first asking whether the search was cancelled.
class CancellableCheck : public Xapian::MatchDecider {
 public:
  CancellableCheck(const Xapian::MatchDecider* check, const std::atomic<bool>* cancel)
      : check_(check), cancel_(cancel) {}
  bool operator()(const Xapian::Document& document) const override {
    ThrowIfCancelled(cancel_);
    return (*check_)(document);
  }
  static void ThrowIfCancelled(const std::atomic<bool>* cancel) {
    if (cancel && cancel->load(std::memory_order_relaxed)) throw SearchCancelled{};
  }

 private:
  const Xapian::MatchDecider* check_;
  const std::atomic<bool>* cancel_;
};

SearchResult Failure(std::string error) {
  SearchResult result;
  result.error = std::move(error);
  return result;
}

// Throws Xapian's errors.
SearchResult SearchOnce(const std::string& indexDirectory, const std::string& query, int limit,
                        const SnippetMarks& marks, const std::atomic<bool>* cancel) {
  Xapian::Database database(indexDirectory, Xapian::DB_BACKEND_GLASS);
  if (!IsOurIndex(database)) return Failure(indexDirectory + " holds no library index");
  Xapian::Enquire enquire(database);
  const PageQuery pages(query);
  enquire.set_query(pages.query());
  const Xapian::doccount wanted = limit > 0 ? static_cast<Xapian::doccount>(limit) : database.get_doccount();
  const CancellableCheck check(pages.check(), cancel);
  const Xapian::MSet matches = enquire.get_mset(0, wanted, 0, nullptr, &check);
  SearchResult result;
  result.ok = true;
  for (auto match = matches.begin(); match != matches.end(); ++match) {
    CancellableCheck::ThrowIfCancelled(cancel);
    result.hits.push_back(HitOf(matches, match, marks));
  }
  return result;
}

}  // namespace

SearchResult SearchLibrary(const std::string& indexDirectory, const std::string& query, int limit,
                           const SnippetMarks& marks, const std::atomic<bool>* cancel) {
  // An indexer committing meanwhile may retire the revision being read, or
  // put a compacted index in place of the one being opened; the search then
  // starts again on the newest one.
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    try {
      return SearchOnce(indexDirectory, query, limit, marks, cancel);
    } catch (const SearchCancelled&) {
      SearchResult cancelled;
      cancelled.cancelled = true;
      return cancelled;
    } catch (const Xapian::DatabaseModifiedError& e) {
      if (attempt == kAttempts)
        return Failure("cannot search the index in " + indexDirectory + ": " + e.get_description());
    } catch (const Xapian::DatabaseOpeningError&) {
      if (attempt == kAttempts) return Failure("no library index in " + indexDirectory + " (run the index first)");
    } catch (const Xapian::Error& e) {
      return Failure("cannot search the index in " + indexDirectory + ": " + e.get_description());
    } catch (const std::exception& e) {
      return Failure(std::string("search stopped: ") + e.what());
    }
  }
}

}  // namespace quillmoor
