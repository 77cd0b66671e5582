#pragma once
// Searching the library's index: the pages that match a query, best first.
// Reading only, so it runs beside an indexer that is still writing and sees
// what that one has committed so far.

#include <atomic>
#include <string>
#include <vector>

namespace quillmoor {

struct SearchHit {
  std::string atlasId;
  std::string atlasCode;
  std::string atlasTitle;
  int page = 0;
  std::string snippet;  // on one line; the matches between the marks given
};

struct SearchResult {
  bool ok = false;
  std::string error;  // why nothing could be searched, when !ok
  bool cancelled = false;  // stopped through the flag: nothing found, nothing wrong
  std::vector<SearchHit> hits;
};

struct SnippetMarks {
  std::string before;  // put before each match in a snippet
  std::string after;
};

// The pages of the index in `indexDirectory` matching `query` (see
// PageQuery): those where every word stands exactly as written first, then
// those where a word only begins a longer one, each group best first; all
// of them when `limit` is 0. Setting `cancel` stops the search within a few
// documents.
SearchResult SearchLibrary(const std::string& indexDirectory, const std::string& query, int limit = 0,
                           const SnippetMarks& marks = {}, const std::atomic<bool>* cancel = nullptr);

}  // namespace quillmoor
