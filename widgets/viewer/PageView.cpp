#include "widgets/viewer/PageView.h"

#include "widgets/picture/UiPictureShape.h"
#include "document/render/PdfRenderer.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/TileGrid.h"

#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;

QSize PixelSize(QSizeF points, double scale) {
  return {std::max(1, static_cast<int>(std::lround(points.width() * scale))),
          std::max(1, static_cast<int>(std::lround(points.height() * scale)))};
}

// A zoomed page's device pixels: every pixel MuPDF may draw of it.
QSize PagePixels(QSizeF points, double scale) {
  if (points.isEmpty() || scale <= 0.0) return {};
  return {static_cast<int>(std::ceil(points.width() * scale)), static_cast<int>(std::ceil(points.height() * scale))};
}

}  // namespace

PageView::PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox, double dpi,
                   qint64 cacheBytes)
    : session_(session), picture_(picture), pageBox_(pageBox), dpi_(dpi), cache_(cacheBytes) {
  if (PdfRenderer* renderer = session_.renderer())
    connect(renderer, &PdfRenderer::rendered, this, &PageView::onRendered);
  // Sizing a page far into a large document whose tree is not read yet
  // walked the tree through the file on this thread: 13 ms for the last of
  // 3,000 pages. It is read ahead in short goes whenever events leave time.
  pageTreeReader_.setInterval(0);
  connect(&pageTreeReader_, &QTimer::timeout, this, [this] {
    if (!session_.readPageTreeAhead()) pageTreeReader_.stop();
  });
  if (!picture_) return;
  connect(picture_, &UiPictureShape::resized, this, &PageView::onResized);
  connect(picture_, &UiPictureShape::scrolled, this, &PageView::onScrolled);
  connect(picture_, &UiPictureShape::zoomRequested, this, &PageView::zoomAt);
}

// The engine loads the page for its size: asked many times a step, it is
// kept per document.
QSizeF PageView::pointsOf(int page) const {
  if (generation_ != session_.generation()) return session_.pageSize(page);
  auto kept = pageSizes_.find(page);
  if (kept == pageSizes_.end()) kept = pageSizes_.emplace(page, session_.pageSize(page)).first;
  return kept->second;
}

double PageView::scaleFor(int page) const {
  const QSizeF points = pointsOf(page);
  if (points.isEmpty() || !picture_) return 0.0;
  switch (zoom_.mode()) {
    case ZoomMode::FitPage: return fitPageScale(points);
    case ZoomMode::FitWidth: return fitWidthScale(points);
    case ZoomMode::Factor: break;
  }
  return zoom_.factor() * realSizeScale();
}

double PageView::fitPageScale(QSizeF points) const {
  double fit = dpi_ / kPointsPerInch;
  const QSize area = picture_->size();
  if (!area.isEmpty()) fit = std::min({fit, area.width() / points.width(), area.height() / points.height()});
  return fit * picture_->devicePixelRatioF();
}

// The page's width is the area's, less the vertical scroll bar when the page
// is then taller than the area.
double PageView::fitWidthScale(QSizeF points) const {
  int width = picture_->width();
  if (points.height() * width / points.width() > picture_->height())
    width -= picture_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, picture_);
  return std::max(1, width) / points.width() * picture_->devicePixelRatioF();
}

// Device pixels per point of the page at its physical size on this screen.
double PageView::realSizeScale() const {
  return picture_->logicalDpiX() / kPointsPerInch * picture_->devicePixelRatioF();
}

double PageView::shownZoomFactor() const {
  const double scale = picture_ ? scaleFor(shown_) : 0.0;
  return scale > 0.0 ? scale / realSizeScale() : zoom_.factor();
}

// A zoomed page is drawn in tiles when it is large, or when only part of it
// is seen: then the tiles over that part are less work than the whole page.
bool PageView::isTiled() const {
  if (zoom_.mode() == ZoomMode::FitPage || !picture_) return false;
  const QSize pixels = PagePixels(pointsOf(shown_), scaleFor(shown_));
  const QSize view = (QSizeF(picture_->size()) * picture_->devicePixelRatioF()).toSize();
  return TileGrid(pixels).needsTiles() || pixels.width() > view.width() || pixels.height() > view.height();
}

void PageView::showPage(int page) {
  followDocument();
  const bool turned = page != shown_;
  shown_ = page;
  settled_ = false;
  prefetched_.clear();
  if (!picture_) return;
  const double scale = scaleFor(page);
  if (scale <= 0.0 || unrenderable_.contains(page)) return settle({});
  if (zoom_.mode() == ZoomMode::FitPage) return showFitted(page, scale);
  if (turned) turnZoomed();
  showZoomed(page, scale);
}

void PageView::showFitted(int page, double scale) {
  picture_->showFitted();
  const PageImageCache::Entry* kept = cache_.find(page);
  if (kept && kept->scale == scale) return settle(kept->image);
  // Asked for first: the render runs while the stand-in is made and shown.
  askForPictures();
  picture_->setImage(kept ? kept->image : placeholderFor(page, scale));
}

// A turned page keeps the zoom and the left edge, and starts at its top.
void PageView::turnZoomed() {
  const int left = picture_->scrollOffset().x();
  picture_->clearImage();
  anchor_ = std::nullopt;
  turnedLeft_ = left;
}

void PageView::showZoomed(int page, double scale) {
  placing_ = true;
  picture_->showZoomed(PagePixels(pointsOf(page), scale), scale);
  if (anchor_) picture_->placePagePoint(anchor_->first, anchor_->second);
  if (turnedLeft_) picture_->setScrollOffset({*turnedLeft_, 0});
  anchor_ = std::nullopt;
  turnedLeft_ = std::nullopt;
  placing_ = false;
  const PageImageCache::Entry* kept = cache_.find(page);
  if (!isTiled() && kept && kept->scale == scale) return settle(kept->image);
  if (kept) picture_->setImage(kept->image);
  else if (!picture_->hasImage()) picture_->setImage(placeholderFor(page, fitPageScale(pointsOf(page))));
  if (!isTiled()) return askForPictures();
  showTiles();
  if (visibleTilesReady()) return markSettled();
  askForPictures();
}

// The picture gets every kept tile over the visible part and its margin.
void PageView::showTiles() {
  const double scale = scaleFor(shown_);
  const TileGrid grid(PagePixels(pointsOf(shown_), scale));
  std::vector<UiPictureTile> tiles;
  for (const QRect& area : grid.tilesOver(picture_->visibleDeviceArea()))
    if (const PageImageCache::Entry* kept = cache_.findTile(shown_, scale, area))
      tiles.push_back({area, scale, kept->image});
  picture_->setTiles(std::move(tiles));
}

bool PageView::visibleTilesReady() {
  const double scale = scaleFor(shown_);
  const QRect visible = picture_->visibleDeviceArea();
  for (const QRect& area : TileGrid(PagePixels(pointsOf(shown_), scale)).tilesOver(visible))
    if (area.intersects(visible) && !cache_.findTile(shown_, scale, area)) return false;
  return true;
}

// Another atlas opened: nothing of the previous one may be shown again, and
// it opens fitted.
void PageView::followDocument() {
  if (session_.generation() == generation_) return;
  generation_ = session_.generation();
  pageTreeReader_.start();
  cache_.clear();
  unrenderable_.clear();
  pageSizes_.clear();
  if (zoom_.mode() == ZoomMode::FitPage) return;
  zoom_.fitPage();
  emit zoomChanged();
}

QImage PageView::placeholderFor(int page, double scale) {
  QImage white(PixelSize(pointsOf(page), scale), QImage::Format_RGB32);
  white.fill(Qt::white);
  white.setDevicePixelRatio(picture_->devicePixelRatioF());
  return white;
}

void PageView::settle(QImage image) {
  if (image.isNull()) picture_->clearImage();
  else picture_->setImage(std::move(image));
  markSettled();
}

void PageView::markSettled() {
  settled_ = true;
  askForPictures();
  emit pageSettled(shown_);
}

// The shown page until it is sharp, then its neighbours at the same size;
// a tiled page wants its tiles instead.
void PageView::askForPictures() {
  PdfRenderer* renderer = session_.renderer();
  if (!renderer) return;
  if (isTiled()) return renderer->want(wantedTiles());
  std::vector<PdfRenderRequest> wanted;
  const auto want = [&](int page) {
    const double scale = scaleFor(page);
    if (scale <= 0.0 || unrenderable_.contains(page)) return;
    if (TileGrid(PagePixels(pointsOf(page), scale)).needsTiles()) return;
    if (prefetched_.contains({page, scale})) return;
    const PageImageCache::Entry* kept = cache_.find(page);
    if (!kept || kept->scale != scale) wanted.push_back({generation_, page, scale, {}});
  };
  if (!settled_) {
    want(shown_);
  } else if (shown_ >= 1 && shown_ <= session_.pageCount()) {
    if (shown_ < session_.pageCount()) want(shown_ + 1);
    if (shown_ > 1) want(shown_ - 1);
  }
  renderer->want(wanted);
}

// The tiles over the visible part and its margin not kept yet, nearest the
// middle of the view first.
std::vector<PdfRenderRequest> PageView::wantedTiles() {
  std::vector<PdfRenderRequest> wanted;
  if (unrenderable_.contains(shown_)) return wanted;
  const double scale = scaleFor(shown_);
  for (const QRect& area : TileGrid(PagePixels(pointsOf(shown_), scale)).tilesOver(picture_->visibleDeviceArea()))
    if (!cache_.findTile(shown_, scale, area)) wanted.push_back({generation_, shown_, scale, area});
  return wanted;
}

void PageView::onRendered(const PdfRenderResult& result) {
  const PdfRenderRequest& request = result.request;
  if (request.generation != generation_ || !picture_) return;
  if (!request.area.isEmpty()) return keepTile(request, result.image);
  QImage image = result.image;
  if (image.isNull()) {
    unrenderable_.insert(request.page);
  } else {
    image.setDevicePixelRatio(picture_->devicePixelRatioF());
    cache_.insert(request.page, request.scale, image);
  }
  if (request.page != shown_) prefetched_.insert({request.page, request.scale});
  if (settled_ || request.page != shown_) return askForPictures();
  if (image.isNull()) return settle({});
  if (request.scale == scaleFor(shown_)) settle(std::move(image));
}

// A tile that cannot be drawn leaves the page empty, as a whole page would.
void PageView::keepTile(const PdfRenderRequest& request, QImage image) {
  const bool current = request.page == shown_ && isTiled() && request.scale == scaleFor(shown_);
  if (image.isNull()) {
    unrenderable_.insert(request.page);
    if (current) settle({});
    return;
  }
  image.setDevicePixelRatio(picture_->devicePixelRatioF());
  cache_.insertTile(request.page, request.scale, request.area, image);
  if (!current) return;
  picture_->addTile({request.area, request.scale, std::move(image)});
  if (!settled_ && visibleTilesReady()) markSettled();
}

// The old picture stays, scaled, until the one at the new size arrives.
void PageView::onResized() {
  if (shown_ >= 1 && shown_ <= session_.pageCount() && generation_ == session_.generation()) showPage(shown_);
}

// Panned: kept tiles show at once, the missing ones are asked for.
void PageView::onScrolled() {
  if (placing_ || !picture_->isZoomed() || !isTiled() || unrenderable_.contains(shown_)) return;
  showTiles();
  if (visibleTilesReady()) {
    if (!settled_) return markSettled();
  } else {
    settled_ = false;
  }
  if (PdfRenderer* renderer = session_.renderer()) renderer->want(wantedTiles());
}

void PageView::zoomIn() { zoomAt(1.0, QRectF(picture_ ? picture_->viewport() : QRect()).center()); }

void PageView::zoomOut() { zoomAt(-1.0, QRectF(picture_ ? picture_->viewport() : QRect()).center()); }

void PageView::fitPage() {
  ZoomState zoom;
  zoom.fitPage();
  applyZoom(zoom, std::nullopt);
}

void PageView::fitWidth() {
  ZoomState zoom;
  zoom.fitWidth();
  applyZoom(zoom, centreAnchor());
}

void PageView::setZoomFactor(double factor) {
  ZoomState zoom;
  zoom.setFactor(factor);
  applyZoom(zoom, centreAnchor());
}

void PageView::zoomAt(double steps, QPointF at) {
  if (!picture_) return;
  ZoomState zoom;
  zoom.setFactor(shownZoomFactor() * std::pow(kZoomStep, steps));
  const QRectF page = picture_->pageRect();
  QPointF fraction(0.5, 0.5);
  if (!page.isEmpty())
    fraction = QPointF((at.x() - page.x()) / page.width(), (at.y() - page.y()) / page.height());
  applyZoom(zoom, std::pair{fraction, at});
}

// The page point in the middle of the view, to keep there.
std::optional<std::pair<QPointF, QPointF>> PageView::centreAnchor() const {
  if (!picture_) return std::nullopt;
  const QPointF at = QRectF(picture_->viewport()).center();
  const QRectF page = picture_->pageRect();
  if (page.isEmpty()) return std::nullopt;
  return std::pair{QPointF((at.x() - page.x()) / page.width(), (at.y() - page.y()) / page.height()), at};
}

void PageView::applyZoom(const ZoomState& zoom, std::optional<std::pair<QPointF, QPointF>> anchor) {
  zoom_ = zoom;
  anchor_ = anchor;
  emit zoomChanged();
  if (picture_ && shown_ >= 1 && shown_ <= session_.pageCount() && generation_ == session_.generation())
    showPage(shown_);
  anchor_ = std::nullopt;
}

void PageView::revealArea(QRectF pageFraction) {
  if (!picture_ || zoom_.mode() == ZoomMode::FitPage) return;
  picture_->revealArea(pageFraction);
}

int PageView::ReadPageNumber(const QString& text) {
  // atoi's reading, made safe: a number too long for an int saturates
  // instead of being undefined.
  const QByteArray bytes = text.toUtf8();
  const char* p = bytes.constData();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > std::numeric_limits<int>::max()) return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(negative ? -value : value);
}

int PageView::readPageBox() const { return pageBox_ ? ReadPageNumber(pageBox_->text()) : 0; }

void PageView::writePageBox(QLineEdit* box, int number) {
  if (!box) return;
  box->setText(QString::number(number));
  box->repaint();
}

void PageView::previousPage() {
  const int current = session_.currentPage();
  session_.setCurrentPage(current <= 1 ? 1 : current - 1);
  showPage(session_.currentPage());
  writePageBox(pageBox_, session_.currentPage());
}

void PageView::nextPage() {
  const int current = session_.currentPage();
  if (current != session_.readPageCount() && current < std::numeric_limits<int>::max())
    session_.setCurrentPage(current + 1);
  showPage(session_.currentPage());
  writePageBox(pageBox_, session_.currentPage());
}

int PageView::pageAfterKey(int keyCode, int n) const {
  const int count = session_.pageCount();
  switch (keyCode) {
    case kKeyEnter: return n;
    case kKeyPageDown: case kKeyRight: case kKeyDown: return n < count ? n + 1 : n;
    case kKeyPageUp: case kKeyLeft: case kKeyUp: return n > 1 ? n - 1 : n;
    case kKeyHome: return 1;
    case kKeyEnd: return count;
    default: return session_.currentPage();
  }
}

void PageView::onPageKey(int keyCode, KeyState state) {
  if (state == KeyState::Up) return;
  session_.setCurrentPage(pageAfterKey(keyCode, readPageBox()));
  showPage(session_.currentPage());
  writePageBox(pageBox_, session_.currentPage());
}

}  // namespace quillmoor
