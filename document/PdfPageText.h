#pragma once
// The words of a PDF for the full-text index and the find bar: page text
// from MuPDF's structured text, the characters with their places on the
// page, and the outline titles. Each reader owns a MuPDF context
// of its own, so the indexing thread never shares one with the viewer; one
// reader is used by one thread at a time. Every MuPDF failure comes back as
// a result; nothing of MuPDF shows here.

#include "document/PdfOutline.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

// A box on a page as fractions of the page's width and height (y down).
// Plain numbers: this header is read beside Xapian's, which must come
// before any of Qt's.
struct PdfPageBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// A character of a page and the box it is drawn in. A line break between
// two lines of the page comes as '\n' with an empty box.
struct PdfPlacedChar {
  char32_t c = 0;
  PdfPageBox box;
};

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
  // The characters of page `page` (1-based) in reading order, lines
  // separated by '\n'. Nothing when the page is outside the document or
  // cannot be read.
  std::optional<std::vector<PdfPlacedChar>> pageCharacters(int page) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor
