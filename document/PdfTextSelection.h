#pragma once
// Picking text off a page the way a reader selects it: the characters
// between two points in reading order, the word under a point, the text
// inside a rectangle, from MuPDF's structured text. The structured text of
// one page is kept, so a drag over the page reads it once. The reader opens
// the file on its own and is used by one thread at a time; every MuPDF
// failure comes back as an empty pick.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <string>

namespace quillmoor {

// Text picked off a page and where it lies: boxes as fractions of the
// page's width and height (y down), one per run of a line.
struct PdfTextPick {
  QString text;
  QList<QRectF> boxes;
};

class PdfTextSelection {
 public:
  PdfTextSelection();
  ~PdfTextSelection();
  PdfTextSelection(const PdfTextSelection&) = delete;
  PdfTextSelection& operator=(const PdfTextSelection&) = delete;

  // Closes the open file, then opens `path` (UTF-8) with `password`. False,
  // with nothing open, when the file cannot be read as a PDF.
  bool open(const std::string& path, const std::string& password = {});
  void close();
  bool isOpen() const;

  // Points and areas are fractions of page `page` (1-based); outside the
  // page or the document, the pick is empty.
  // The characters from `from` to `to` in reading order.
  PdfTextPick between(int page, QPointF from, QPointF to);
  // The word at `at`; empty when no word is there.
  PdfTextPick wordAt(int page, QPointF at);
  // The characters inside `area`, line by line.
  PdfTextPick within(int page, const QRectF& area);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor
