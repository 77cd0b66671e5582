#pragma once
// The PDF engine layer over MuPDF, and its boundary: one engine per process,
// one open document at a time, its pages (count, size, outline, export,
// printing) answered on the caller's thread, and its pictures for the screen
// made off that thread by renderer() (PdfRenderRequest in, PdfRenderResult
// out through a queued signal). Every engine failure comes back as a result
// (an open status, a count of 0, an empty text, a null image, false); no
// MuPDF type and no thread shows here. Only the UI thread calls it.

#include "document/PdfOpenStatus.h"

#include <QImage>
#include <QSizeF>

#include <cstdint>

#include <memory>
#include <string>

namespace quillmoor {

// A render larger than this many pixels is refused with a null image rather
// than risking an allocation failure: an A3 sheet at 300 dpi is about 17 MP.
inline constexpr long long kMaxRenderPixels = 150'000'000;

// Outline walks stop here, whatever a damaged file claims.
inline constexpr int kMaxOutlineEntries = 100'000;

class PdfRenderer;

class PdfEngine {
 public:
  // The process's engine, started on first use.
  static PdfEngine& instance();

  PdfEngine(const PdfEngine&) = delete;
  PdfEngine& operator=(const PdfEngine&) = delete;

  // Loads `path` (UTF-8) and, once it has loaded, puts it in place of the
  // open document. On any failure the open document, if any, stays open and
  // every answer stays its own. Damaged also stands for an engine that could
  // not start (no memory for its context).
  PdfOpenStatus load(const std::string& path, const std::string& password = {});
  // Counts the documents put in place; a render request names the one it is for.
  std::uint64_t generation() const;
  // Renders pages of the open document off the caller's thread.
  PdfRenderer& renderer();
  // The bytes MuPDF's store holds for every thread; for the soak benchmark.
  std::size_t storeBytes() const;
  // What the last load found; NotFound before the first.
  PdfOpenStatus lastOpenStatus() const;

  // The file of the loaded document; empty when none is loaded.
  const std::string& documentPath() const;
  int pageCount() const;

  // The outline flattened in depth-first order. Indexes run from 1 to the
  // count; an id that names no entry gives an empty title and page 0.
  int outlineCount() const;
  int outlineId(int index) const;
  std::string outlineTitle(int id) const;
  // 1-based page the entry points to; 0 when it points nowhere. A page past
  // the end comes back as the file states it.
  int outlinePage(int id) const;

  // The size of page `page` (1-based) in PDF points; empty when there is no
  // such page or it cannot be read.
  QSizeF pageSize(int page) const;
  // Reads a little more of the open document's page tree (a quarter of a
  // millisecond at most), so that a page far into a large document is sized
  // without a walk through the file first; false once the whole tree is read,
  // or it breaks, or no document is open.
  bool readPageTreeAhead();

  // Page `page` (1-based) at `dpi` on white. A null image when no document is
  // loaded, the page is outside it, the image would exceed kMaxRenderPixels
  // or the engine fails.
  QImage renderPage(int page, double dpi) const;
  // Writes the page as a JPEG file whose header records `dpi`. False when
  // there is no page to render or the file cannot be written; `why` then
  // gets the reason, and no file is left under `outPath`.
  bool writePageJpeg(int page, double dpi, const std::string& outPath, std::string* why = nullptr) const;

  // The print queues: each name between double quotes, one a line, the
  // default queue first; empty when there is none.
  std::string printerNames() const;
  // Sends the pages of `pageRange` ("7", "2-4,9") of the loaded document to
  // the queue `printer` under the job title `title`. False when no document
  // is loaded, the range names no page of it, or the queue refuses the job.
  bool printPages(const std::string& printer, const std::string& pageRange, const std::string& title) const;

 private:
  PdfEngine();
  ~PdfEngine();
  PdfOpenStatus Open(const std::string& path, const std::string& password);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor
