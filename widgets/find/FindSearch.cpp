#include "widgets/find/FindSearch.h"

#include "document/PdfPageText.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace quillmoor {
namespace {

void SearchPages(QPromise<PageHits>& promise, const std::string& path, const FindWords& words, int startPage) {
  PdfPageText reader;
  if (words.empty() || !reader.open(path)) return;
  const int count = reader.pageCount();
  const int first = std::clamp(startPage, 1, count);
  for (int step = 0; step < count; ++step) {
    if (promise.isCanceled()) return;
    const int page = (first - 1 + step) % count + 1;
    const std::optional<std::vector<PdfPlacedChar>> characters = reader.pageCharacters(page);
    if (!characters) continue;  // an unreadable page holds nothing to find
    std::vector<FindHit> hits = FindOnPage(*characters, words);
    if (!hits.empty()) promise.addResult(PageHits{page, std::move(hits)});
  }
}

}  // namespace

QFuture<PageHits> StartFind(std::string pdfPath, FindWords words, int startPage) {
  return QtConcurrent::run(
      [path = std::move(pdfPath), words = std::move(words), startPage](QPromise<PageHits>& promise) {
        SearchPages(promise, path, words, startPage);
      });
}

}  // namespace quillmoor
