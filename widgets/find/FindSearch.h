#pragma once
// The find bar's search, run off the UI thread: the pages of one PDF from a
// start page to the end, then from the first page round to it, each page's
// hits reported as soon as that page is searched. A cancel stops it between
// two pages. The PDF is read through a reader of its own, never through the
// viewer's engine, and only for pages `texts` does not already rule out.

#include "widgets/find/FindMatches.h"
#include "widgets/find/FindPageTexts.h"

#include <functional>
#include <set>
#include <string>

namespace quillmoor {

struct PageHits {
  int page = 0;
  std::vector<FindHit> hits;  // never empty
};

// What the whole search saw, so "not found" can say why: a scanned page
// holds pictures of words, never words.
struct FindSummary {
  int pageCount = 0;          // 0 when the file did not open
  std::set<int> textlessPages;  // searched pages without a character of text
  bool hasNoText() const { return pageCount > 0 && static_cast<int>(textlessPages.size()) == pageCount; }
};

// Only pages with hits go to `found`; nothing when the file does not open.
// The text of every page read is kept in `texts` for the next search.
FindSummary FindInPages(FindPageTexts& texts, const FindWords& words, int startPage,
                        const std::function<bool()>& cancelled, const std::function<void(PageHits)>& found);
// The same without keeping anything.
FindSummary FindInPages(const std::string& pdfPath, const FindWords& words, int startPage,
                        const std::function<bool()>& cancelled, const std::function<void(PageHits)>& found);

}  // namespace quillmoor
