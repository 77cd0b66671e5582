#include "widgets/find/FindSearch.h"

#include "document/PdfPageText.h"

#include <algorithm>

namespace quillmoor {
namespace {

bool HasText(const std::vector<PdfPlacedChar>& characters) {
  return std::any_of(characters.begin(), characters.end(),
                     [](const PdfPlacedChar& ch) { return !QChar::isSpace(static_cast<uint>(ch.c)); });
}

}  // namespace

FindSummary FindInPages(const std::string& pdfPath, const FindWords& words, int startPage,
                        const std::function<bool()>& cancelled, const std::function<void(PageHits)>& found) {
  FindSummary summary;
  PdfPageText reader;
  if (words.empty() || !reader.open(pdfPath)) return summary;
  summary.pageCount = reader.pageCount();
  const int count = summary.pageCount;
  if (count <= 0) return summary;
  const int first = std::clamp(startPage, 1, count);
  for (int step = 0; step < count; ++step) {
    if (cancelled()) return summary;
    const int page = (first - 1 + step) % count + 1;
    const std::optional<std::vector<PdfPlacedChar>> characters = reader.pageCharacters(page);
    if (!characters) continue;  // an unreadable page holds nothing to find
    if (!HasText(*characters)) {
      summary.textlessPages.insert(page);
      continue;
    }
    std::vector<FindHit> hits = FindOnPage(*characters, words);
    if (!hits.empty()) found(PageHits{page, std::move(hits)});
  }
  return summary;
}

}  // namespace quillmoor
