/*
 * Searches one PDF page by page in a round that starts from a start page. Pages whose cached
 * folded text lacks a word are skipped without being read. The other pages are read with a
 * PdfPageText of their own, their text is kept in `texts`, and each page with hits is passed to
 * `found` straight away. Pages without text are gathered into the summary.
 */
#include "widgets/find/FindSearch.h"

#include "document/PdfPageText.h"

#include <algorithm>

namespace quillmoor {
namespace {

// Reads a page's characters and folds them; keeps the folded text.
std::optional<std::vector<FindHit>> ReadAndFind(PdfPageText& reader, FindPageTexts& texts, int page,
                                                const FindWords& words) {
  const std::optional<std::vector<PdfPlacedChar>> characters = reader.pageCharacters(page);
  // No text is kept for an unreadable page, so the next search tries to read it again.
  if (!characters) return std::nullopt;  // an unreadable page holds nothing to find
  std::vector<char32_t> codes;
  codes.reserve(characters->size());
  for (const PdfPlacedChar& ch : *characters) codes.push_back(ch.c);
  const TracedText traced = NormaliseTraced(codes);
  // The text is kept before matching, so a later search for a longer text can rule this page out
  // without reading it.
  texts.keep(page, traced.text);
  return FindInTraced(*characters, traced, words);
}

}  // namespace

FindSummary FindInPages(FindPageTexts& texts, const FindWords& words, int startPage,
                        const std::function<bool()>& cancelled, const std::function<void(PageHits)>& found) {
  FindSummary summary;
  PdfPageText reader;
  // With no words, or a file that does not open, the summary keeps pageCount 0.
  if (words.empty() || !reader.open(texts.pdfPath())) return summary;
  summary.pageCount = reader.pageCount();
  const int count = summary.pageCount;
  if (count <= 0) return summary;
  // startPage is clamped into the atlas: 0 becomes 1, and 99 in a 40-page atlas becomes 40.
  const int first = std::clamp(startPage, 1, count);
  for (int step = 0; step < count; ++step) {
    if (cancelled()) return summary;
    // With 10 pages and first page 8, the pages come in the order 8, 9, 10, 1, … 7.
    const int page = (first - 1 + step) % count + 1;
    const QString* known = texts.text(page);
    if (known && !HasEveryWord(*known, words)) {
      // A cached empty text still counts as textless, so hasNoText stays correct when a search
      // skips every page.
      if (known->isEmpty()) summary.textlessPages.insert(page);
      continue;
    }
    std::optional<std::vector<FindHit>> hits = ReadAndFind(reader, texts, page, words);
    if (!hits) continue;
    // ReadAndFind kept this page's text, so the pointer is not null here.
    if (texts.text(page)->isEmpty()) summary.textlessPages.insert(page);
    if (!hits->empty()) found(PageHits{page, std::move(*hits)});
  }
  return summary;
}

FindSummary FindInPages(const std::string& pdfPath, const FindWords& words, int startPage,
                        const std::function<bool()>& cancelled, const std::function<void(PageHits)>& found) {
  FindPageTexts texts(pdfPath);
  return FindInPages(texts, words, startPage, cancelled, found);
}

}  // namespace quillmoor
