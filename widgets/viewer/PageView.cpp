#include "widgets/viewer/PageView.h"

#include "widgets/picture/UiPictureShape.h"
#include "document/render/PdfRenderer.h"
#include "widgets/viewer/DocumentSession.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace quillmoor {

PageView::PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox, double dpi,
                   qint64 cacheBytes)
    : session_(session), picture_(picture), pageBox_(pageBox), geometry_(session, picture, dpi), pictures_(cacheBytes) {
  connectSignals();
}

PageView::PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox,
                   std::shared_ptr<SharedPictureStore> store, double dpi)
    : session_(session), picture_(picture), pageBox_(pageBox), geometry_(session, picture, dpi),
      pictures_(std::move(store)) {
  connectSignals();
}

void PageView::connectSignals() {
  renderer();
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
  connect(picture_, &UiPictureShape::wheeledPastEdge, this, &PageView::turnByWheel);
}

double PageView::scaleFor(int page) const { return geometry_.scaleFor(page, zoom_); }

double PageView::shownZoomFactor() const {
  const double scale = picture_ ? scaleFor(shown_) : 0.0;
  return scale > 0.0 ? scale / geometry_.realSizeScale() : zoom_.factor();
}

bool PageView::isTiled() const { return picture_ && geometry_.isTiled(shown_, zoom_); }

PageAtScale PageView::shownAtScale() const { return atScale(shown_); }

PageAtScale PageView::atScale(int page) const { return {page, scaleFor(page), geometry_.pointsOf(page)}; }

void PageView::showPage(int page) { showPageAt(page, std::nullopt); }

void PageView::setLook(const PageLook& look) {
  if (look == look_) return;
  look_ = look;
  pictures_.cache().clear();
  if (shown_ < 1 || generation_ != session_.generation() || pictures_.gaveNoPicture(shown_)) return;
  settled_ = false;
  pictures_.notePageShown();
  // Out of sight, the page is drawn when it is seen again (setInSight).
  askForPictures();
}

void PageView::showPageAt(int page, std::optional<QPointF> topLeft) {
  const bool another = page != shown_ || session_.generation() != generation_;
  present(page, topLeft);
  if (another) emit pageShown(page);
}

// `topLeft`: the page point (fractions of the page) a zoomed page puts at
// the view's top left, in place of the left edge a turned page keeps.
void PageView::present(int page, std::optional<QPointF> topLeft) {
  followDocument();
  const bool turned = page != shown_;
  shown_ = page;
  settled_ = false;
  pictures_.notePageShown();
  if (!picture_) return;
  presentedSize_ = picture_->size();
  const double scale = scaleFor(page);
  if (scale <= 0.0 || pictures_.gaveNoPicture(page)) return settle({});
  if (zoom_.mode() == ZoomMode::FitPage) return showFitted(page, scale);
  if (turned) turnZoomed();
  if (topLeft) {
    anchor_ = Anchor{*topLeft, QRectF(picture_->viewport()).topLeft()};
    turnedLeft_ = std::nullopt;
  }
  showZoomed(page, scale);
}

void PageView::showFitted(int page, double scale) {
  picture_->showFitted();
  const PageImageCache::Entry* kept = pictures_.cache().find(page);
  if (kept && kept->scale == scale) return settle(kept->image);
  // Asked for first: the render runs while the stand-in is made and shown.
  askForPictures();
  picture_->setImage(kept ? kept->image : placeholderFor(page, scale));
}

// A turned page keeps the zoom and the left edge, and starts at its top (or
// its foot, see placeTurnedPage).
void PageView::turnZoomed() {
  const int left = picture_->scrollOffset().x();
  picture_->clearImage();
  anchor_ = std::nullopt;
  turnedLeft_ = left;
}

void PageView::showZoomed(int page, double scale) {
  placing_ = true;
  picture_->showZoomed(PagePixels(geometry_.pointsOf(page), scale), scale);
  if (anchor_ && anchor_->held) picture_->holdPagePoint(anchor_->fraction, anchor_->at);
  else if (anchor_) picture_->placePagePoint(anchor_->fraction, anchor_->at);
  if (turnedLeft_) placeTurnedPage();
  anchor_ = std::nullopt;
  turnedLeft_ = std::nullopt;
  placing_ = false;
  const PageImageCache::Entry* kept = pictures_.cache().find(page);
  if (!isTiled() && kept && kept->scale == scale) return settle(kept->image);
  if (kept) picture_->setImage(kept->image);
  else if (!picture_->hasImage()) picture_->setImage(placeholderFor(page, geometry_.fitPageScale(geometry_.pointsOf(page))));
  if (!isTiled()) return askForPictures();
  showTiles();
  if (visibleTilesReady()) return markSettled();
  askForPictures();
}

void PageView::placeTurnedPage() {
  picture_->placePagePoint({0.0, 0.0}, QPointF(-*turnedLeft_, 0.0));
  if (turnToFoot_) picture_->scrollToFoot();
}

// The picture gets every kept tile over the visible part and its margin.
void PageView::showTiles() { picture_->setTiles(pictures_.keptTiles(shownAtScale(), picture_->visibleDeviceArea())); }

bool PageView::visibleTilesReady() {
  return pictures_.visibleTilesKept(shownAtScale(), picture_->visibleDeviceArea());
}

// Another atlas opened: nothing of the previous one may be shown again, and
// it opens fitted.
void PageView::followDocument() {
  if (session_.generation() == generation_) return;
  generation_ = session_.generation();
  pageTreeReader_.start();
  pictures_.forgetDocument();
  geometry_.followDocument(generation_);
  if (zoom_.mode() == ZoomMode::FitPage) return;
  zoom_.fitPage();
  emit zoomChanged();
}

QImage PageView::placeholderFor(int page, double scale) {
  QImage white(PixelSize(geometry_.pointsOf(page), scale), QImage::Format_RGB32);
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
  if (!inSight_) return;
  PdfRenderer* renderer = this->renderer();
  if (!renderer) return;
  if (isTiled()) return renderer->want(wantedTiles());
  std::vector<PdfRenderRequest> wanted;
  const auto want = [&](int page, bool neighbour) {
    const PageAtScale at = atScale(page);
    if (!pictures_.wantsWhole(at, neighbour)) return;
    const RenderPriority priority = neighbour ? RenderPriority::Ahead : RenderPriority::InSight;
    wanted.push_back({generation_, page, at.scale, {}, priority, look_});
  };
  if (!settled_) {
    want(shown_, false);
  } else if (shown_ >= 1 && shown_ <= session_.pageCount()) {
    if (shown_ < session_.pageCount()) want(shown_ + 1, true);
    if (shown_ > 1) want(shown_ - 1, true);
  }
  renderer->want(wanted);
}

std::vector<PdfRenderRequest> PageView::wantedTiles() {
  return pictures_.wantedTiles(generation_, look_, shownAtScale(), picture_->visibleDeviceArea());
}

void PageView::onRendered(const PdfRenderResult& result) {
  const PdfRenderRequest& request = result.request;
  if (request.generation != generation_ || request.look != look_ || !picture_) return;
  if (!request.area.isEmpty()) return keepTile(request, result.image);
  QImage image = result.image;
  if (image.isNull()) {
    pictures_.noteNoPicture(request.page);
  } else {
    image.setDevicePixelRatio(picture_->devicePixelRatioF());
    pictures_.cache().insert(request.page, request.scale, image);
  }
  if (request.page != shown_) pictures_.notePrefetched(request.page, request.scale);
  if (settled_ || request.page != shown_) return askForPictures();
  if (image.isNull()) return settle({});
  if (request.scale == scaleFor(shown_)) settle(std::move(image));
}

// A tile that cannot be drawn leaves the page empty, as a whole page would.
void PageView::keepTile(const PdfRenderRequest& request, QImage image) {
  const bool current = request.page == shown_ && isTiled() && request.scale == scaleFor(shown_);
  if (image.isNull()) {
    pictures_.noteNoPicture(request.page);
    if (current) settle({});
    return;
  }
  image.setDevicePixelRatio(picture_->devicePixelRatioF());
  pictures_.cache().insertTile(request.page, request.scale, request.area, image);
  if (!current) return;
  picture_->addTile({request.area, request.scale, std::move(image)});
  if (!settled_ && visibleTilesReady()) markSettled();
}

// The session's renderer starts with its first document; its answers are
// this view's from then on.
PdfRenderer* PageView::renderer() {
  PdfRenderer* drawing = session_.renderer();
  if (drawing && drawing != connectedRenderer_) {
    connect(drawing, &PdfRenderer::rendered, this, &PageView::onRendered);
    connectedRenderer_ = drawing;
  }
  return drawing;
}

void PageView::setPageBox(QLineEdit* pageBox) {
  pageBox_ = pageBox;
  WritePageBox(pageBox_, shown_ >= 1 ? shown_ : session_.currentPage());
}

// Out of sight, nothing of this view is drawn: its wishes are withdrawn so
// that the views in sight have the rasterisers to themselves.
void PageView::setInSight(bool inSight) {
  if (inSight == inSight_) return;
  inSight_ = inSight;
  if (!inSight_) {
    if (PdfRenderer* drawing = renderer()) drawing->want({});
    return;
  }
  if (resizedOutOfSight_ || !settled_) {
    resizedOutOfSight_ = false;
    onResized();
  } else {
    askForPictures();
  }
}

// The old picture stays, scaled, until the one at the new size arrives.
void PageView::onResized() {
  // A page area shown again gets the resize it missed, of the same size as
  // often as not: only a new size makes the page worth drawing again.
  if (!inSight_) {
    if (picture_->size() != presentedSize_) resizedOutOfSight_ = true;
    return;
  }
  if (shown_ >= 1 && shown_ <= session_.pageCount() && generation_ == session_.generation()) showPage(shown_);
}

// Panned: kept tiles show at once, the missing ones are asked for.
void PageView::onScrolled() {
  if (placing_ || !picture_->isZoomed() || !isTiled() || pictures_.gaveNoPicture(shown_)) return;
  showTiles();
  if (visibleTilesReady()) {
    if (!settled_) return markSettled();
  } else {
    settled_ = false;
  }
  if (!inSight_) return;
  if (PdfRenderer* drawing = renderer()) drawing->want(wantedTiles());
}

void PageView::zoomIn() { zoomAboutCentre(1.0); }

void PageView::zoomOut() { zoomAboutCentre(-1.0); }

void PageView::zoomAboutCentre(double steps) {
  if (!picture_) return;
  const QPointF centre = QRectF(picture_->viewport()).center();
  zoomBy(steps, Anchor{fractionAt(centre), centre});
}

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

void PageView::zoomBy(double steps, std::optional<Anchor> anchor) {
  ZoomState zoom;
  zoom.setFactor(shownZoomFactor() * std::pow(kZoomStep, steps));
  applyZoom(zoom, anchor);
}

void PageView::zoomAt(double steps, QPointF at) {
  if (!picture_) return;
  const QPointF fraction = wheelFraction(at);
  zoomBy(steps, Anchor{fraction, at, true});
  wheelHold_ = WheelHold{fraction, at, picture_->pageRect()};
}

// The page point under the cursor; beside the page, the nearest point of its
// edge, so that the page never leaves the cursor. Steps of the wheel at one
// spot with nothing moved between them keep the point the first step took:
// read back from the page's place, rounded to the pixel, it would creep.
QPointF PageView::wheelFraction(QPointF at) const {
  if (wheelHold_ && wheelHold_->at == at && wheelHold_->placed == picture_->pageRect()) return wheelHold_->fraction;
  const QPointF under = fractionAt(at);
  return {std::clamp(under.x(), 0.0, 1.0), std::clamp(under.y(), 0.0, 1.0)};
}

// The page point at `at` in the area, as fractions of the page; the middle
// of a page not shown.
QPointF PageView::fractionAt(QPointF at) const {
  if (picture_->pageRect().isEmpty()) return {0.5, 0.5};
  return picture_->pageFractionAt(at);
}

// The page point in the middle of the view, to keep there.
std::optional<PageView::Anchor> PageView::centreAnchor() const {
  if (!picture_) return std::nullopt;
  const QPointF at = QRectF(picture_->viewport()).center();
  if (picture_->pageRect().isEmpty()) return std::nullopt;
  return Anchor{fractionAt(at), at};
}

void PageView::applyZoom(const ZoomState& zoom, std::optional<Anchor> anchor) {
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

namespace {

PlaceZoom PlaceZoomOf(ZoomMode mode) {
  switch (mode) {
    case ZoomMode::FitWidth: return PlaceZoom::FitWidth;
    case ZoomMode::Factor: return PlaceZoom::Factor;
    case ZoomMode::FitPage: break;
  }
  return PlaceZoom::FitPage;
}

ZoomState ZoomOfPlace(const ReadingPlace& place) {
  ZoomState zoom;
  if (place.zoom == PlaceZoom::FitWidth) zoom.fitWidth();
  else if (place.zoom == PlaceZoom::Factor) zoom.setFactor(place.zoomFactor);
  return zoom;
}

bool SameZoom(const ZoomState& a, const ZoomState& b) {
  return a.mode() == b.mode() && (a.mode() != ZoomMode::Factor || a.factor() == b.factor());
}

double Fraction(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

}  // namespace

// Fitted, the whole page is in view; beside a page narrower or shorter than
// the view, the page's edge is what is at the top left.
QPointF PageView::topLeftFraction() const {
  if (!picture_ || zoom_.mode() == ZoomMode::FitPage || !picture_->isZoomed()) return {0.0, 0.0};
  const QPointF at = fractionAt(QRectF(picture_->viewport()).topLeft());
  return {Fraction(at.x()), Fraction(at.y())};
}

ReadingPlace PageView::readingPlace() const {
  ReadingPlace place;
  place.page = shown_ >= 1 ? shown_ : session_.currentPage();
  place.zoom = PlaceZoomOf(zoom_.mode());
  if (zoom_.mode() == ZoomMode::Factor) place.zoomFactor = zoom_.factor();
  const QPointF topLeft = topLeftFraction();
  place.left = topLeft.x();
  place.top = topLeft.y();
  return place;
}

void PageView::showPlace(const ReadingPlace& place) {
  followDocument();
  const ZoomState zoom = ZoomOfPlace(place);
  if (!SameZoom(zoom, zoom_)) {
    zoom_ = zoom;
    emit zoomChanged();
  }
  const int page = std::clamp(place.page, 1, std::max(1, session_.pageCount()));
  session_.setCurrentPage(page);
  WritePageBox(pageBox_, page);
  showPageAt(page, QPointF(Fraction(place.left), Fraction(place.top)));
}

void PageView::jumpToPage(int page) { goToPage(page, {}, true); }

int PageView::ReadPageNumber(const QString& text) { return quillmoor::ReadPageNumber(text); }

int PageView::readPageBox() const { return pageBox_ ? ReadPageNumber(pageBox_->text()) : 0; }

void PageView::writePageBox(QLineEdit* box, int number) { WritePageBox(box, number); }

void PageView::previousPage() { goToPage(PageBefore(session_.currentPage())); }

void PageView::nextPage() { goToPage(PageAfter(session_.currentPage(), session_.readPageCount())); }

void PageView::turnToPage(int page) { goToPage(page); }

void PageView::turnByWheel(bool forward) {
  const int page = forward ? shown_ + 1 : shown_ - 1;
  if (shown_ < 1 || page < 1 || page > session_.pageCount()) return;
  turnToFoot_ = !forward;
  goToPage(page);
  turnToFoot_ = false;
}

void PageView::onPageKey(int keyCode, KeyState state) {
  if (state == KeyState::Up) return;
  if (keyCode == kKeyEnter) return goToTypedPage();
  // Home and End leap; the other keys turn one page.
  const bool jump = keyCode == kKeyHome || keyCode == kKeyEnd;
  goToPage(PageAfterKey(keyCode, readPageBox(), session_.currentPage(), session_.pageCount()), {}, jump);
}

void PageView::goToTypedPage() {
  const std::optional<TypedPage> typed = ReadTypedPage(pageBox_ ? pageBox_->text() : QString());
  if (!typed) return keepShownPage();
  goToPage(typed->number, typed->digits, true);
}

// Showing a page the atlas does not have blanked the view and said nothing.
void PageView::goToPage(int page, const QString& asked, bool jump) {
  if (page < 1 || page > session_.pageCount()) {
    keepShownPage();
    // Without an open atlas there are no pages to speak of; the status line
    // keeps what it says about that.
    if (session_.pageCount() > 0)
      emit pageRefused(NoSuchPageText(asked.isEmpty() ? QString::number(page) : asked, session_.pageCount()));
    return;
  }
  const std::optional<ReadingPlace> left = jump && page != shown_ ? std::optional(readingPlace()) : std::nullopt;
  session_.setCurrentPage(page);
  showPage(page);
  WritePageBox(pageBox_, page);
  if (left) emit jumped(*left);
}

// The box shows the page in view again, selected so that another number can
// be typed over it.
void PageView::keepShownPage() {
  WritePageBox(pageBox_, shown_ >= 1 ? shown_ : session_.currentPage());
  if (pageBox_ && pageBox_->hasFocus()) pageBox_->selectAll();
}

}  // namespace quillmoor
