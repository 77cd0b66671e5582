/*
 * Holds what the document thread keeps for one open document: a most-recently-used list of at most
 * six recorded pages keyed by 1-based page number, the set of pages drawn straight from the file,
 * and the range of page-tree entries still to read ahead. open resets all three.
 */
#include "document/render/RecordedPages.h"

#include "system/ProcessMemory.h"
#include "document/PdfDisplayList.h"
#include "document/MupdfCall.h"
#include "document/PdfFile.h"
#include "document/PdfDocument.h"

#include <algorithm>

namespace quillmoor {
namespace {

// Recorded pages kept: the shown page and its two neighbours, with room for
// a turn back.
constexpr size_t kKeptDisplayLists = 6;

}  // namespace

void RecordedPages::open(const std::string& path, const std::string& password) {
  const bool hadOne = doc_ != nullptr;
  close();
  if (hadOne) ReturnFreedMemory();
  doc_ = OpenPdfForRendering(ctx_, path, password);
  treeRead_ = 0;
  // A negative count is held at 0, and with no document the range is empty, so hasPageTreeToRead
  // stays false.
  treeEnd_ = doc_ ? std::max(0, CountPdfPages(ctx_, doc_)) : 0;
}

fz_display_list* RecordedPages::listOf(int page, fz_cookie* cookie) {
  if (auto found = kept(page); found != lists_.end()) {
    // Splicing moves the hit to the front without invalidating found, so its list is still
    // reachable on the next line.
    lists_.splice(lists_.begin(), lists_, found);
    return fz_keep_display_list(ctx_, found->second);
  }
  fz_display_list* list = doc_ ? RecordPage(ctx_, doc_, page - 1, cookie) : nullptr;
  if (!list) return nullptr;
  lists_.emplace_front(page, list);
  // With six kept, a seventh recording drops the least recently used; a caller still holding that
  // list keeps its own reference.
  if (lists_.size() > kKeptDisplayLists) {
    fz_drop_display_list(ctx_, lists_.back().second);
    lists_.pop_back();
  }
  return fz_keep_display_list(ctx_, list);
}

QImage RecordedPages::draw(const PdfRenderRequest& request, fz_cookie* cookie) {
  fz_page* page = LoadPage(ctx_, doc_, request.page - 1);
  if (!page) return {};
  QImage image = DrawLoadedPage(ctx_, page, request, kMaxRenderPixels, cookie);
  fz_drop_page(ctx_, page);
  return image;
}

void RecordedPages::readPageTreeAhead() {
  treeRead_ = ReadPageTreeAhead(ctx_, doc_, treeRead_, treeEnd_, kPageTreeReadingAtOnce);
}

RecordedPages::Lists::const_iterator RecordedPages::kept(int page) const {
  return std::find_if(lists_.begin(), lists_.end(), [&](const auto& entry) { return entry.first == page; });
}

void RecordedPages::close() {
  for (auto& entry : lists_) fz_drop_display_list(ctx_, entry.second);
  lists_.clear();
  drawn_.clear();
  fz_drop_document(ctx_, doc_);
  doc_ = nullptr;
  treeRead_ = treeEnd_ = 0;
}

}  // namespace quillmoor
