#include "document/EditionOverlay.h"

#include "document/PdfDocument.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kWhite = 255;

bool IsCancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// The width both pages are drawn at: the one asked for, unless the taller
// page would then pass the pixel limit.
int UsableWidth(int width, const QSizeF& older, const QSizeF& newer) {
  width = std::max(width, 1);
  const double tallest = std::max(older.height() / older.width(), newer.height() / newer.width());
  const double pixels = static_cast<double>(width) * width * tallest;
  if (pixels <= kMaxOverlayPixels) return width;
  return std::max(1, static_cast<int>(std::floor(width * std::sqrt(kMaxOverlayPixels / pixels))));
}

// The page `width` pixels wide in grey, its height following its own shape;
// null when it cannot be drawn. Hairlines are thickened as on screen, since
// the picture is seen fitted into a pane.
QImage GreyPage(const PdfDocument& document, int page, const QSizeF& size, int width) {
  QImage image = document.renderPage(page, width * kPointsPerInch / size.width(), kStartingLook);
  if (image.isNull()) return {};
  // The drawn width may be a pixel off the one asked for.
  if (image.width() != width) image = image.scaledToWidth(width, Qt::SmoothTransformation);
  return image.convertToFormat(QImage::Format_Grayscale8);
}

OverlayFailure PageFailure(bool older) {
  return older ? OverlayFailure::OlderPageNotDrawn : OverlayFailure::NewerPageNotDrawn;
}

}  // namespace

EditionOverlay DrawEditionOverlay(const PdfDocument& older, int olderPage, const PdfDocument& newer, int newerPage,
                                  int width, const std::atomic<bool>* cancel) {
  const QSizeF olderSize = older.pageSize(olderPage), newerSize = newer.pageSize(newerPage);
  if (olderSize.isEmpty()) return {{}, PageFailure(true)};
  if (newerSize.isEmpty()) return {{}, PageFailure(false)};
  width = UsableWidth(width, olderSize, newerSize);
  if (IsCancelled(cancel)) return {{}, OverlayFailure::Cancelled};
  const QImage olderGrey = GreyPage(older, olderPage, olderSize, width);
  if (olderGrey.isNull()) return {{}, PageFailure(true)};
  if (IsCancelled(cancel)) return {{}, OverlayFailure::Cancelled};
  const QImage newerGrey = GreyPage(newer, newerPage, newerSize, width);
  if (newerGrey.isNull()) return {{}, PageFailure(false)};
  if (IsCancelled(cancel)) return {{}, OverlayFailure::Cancelled};
  return {ComposeOverlay(olderGrey, newerGrey), OverlayFailure::None};
}

EditionOverlay DrawEditionOverlay(const OverlayPage& older, const OverlayPage& newer, int width,
                                  const std::atomic<bool>* cancel) {
  const PdfDocumentOpening olderOpening = PdfDocument::Open(older.path);
  if (!olderOpening.document) return {{}, OverlayFailure::OlderNotOpened};
  const PdfDocumentOpening newerOpening = PdfDocument::Open(newer.path);
  if (!newerOpening.document) return {{}, OverlayFailure::NewerNotOpened};
  return DrawEditionOverlay(*olderOpening.document, older.page, *newerOpening.document, newer.page, width, cancel);
}

// With gOld and gNew the greys (255 - darkness), the colours come out as
// red = gNew, green = min(gOld, gNew), blue = gOld.
QImage ComposeOverlay(const QImage& older, const QImage& newer) {
  if (older.isNull() || newer.isNull() || older.width() != newer.width()) return {};
  const QImage olderGrey = older.convertToFormat(QImage::Format_Grayscale8);
  const QImage newerGrey = newer.convertToFormat(QImage::Format_Grayscale8);
  const int width = older.width(), height = std::max(older.height(), newer.height());
  QImage picture(width, height, QImage::Format_RGB32);
  if (picture.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    const uchar* olderRow = y < olderGrey.height() ? olderGrey.constScanLine(y) : nullptr;
    const uchar* newerRow = y < newerGrey.height() ? newerGrey.constScanLine(y) : nullptr;
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int oldGrey = olderRow ? olderRow[x] : kWhite;
      const int newGrey = newerRow ? newerRow[x] : kWhite;
      out[x] = qRgb(newGrey, std::min(oldGrey, newGrey), oldGrey);
    }
  }
  return picture;
}

}  // namespace quillmoor
