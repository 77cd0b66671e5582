/*
 * Computes page sizes and drawing scales for the page view from a DocumentSession and the picture
 * widget. pointsOf keeps sizes per page only while the session's generation matches the one given
 * to followDocument. scaleFor picks fit-page, fit-width or a zoom factor. isTiled feeds that scale
 * to TileGrid and compares it with the view's device-pixel size.
 */
#include "widgets/viewer/PageGeometry.h"

#include "widgets/picture/UiPictureShape.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/TileGrid.h"

#include <QStyle>

#include <algorithm>
#include <cmath>

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

// Rounds to nearest with a one-pixel floor, while PagePixels rounds up and has no floor: a width
// of 100.2 points at scale 1 gives 100 here and 101 there.
QSize PixelSize(QSizeF points, double scale) {
  return {std::max(1, static_cast<int>(std::lround(points.width() * scale))),
          std::max(1, static_cast<int>(std::lround(points.height() * scale)))};
}

QSize PagePixels(QSizeF points, double scale) {
  // Empty points or a non-positive scale give an empty size rather than a one-pixel one.
  if (points.isEmpty() || scale <= 0.0) return {};
  return {static_cast<int>(std::ceil(points.width() * scale)), static_cast<int>(std::ceil(points.height() * scale))};
}

PageGeometry::PageGeometry(const DocumentSession& session, const UiPictureShape* picture, double dpi)
    : session_(session), picture_(picture), dpi_(dpi) {}

void PageGeometry::followDocument(std::uint64_t generation) {
  generation_ = generation;
  // Clearing together with the generation change keeps the earlier document's sizes from being
  // served for the new one.
  pageSizes_.clear();
}

// The engine loads the page for its size: asked many times a step, it is
// kept per document.
QSizeF PageGeometry::pointsOf(int page) const {
  // When the generation differs, the session is asked directly and nothing is stored, so the map
  // never mixes two documents.
  if (generation_ != session_.generation()) return session_.pageSize(page);
  auto kept = pageSizes_.find(page);
  if (kept == pageSizes_.end()) kept = pageSizes_.emplace(page, session_.pageSize(page)).first;
  return kept->second;
}

double PageGeometry::scaleFor(int page, const ZoomState& zoom) const {
  const QSizeF points = pointsOf(page);
  if (points.isEmpty() || !picture_) return 0.0;
  switch (zoom.mode()) {
    case ZoomMode::FitPage: return fitPageScale(points);
    case ZoomMode::FitWidth: return fitWidthScale(points);
    case ZoomMode::Factor: break;
  }
  return zoom.factor() * realSizeScale();
}

double PageGeometry::fitPageScale(QSizeF points) const {
  // Example: dpi_ 96 caps the fit at 1.333; an 800×600 area and a 595×842 page give min(1.333,
  // 1.344, 0.713) = 0.713, times a device pixel ratio of 2 makes 1.425.
  double fit = dpi_ / kPointsPerInch;
  const QSize area = picture_->size();
  if (!area.isEmpty()) fit = std::min({fit, area.width() / points.width(), area.height() / points.height()});
  return fit * picture_->devicePixelRatioF();
}

// The page's width is the area's, less the vertical scroll bar when the page
// is then taller than the area.
double PageGeometry::fitWidthScale(QSizeF points) const {
  int width = picture_->width();
  // Compares the height the page would have at the full width with the area's height.
  if (points.height() * width / points.width() > picture_->height())
    width -= picture_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, picture_);
  // max(1, width) keeps the scale positive when the scroll bar is as wide as the area.
  return std::max(1, width) / points.width() * picture_->devicePixelRatioF();
}

double PageGeometry::realSizeScale() const {
  // A logical DPI of 96 and ratio 1 give 1.333, so a zoom factor of 1 shows the page at its
  // printed size.
  return picture_->logicalDpiX() / kPointsPerInch * picture_->devicePixelRatioF();
}

bool PageGeometry::isTiled(int page, const ZoomState& zoom) const {
  // A fit-page page lies within the area, so it is drawn whole.
  if (zoom.mode() == ZoomMode::FitPage || !picture_) return false;
  const QSize pixels = PagePixels(pointsOf(page), scaleFor(page, zoom));
  const QSize view = (QSizeF(picture_->size()) * picture_->devicePixelRatioF()).toSize();
  return TileGrid(pixels).needsTiles() || pixels.width() > view.width() || pixels.height() > view.height();
}

}  // namespace quillmoor
