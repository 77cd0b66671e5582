#include "search/LibrarySearch.h"

#include "search/IndexReading.h"
#include "search/PageDocument.h"
#include "search/SearchQuery.h"

#include <xapian.h>

#include <algorithm>
#include <unordered_set>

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

void ThrowIfCancelled(const std::atomic<bool>* cancel) {
  if (cancel && cancel->load(std::memory_order_relaxed)) throw SearchCancelled{};
}

// The query's own check, first asking whether the search was cancelled and
// leaving out the pages listed already.
class PageCheck : public Xapian::MatchDecider {
 public:
  PageCheck(const Xapian::MatchDecider* check, const std::atomic<bool>* cancel,
            const std::unordered_set<Xapian::docid>& listed)
      : check_(check), cancel_(cancel), listed_(listed) {}
  bool operator()(const Xapian::Document& document) const override {
    ThrowIfCancelled(cancel_);
    return listed_.count(document.get_docid()) == 0 && (*check_)(document);
  }

 private:
  const Xapian::MatchDecider* check_;
  const std::atomic<bool>* cancel_;
  const std::unordered_set<Xapian::docid>& listed_;
};

// Adds the best pages of one match, up to `wanted` hits in all.
void AddHits(const Xapian::Database& database, const PageQuery::Match& match, Xapian::doccount wanted,
             const SnippetMarks& marks, const std::atomic<bool>* cancel, std::unordered_set<Xapian::docid>& listed,
             SearchResult& result) {
  if (result.hits.size() >= wanted) return;
  Xapian::Enquire enquire(database);
  enquire.set_query(match.query);
  const PageCheck check(match.check, cancel, listed);
  const auto more = static_cast<Xapian::doccount>(wanted - result.hits.size());
  const Xapian::MSet matches = enquire.get_mset(0, more, 0, nullptr, &check);
  for (auto found = matches.begin(); found != matches.end(); ++found) {
    ThrowIfCancelled(cancel);
    listed.insert(*found);
    result.hits.push_back(HitOf(matches, found, marks));
  }
}

// Exact pages first, then those where a word only begins a longer one.
// Without positions the exact query also matches pages where a word's
// terms stand apart ("c" here, "3" there); leaving it out of the second
// match with OP_AND_NOT would lose such a page that holds "c30", so the
// pages the first match found are left out instead.
SearchResult SearchIndex(const Xapian::Database& database, const std::string& query, int limit,
                         const SnippetMarks& marks, const std::atomic<bool>* cancel) {
  const PageQuery pages(query);
  const Xapian::doccount wanted = limit > 0 ? static_cast<Xapian::doccount>(limit) : database.get_doccount();
  SearchResult result;
  std::unordered_set<Xapian::docid> listed;
  AddHits(database, pages.exact(), wanted, marks, cancel, listed, result);
  if (const std::optional<PageQuery::Match> beginnings = pages.beginnings())
    AddHits(database, *beginnings, wanted, marks, cancel, listed, result);
  result.ok = true;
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
