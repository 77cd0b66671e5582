// The PDF engine layer on arbitrary bytes, as the viewer uses it when an
// atlas is opened: load, count, walk the outline, draw the first and last
// page. All on this thread: no render thread reopens the scratch file, so
// what an input does depends on that input alone.

#include "fuzz/FuzzTargets.h"
#include "fuzz/ScratchFile.h"
#include "document/PdfDocument.h"

#include <algorithm>

namespace quillmoor::fuzz {
namespace {

// Low enough that one input stays quick, high enough that the page's
// content is actually drawn.
constexpr double kRenderDpi = 12.0;
// The outline panel lists every entry; a few hundred are plenty to reach
// every kind of entry a damaged file can produce.
constexpr int kOutlineEntriesRead = 500;

void ReadOutline(const PdfDocument& document) {
  const int count = std::min(document.outlineCount(), kOutlineEntriesRead);
  for (int entry = 1; entry <= count; ++entry) {
    (void)document.outlineTitle(entry);
    (void)document.outlinePage(entry);
  }
}

}  // namespace

std::string PdfEngineOutcome(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("input.pdf", data, size);
  if (path.empty()) return "no scratch file";
  const PdfDocumentOpening opening = PdfDocument::Open(path);
  if (!opening.document) return "not opened";
  const PdfDocument& document = *opening.document;
  ReadOutline(document);
  const bool first = !document.renderPage(1, kRenderDpi).isNull();
  const bool last = !document.renderPage(document.pageCount(), kRenderDpi).isNull();
  return "opened, " + std::to_string(document.pageCount()) + " pages, first and last page " +
         (first && last ? "drawn" : "not drawn");
}

}  // namespace quillmoor::fuzz
