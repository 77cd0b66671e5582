#include "widgets/find/FindSearch.h"

#include "document/PdfPageText.h"

#include <algorithm>

namespace quillmoor {

void FindInPages(const std::string& pdfPath, const FindWords& words, int startPage,
                 const std::function<bool()>& cancelled, const std::function<void(PageHits)>& found) {
  PdfPageText reader;
  if (words.empty() || !reader.open(pdfPath)) return;
  const int count = reader.pageCount();
  const int first = std::clamp(startPage, 1, count);
  for (int step = 0; step < count; ++step) {
    if (cancelled()) return;
    const int page = (first - 1 + step) % count + 1;
    const std::optional<std::vector<PdfPlacedChar>> characters = reader.pageCharacters(page);
    if (!characters) continue;  // an unreadable page holds nothing to find
    std::vector<FindHit> hits = FindOnPage(*characters, words);
    if (!hits.empty()) found(PageHits{page, std::move(hits)});
  }
}

}  // namespace quillmoor
