/*
 * Drives the page view. showPage puts the best picture it has on screen at once, then asks the
 * renderer for the sharp one. onRendered caches each result and settles the view when the shown
 * page's picture arrives at the current scale, after which askForPictures asks for the neighbours.
 * A generation number copied from the session tags the cache, the unrenderable set and every
 * request, so pictures of a previously opened atlas are dropped. The buttons, keys and page box
 * each set the session's current page and then show it.
 */
#include "viewer/PageView.h"

#include "platform/UiPictureShape.h"
#include "platform/pdf/PdfRenderer.h"
#include "viewer/DocumentSession.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;

// Each side is rounded to the nearest pixel and is at least one pixel.
QSize PixelSize(QSizeF points, double scale) {
  return {std::max(1, static_cast<int>(std::lround(points.width() * scale))),
          std::max(1, static_cast<int>(std::lround(points.height() * scale)))};
}

}  // namespace

PageView::PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox, double dpi,
                   qint64 cacheBytes)
    : session_(session), picture_(picture), pageBox_(pageBox), dpi_(dpi), cache_(cacheBytes) {
  if (PdfRenderer* renderer = session_.renderer())
    connect(renderer, &PdfRenderer::rendered, this, &PageView::onRendered);
  if (picture_) connect(picture_, &UiPictureShape::resized, this, &PageView::onResized);
}

double PageView::scaleFor(int page) const {
  const QSizeF points = session_.pageSize(page);
  if (points.isEmpty() || !picture_) return 0.0;
  double fit = dpi_ / kPointsPerInch;
  const QSize area = picture_->size();
  // Example: dpi 200 gives 200/72 ≈ 2.78. An 800×600 area and a 595×842-point page give min(2.78,
  // 1.34, 0.71) = 0.71, which times a device pixel ratio of 2 is ≈ 1.43.
  if (!area.isEmpty()) fit = std::min({fit, area.width() / points.width(), area.height() / points.height()});
  return fit * picture_->devicePixelRatioF();
}

void PageView::showPage(int page) {
  // Runs first, so that a cache entry from an earlier atlas can never be taken for this page.
  followDocument();
  shown_ = page;
  settled_ = false;
  if (!picture_) return;
  const double scale = scaleFor(page);
  if (scale <= 0.0 || unrenderable_.contains(page)) return settle({});
  const PageImageCache::Entry* kept = cache_.find(page);
  // The scale is recomputed from the same inputs each time, so an exact comparison finds a picture
  // made for the current size.
  if (kept && kept->scale == scale) return settle(kept->image);
  // A cached picture at another scale is shown stretched; without one, a white page of the right
  // size is shown.
  picture_->setImage(kept ? kept->image : placeholderFor(page, scale));
  askForPictures();
}

// Another atlas opened: nothing of the previous one may be shown again.
void PageView::followDocument() {
  if (session_.generation() == generation_) return;
  generation_ = session_.generation();
  cache_.clear();
  unrenderable_.clear();
}

QImage PageView::placeholderFor(int page, double scale) {
  QImage white(PixelSize(session_.pageSize(page), scale), QImage::Format_RGB32);
  white.fill(Qt::white);
  white.setDevicePixelRatio(picture_->devicePixelRatioF());
  return white;
}

void PageView::settle(QImage image) {
  settled_ = true;
  picture_->setImage(std::move(image));
  askForPictures();
  emit pageSettled(shown_);
}

// The shown page until it is sharp, then its neighbours at the same size.
void PageView::askForPictures() {
  PdfRenderer* renderer = session_.renderer();
  if (!renderer) return;
  std::vector<PdfRenderRequest> wanted;
  const auto want = [&](int page) {
    const double scale = scaleFor(page);
    if (scale <= 0.0 || unrenderable_.contains(page)) return;
    const PageImageCache::Entry* kept = cache_.find(page);
    // Each request carries the generation, so that onRendered can drop results that belong to
    // another atlas.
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

void PageView::onRendered(const PdfRenderResult& result) {
  const PdfRenderRequest& request = result.request;
  if (request.generation != generation_ || !picture_) return;
  QImage image = result.image;
  if (image.isNull()) {
    // A page that rendered to nothing is not asked for again until another atlas opens.
    unrenderable_.insert(request.page);
  } else {
    // The ratio makes the device-pixel image draw at its logical size.
    image.setDevicePixelRatio(picture_->devicePixelRatioF());
    cache_.insert(request.page, request.scale, image);
  }
  // Results for neighbours, or results arriving after the view settled, are only cached; the next
  // wanted picture is then asked for.
  if (settled_ || request.page != shown_) return askForPictures();
  if (image.isNull()) return settle({});
  // A picture made for a size the view no longer has stays in the cache without settling; the
  // request made at the new size settles it.
  if (request.scale == scaleFor(shown_)) settle(std::move(image));
}

// The old picture stays, scaled, until the one at the new size arrives.
void PageView::onResized() {
  // Re-shows only a page that lies within the current atlas's page count.
  if (shown_ >= 1 && shown_ <= session_.pageCount() && generation_ == session_.generation()) showPage(shown_);
}

// The whole page is in view at fit page: nothing to scroll.
void PageView::revealArea(QRectF) {}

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
    // Checked after every digit, so the long long never grows past ten times int's maximum plus
    // nine. "-99999999999" gives int's minimum, and "12abc" gives 12.
    if (value > std::numeric_limits<int>::max()) return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(negative ? -value : value);
}

int PageView::readPageBox() const { return pageBox_ ? ReadPageNumber(pageBox_->text()) : 0; }

void PageView::writePageBox(QLineEdit* box, int number) {
  if (!box) return;
  box->setText(QString::number(number));
  // repaint draws the new number at once instead of at a later event loop pass.
  box->repaint();
}

void PageView::previousPage() {
  const int current = session_.currentPage();
  // Page 1 and anything below it stay at page 1.
  session_.setCurrentPage(current <= 1 ? 1 : current - 1);
  showPage(session_.currentPage());
  writePageBox(pageBox_, session_.currentPage());
}

void PageView::nextPage() {
  const int current = session_.currentPage();
  // Stops at readPageCount, and before an int overflow.
  if (current != session_.readPageCount() && current < std::numeric_limits<int>::max())
    session_.setCurrentPage(current + 1);
  showPage(session_.currentPage());
  writePageBox(pageBox_, session_.currentPage());
}

int PageView::pageAfterKey(int keyCode, int n) const {
  const int count = session_.pageCount();
  switch (keyCode) {
    // Steps start from the page box's number, not the session's page; Enter takes that number as
    // it stands. With 10 pages, box 7 and PageDown give 8, box 10 stays 10, and an unknown key
    // keeps the current page.
    case kKeyEnter: return n;
    case kKeyPageDown: case kKeyRight: case kKeyDown: return n < count ? n + 1 : n;
    case kKeyPageUp: case kKeyLeft: case kKeyUp: return n > 1 ? n - 1 : n;
    case kKeyHome: return 1;
    case kKeyEnd: return count;
    default: return session_.currentPage();
  }
}

void PageView::onPageKey(int keyCode, KeyState state) {
  // Only key-down moves the page, so a press and release turn one page.
  if (state == KeyState::Up) return;
  session_.setCurrentPage(pageAfterKey(keyCode, readPageBox()));
  showPage(session_.currentPage());
  writePageBox(pageBox_, session_.currentPage());
}

}  // namespace quillmoor
