#pragma once
// Two pages drawn on one picture, to see what changed between two editions of
// a detail: each page is drawn in grey at one width, aligned by its page box
// (top-left corners together, the heights following each page's own shape),
// and the two greys become one colour picture in which what only the older
// page draws is red, what only the newer draws is blue, what both draw is
// black and the paper is white. Works on the caller's thread with documents
// of its own, so a worker thread may draw while the viewer draws its pages.

#include <QImage>

#include <atomic>
#include <string>

namespace quillmoor {

class PdfDocument;

// Why no overlay came out; None when it did.
enum class OverlayFailure {
  None,
  OlderNotOpened,     // the older page's file is missing, damaged or locked
  NewerNotOpened,
  OlderPageNotDrawn,  // no such page, or it cannot be drawn
  NewerPageNotDrawn,
  Cancelled,
};

struct EditionOverlay {
  QImage picture;  // Format_RGB32; null unless failure is None
  OverlayFailure failure = OverlayFailure::None;
};

// One page of a PDF file: its path (UTF-8) and its 1-based number.
struct OverlayPage {
  std::string path;
  int page = 0;
};

// Both page pictures are at most this many pixels; a wider request or very
// tall pages are drawn at a smaller width instead.
inline constexpr long long kMaxOverlayPixels = 40'000'000;

// Pages of documents this thread may use now, `width` pixels wide (at least
// one pixel). `cancel`, when given, is looked at between the drawings.
EditionOverlay DrawEditionOverlay(const PdfDocument& older, int olderPage, const PdfDocument& newer, int newerPage,
                                  int width, const std::atomic<bool>* cancel = nullptr);
// The same, opening both files for this call.
EditionOverlay DrawEditionOverlay(const OverlayPage& older, const OverlayPage& newer, int width,
                                  const std::atomic<bool>* cancel = nullptr);

// The colour picture of two grey pages of one width (any format; converted
// to grey first), as tall as the taller, the shorter one's missing rows white:
// with d the darkness (1 - luminance) of each, red = 1 - dNewer,
// green = 1 - max(dOlder, dNewer), blue = 1 - dOlder. Null when either is
// null or their widths differ.
QImage ComposeOverlay(const QImage& older, const QImage& newer);

}  // namespace quillmoor
