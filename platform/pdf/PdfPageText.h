#pragma once
// The words of a PDF for the full-text index: page text from MuPDF's
// structured text, and the outline titles. Each reader owns a MuPDF context
// of its own, so the indexing thread never shares one with the viewer; one
// reader is used by one thread at a time. Every MuPDF failure comes back as
// a result; nothing of MuPDF shows here.

#include "platform/pdf/PdfOutline.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class PdfPageText {
 public:
  PdfPageText();
  ~PdfPageText();
  PdfPageText(const PdfPageText&) = delete;
  PdfPageText& operator=(const PdfPageText&) = delete;

  // Closes the open document, then opens `path` (UTF-8). False, with no
  // document open, when the file is missing, not a PDF, damaged beyond
  // repair, needs a password, or the engine could not start.
  bool open(const std::string& path);
  void close();

  // 0 when no document is open.
  int pageCount() const;
  // The outline flattened depth first, as the viewer shows it.
  std::vector<PdfOutlineEntry> outline() const;
  // The text of page `page` (1-based) in reading order, UTF-8, one line of
  // the page per line; empty for a page without text. Nothing when the
  // page is outside the document or cannot be read.
  std::optional<std::string> pageText(int page) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor
