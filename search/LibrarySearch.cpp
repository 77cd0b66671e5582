#include "search/LibrarySearch.h"

#include "search/IndexReading.h"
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

SearchResult SearchIndex(const Xapian::Database& database, const std::string& query, int limit,
                         const SnippetMarks& marks, const std::atomic<bool>* cancel) {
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
  SearchResult result;
  std::string error;
  try {
    error = ReadIndex(indexDirectory, [&](const Xapian::Database& database) {
      result = SearchIndex(database, query, limit, marks, cancel);
    });
  } catch (const SearchCancelled&) {
    SearchResult cancelled;
    cancelled.cancelled = true;
    return cancelled;
  }
  if (error.empty()) return result;
  SearchResult failed;
  failed.error = std::move(error);
  return failed;
}

}  // namespace quillmoor
