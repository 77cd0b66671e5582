#pragma once
// The page view's geometry: a page's size in points and the scale it is
// drawn at for a zoom, in device pixels per point. Fitted into the page area
// with its aspect kept, at most the view's dots per inch, times the screen's
// device pixel ratio; fitted to the area's width; or a factor of the page's
// real size at the screen's logical dots per inch.

#include "widgets/viewer/ZoomState.h"

#include <QSize>
#include <QSizeF>

#include <cstdint>
#include <map>

namespace quillmoor {

class DocumentSession;
class UiPictureShape;

// The picture of a page at `scale`, rounded, at least one pixel each way.
QSize PixelSize(QSizeF points, double scale);
// A zoomed page's device pixels: every pixel MuPDF may draw of it.
QSize PagePixels(QSizeF points, double scale);

class PageGeometry {
 public:
  PageGeometry(const DocumentSession& session, const UiPictureShape* picture, double dpi);

  // Sizes are kept for the document of `generation`, the one the view shows.
  void followDocument(std::uint64_t generation);
  // The page's size in points; empty when it has none.
  QSizeF pointsOf(int page) const;
  // 0 when the page has no size or there is no page area.
  double scaleFor(int page, const ZoomState& zoom) const;
  double fitPageScale(QSizeF points) const;
  // Device pixels per point of a page at its physical size on this screen.
  double realSizeScale() const;
  // A zoomed page is drawn in tiles when it is large, or when only part of
  // it is seen: then the tiles over that part are less work than the page.
  bool isTiled(int page, const ZoomState& zoom) const;

 private:
  double fitWidthScale(QSizeF points) const;

  const DocumentSession& session_;
  const UiPictureShape* picture_;
  double dpi_;
  std::uint64_t generation_ = 0;
  mutable std::map<int, QSizeF> pageSizes_;  // of that document
};

}  // namespace quillmoor
