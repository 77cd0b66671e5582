#pragma once
// Internal to the PDF engine layer: what the document thread alone holds,
// the open document and its last recorded pages. Made and used on that
// thread only, with that thread's context.

#include "document/render/PdfRenderRequest.h"

extern "C" {
#include <mupdf/fitz.h>
}

#include <QImage>

#include <list>
#include <string>
#include <unordered_set>
#include <utility>

namespace quillmoor {

class RecordedPages {
 public:
  explicit RecordedPages(fz_context* ctx) : ctx_(ctx) {}
  ~RecordedPages() { close(); }
  RecordedPages(const RecordedPages&) = delete;
  RecordedPages& operator=(const RecordedPages&) = delete;

  // Closes the open document, if any, and opens the one at `path`; a file
  // that cannot be opened leaves none open, and every page then fails.
  void open(const std::string& path, const std::string& password);

  bool isRecorded(int page) const { return kept(page) != lists_.end(); }
  // Whether the page has had a picture drawn straight from it: one asked
  // for again (a zoom, a resize) is worth recording.
  bool wasDrawn(int page) const { return drawn_.contains(page); }
  void noteDrawn(int page) { drawn_.insert(page); }
  // A new reference to the page's list; null when the page cannot be
  // recorded or the recording is stopped through `cookie`.
  fz_display_list* listOf(int page, fz_cookie* cookie = nullptr);
  void release(fz_display_list* list) { fz_drop_display_list(ctx_, list); }
  // The page's picture drawn straight from the document, unrecorded; null
  // when the page cannot be loaded or drawn.
  QImage draw(const PdfRenderRequest& request, fz_cookie* cookie);

  // The page tree read ahead of need, a few entries at a time, so that a
  // jump far into the document loads its page without first walking the
  // tree through the file (as do the pages its links point to). Reading
  // stops at the end or where the tree is damaged.
  bool hasPageTreeToRead() const { return treeRead_ < treeEnd_; }
  void readPageTreeAhead();

 private:
  using Lists = std::list<std::pair<int, fz_display_list*>>;
  Lists::const_iterator kept(int page) const;
  void close();

  fz_context* ctx_;
  fz_document* doc_ = nullptr;
  Lists lists_;  // most recently used first
  std::unordered_set<int> drawn_;
  int treeRead_ = 0;  // pages 0-based below this have their entries read
  int treeEnd_ = 0;
};

}  // namespace quillmoor
