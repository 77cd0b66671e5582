#pragma once
// One PDF document over MuPDF, an ordinary object: any number may be open at
// once, each used by one thread at a time, each under a generation of its
// own that render requests name. Opening reads the file and nothing more:
// no thread starts. Pages (count, size, outline, drawing, export, printing)
// are answered on the caller's thread; pictures for the screen come from a
// PdfRenderer. Every failure comes back as a result (an open status, a count
// of 0, an empty text, a null image, false); no MuPDF type shows here.

#include "document/PdfOpenStatus.h"
#include "document/render/PdfRenderRequest.h"

#include <QImage>
#include <QRect>
#include <QSizeF>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quillmoor {

// A render larger than this many pixels is refused with a null image rather
// than risking an allocation failure: an A3 sheet at 300 dpi is about 17 MP.
inline constexpr long long kMaxRenderPixels = 150'000'000;

// Outline walks stop here, whatever a damaged file claims.
inline constexpr int kMaxOutlineEntries = 100'000;

struct PdfDocumentOpening;

class PdfDocument {
 public:
  // Opens `path` (UTF-8) with `password` for an encrypted file.
  static PdfDocumentOpening Open(const std::string& path, const std::string& password = {});

  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Unique among the documents the process opened; never 0.
  std::uint64_t generation() const;
  const std::string& path() const;
  const std::string& password() const;
  int pageCount() const;

  // The outline flattened in depth-first order, read on first use. Entries
  // run from 1 to the count; any other index gives an empty title and page 0.
  int outlineCount() const;
  std::string outlineTitle(int entry) const;
  // 1-based page the entry points to; 0 when it points nowhere. A page past
  // the end comes back as the file states it.
  int outlinePage(int entry) const;
  // The entry's depth as the file nests it: 1 for a top entry, 2 for its
  // children; 0 for an index outside the outline. Each entry is at most one
  // deeper than the one before it.
  int outlineLevel(int entry) const;

  // The size of page `page` (1-based) in PDF points; empty when there is no
  // such page or it cannot be read.
  QSizeF pageSize(int page) const;
  // Reads a little more of the page tree (a quarter of a millisecond at
  // most), so that a page far into a large document is sized without a walk
  // through the file first; false once the whole tree is read, or it breaks.
  bool readPageTreeAhead();

  // Page `page` (1-based) at `dpi` on white. A null image when the page is
  // outside the document, the image would exceed kMaxRenderPixels or the
  // engine fails. Drawn as the file has it (as exported and printed) unless
  // another `look` is asked for.
  QImage renderPage(int page, double dpi, const PageLook& look = {}) const;
  // The part `pixels` of page `page` at `dpi`, in device pixels from the
  // page's top-left corner (cut at the page's edge). A null image when there
  // is no such page, the part is empty or exceeds kMaxRenderPixels, or the
  // engine fails.
  QImage renderArea(int page, const QRect& pixels, double dpi) const;
  // The largest whole dpi at which writePageJpeg can draw the page (see
  // LargestPictureDpi, with kMaxRenderPixels and the JPEG format's largest
  // side); 0 when there is no such page.
  int largestJpegDpi(int page) const;
  // Writes the page as a JPEG file whose header records `dpi`. False when
  // there is no page to render or the file cannot be written; `why` then
  // gets the reason, and no file is left under `outPath`.
  bool writePageJpeg(int page, double dpi, const std::string& outPath, std::string* why = nullptr) const;
  // Sends the pages of `pageRange` ("7", "2-4,9") to the queue `printer`
  // under the job title `title`. False when the range names no page of the
  // document, its file changed since it was opened, or the queue refuses.
  bool printPages(const std::string& printer, const std::string& pageRange, const std::string& title) const;
  // Whether the pages of `pageRange` can be sent to a queue now: they are
  // pages of the document and its file is as it was opened. If not, `why`
  // (if given) gets the reason.
  bool canPrint(const std::string& pageRange, std::string* why = nullptr) const;

 private:
  struct State;
  explicit PdfDocument(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

struct PdfDocumentOpening {
  PdfOpenStatus status = PdfOpenStatus::NotFound;
  std::unique_ptr<PdfDocument> document;  // only when Opened
};

// The bytes MuPDF's store holds for every open document and render thread;
// 0 when none is open. For the soak benchmark.
std::size_t PdfStoreBytes();

}  // namespace quillmoor
