/*
 * ComparePages draws the two pages as one overlay and then compares their text line by line. Each
 * page's text comes from a PdfPageText opened just for that page.
 */
#include "widgets/compare/PageChanges.h"

#include "document/PdfPageText.h"

#include <optional>
#include <string>

namespace quillmoor {
namespace {

// A fresh reader per call, so no reader is shared between threads; a file that fails to open gives
// no text.
std::optional<std::string> PageTextOf(const OverlayPage& page) {
  PdfPageText reader;
  if (!reader.open(page.path)) return std::nullopt;
  return reader.pageText(page.page);
}

}  // namespace

PageChanges ComparePages(const PageChangesRequest& request, const std::atomic<bool>* cancel) {
  PageChanges changes;
  changes.request = request;
  changes.overlay = DrawEditionOverlay(request.older, request.newer, request.width, cancel);
  // A cancelled comparison skips reading text, leaving textsRead false and the differences empty.
  if (changes.overlay.failure == OverlayFailure::Cancelled) return changes;
  const std::optional<std::string> olderText = PageTextOf(request.older);
  // The newer page is read only when the older one was.
  const std::optional<std::string> newerText = olderText ? PageTextOf(request.newer) : std::nullopt;
  changes.textsRead = olderText && newerText;
  if (changes.textsRead) changes.differences = DifferencesOfLines(*olderText, *newerText);
  return changes;
}

}  // namespace quillmoor
