#pragma once
// The find bar's search, run off the UI thread: the pages of one PDF from a
// start page to the end, then from the first page round to it, each page's
// hits reported as soon as that page is searched. Cancelling the future
// stops it between two pages. The PDF is read through a reader of its own,
// never through the viewer's engine.

#include "widgets/find/FindMatches.h"

#include <QFuture>

#include <string>

namespace quillmoor {

struct PageHits {
  int page = 0;
  std::vector<FindHit> hits;  // never empty
};

// Only pages with hits are reported; nothing when the file does not open.
QFuture<PageHits> StartFind(std::string pdfPath, FindWords words, int startPage);

}  // namespace quillmoor
