#include "widgets/picture/UiPictureShape.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillmoor {
namespace {

const QColor kHighlightColour(255, 200, 0, 90);
const QColor kCurrentHighlightColour(255, 120, 0, 130);
const QColor kCurrentOutlineColour(200, 60, 0);
const QColor kSelectionColour(40, 120, 255, 80);
const QColor kSelectionOutlineColour(20, 90, 220);
const QColor kLinkColour(0, 90, 220);
constexpr double kWheelNotch = 120.0;
constexpr int kPixelsPerWheelLine = 20;

// Where the page lies along one axis of a viewport of `viewLength` when its
// edge is to be at `pageStart`: the blank before it, the blank after it, and
// the scroll position. The blank fills only what the page leaves open.
struct AxisPlacement {
  int before = 0;
  int after = 0;
  int scroll = 0;
};

AxisPlacement PlaceOnAxis(double pageStart, double pageLength, int viewLength) {
  const int start = static_cast<int>(std::lround(pageStart));
  AxisPlacement placed;
  placed.before = std::max(0, start);
  placed.scroll = std::max(0, -start);
  placed.after = std::max(0, viewLength - (start + static_cast<int>(std::ceil(pageLength))));
  return placed;
}

// A box given as fractions of the page, where the page lies at `page`.
QRectF OnPage(const QRectF& page, const QRectF& f) {
  return QRectF(page.x() + f.x() * page.width(), page.y() + f.y() * page.height(), f.width() * page.width(),
                f.height() * page.height());
}

}  // namespace

UiPictureShape::UiPictureShape(QWidget* parent)
    : QWidget(parent), horizontal_(new QScrollBar(Qt::Horizontal, this)), vertical_(new QScrollBar(Qt::Vertical, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::ClickFocus);  // a click on the page area gives it the keys
  setMouseTracking(true);          // links follow the pointer
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      update();
      emit scrolled();
    });
  }
}

void UiPictureShape::setImage(QImage image) {
  // The same picture again (every zoom step hands it over): keep what was
  // made of it for painting.
  if (image.cacheKey() == image_.cacheKey() && !image.isNull()) return update();
  image_ = std::move(image);
  scaled_ = QPixmap();
  preview_ = QImage();
  update();
}

void UiPictureShape::clearImage() {
  tiles_.clear();
  stale_.clear();
  setImage(QImage());
}

QRect UiPictureShape::imageRect() const {
  if (image_.isNull()) return {};
  QSize size = image_.deviceIndependentSize().toSize();
  if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
  return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void UiPictureShape::showZoomed(QSize pagePixels, double scale) {
  if (!zoomed_ || scale != scale_) {
    stale_.clear();
    for (UiPictureTile& tile : tiles_)
      if (tile.scale == scale_) stale_.push_back(std::move(tile));
    tiles_.clear();
  }
  zoomed_ = true;
  pagePixels_ = pagePixels;
  scale_ = scale;
  layoutScrollBars();
  updateCursor();
  update();
}

void UiPictureShape::showFitted() {
  zoomed_ = false;
  blank_ = {};
  tiles_.clear();
  stale_.clear();
  scale_ = 0.0;
  horizontal_->hide();
  vertical_->hide();
  updateCursor();
  update();
}

void UiPictureShape::setTiles(std::vector<UiPictureTile> tiles) {
  tiles_.clear();
  for (UiPictureTile& tile : tiles)
    if (tile.scale == scale_ && !tile.image.isNull()) tiles_.push_back(std::move(tile));
  update();
}

// Only the new tile's pixels are painted again: tiles arrive one by one
// while the rasterisers still work, and a whole paint per tile would take
// their time.
void UiPictureShape::addTile(UiPictureTile tile) {
  if (!zoomed_ || tile.scale != scale_ || tile.image.isNull()) return;
  std::erase_if(tiles_, [&](const UiPictureTile& t) { return t.area == tile.area; });
  const QRect dirty = tileTarget(tile).toAlignedRect() & viewport();
  tiles_.push_back(std::move(tile));
  update(dirty);
}

QSizeF UiPictureShape::pageSize() const { return QSizeF(pagePixels_) / devicePixelRatioF(); }

QSizeF UiPictureShape::scrolledSize() const {
  return pageSize() + QSizeF(blank_.left() + blank_.right(), blank_.top() + blank_.bottom());
}

// The usual scroll-area rule: a bar appears when the page (with the blank
// held beside it) is larger than the area left beside the other bar.
void UiPictureShape::layoutScrollBars() {
  if (!zoomed_) return;
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const QSizeF page = scrolledSize();
  bool needH = page.width() > width(), needV = page.height() > height();
  needH = page.width() > width() - (needV ? extent : 0);
  needV = page.height() > height() - (needH ? extent : 0);
  const int w = width() - (needV ? extent : 0), h = height() - (needH ? extent : 0);
  horizontal_->setVisible(needH);
  vertical_->setVisible(needV);
  horizontal_->setGeometry(0, h, w, extent);
  vertical_->setGeometry(w, 0, extent, h);
  horizontal_->setRange(0, std::max(0, static_cast<int>(std::ceil(page.width())) - w));
  vertical_->setRange(0, std::max(0, static_cast<int>(std::ceil(page.height())) - h));
  horizontal_->setPageStep(std::max(1, w));
  vertical_->setPageStep(std::max(1, h));
  horizontal_->setSingleStep(kPixelsPerWheelLine);
  vertical_->setSingleStep(kPixelsPerWheelLine);
}

QPoint UiPictureShape::scrollOffset() const {
  if (!zoomed_) return {};
  return {horizontal_->value(), vertical_->value()};
}

void UiPictureShape::setScrollOffset(QPoint offset) {
  horizontal_->setValue(offset.x());
  vertical_->setValue(offset.y());
}

void UiPictureShape::scrollToFoot() { vertical_->setValue(vertical_->maximum()); }

QRect UiPictureShape::viewport() const {
  return QRect(0, 0, width() - (vertical_->isVisible() ? vertical_->width() : 0),
               height() - (horizontal_->isVisible() ? horizontal_->height() : 0));
}

QRectF UiPictureShape::pageRect() const {
  if (!zoomed_) return QRectF(imageRect());
  const QRect view = viewport();
  const QSizeF scrolled = scrolledSize();
  // A page narrower (or lower) than the area is centred in it.
  const double x = scrolled.width() < view.width() ? (view.width() - scrolled.width()) / 2 : -horizontal_->value();
  const double y = scrolled.height() < view.height() ? (view.height() - scrolled.height()) / 2 : -vertical_->value();
  return {QPointF(std::floor(x + blank_.left()), std::floor(y + blank_.top())), pageSize()};
}

QRect UiPictureShape::visibleDeviceArea() const {
  if (!zoomed_) return {};
  const QRectF page = pageRect();
  const QRectF seen = QRectF(viewport()).intersected(page).translated(-page.topLeft());
  const double ratio = devicePixelRatioF();
  const QRectF device(seen.topLeft() * ratio, seen.size() * ratio);
  return device.toAlignedRect() & QRect(QPoint(0, 0), pagePixels_);
}

void UiPictureShape::placePagePoint(QPointF pageFraction, QPointF at) {
  if (!blank_.isNull()) {
    blank_ = {};
    layoutScrollBars();
  }
  const QSizeF page = pageSize();
  setScrollOffset(QPoint(static_cast<int>(std::lround(pageFraction.x() * page.width() - at.x())),
                         static_cast<int>(std::lround(pageFraction.y() * page.height() - at.y()))));
}

void UiPictureShape::holdPagePoint(QPointF pageFraction, QPointF at) {
  if (!zoomed_) return;
  const QSizeF page = pageSize();
  const QPointF pageStart(at.x() - pageFraction.x() * page.width(), at.y() - pageFraction.y() * page.height());
  AxisPlacement x, y;
  // The blank decides which scroll bars show, and they the viewport the
  // blank fills: the second pass sees the bars of the first.
  for (int pass = 0; pass < 2; ++pass) {
    const QRect view = viewport();
    x = PlaceOnAxis(pageStart.x(), page.width(), view.width());
    y = PlaceOnAxis(pageStart.y(), page.height(), view.height());
    blank_ = QMargins(x.before, y.before, x.after, y.after);
    layoutScrollBars();
  }
  setScrollOffset({x.scroll, y.scroll});
}

void UiPictureShape::revealArea(const QRectF& pageFraction) {
  if (!zoomed_) return;
  const QRectF page = pageRect();
  const QRectF wanted(page.x() + pageFraction.x() * page.width(), page.y() + pageFraction.y() * page.height(),
                      pageFraction.width() * page.width(), pageFraction.height() * page.height());
  if (QRectF(viewport()).contains(wanted)) return;
  placePagePoint(pageFraction.center(), QRectF(viewport()).center());
}

void UiPictureShape::setHighlights(QList<QRectF> pageFractions, QList<QRectF> current) {
  highlights_ = std::move(pageFractions);
  currentHighlights_ = std::move(current);
  update();
}

void UiPictureShape::setSelection(QList<QRectF> textBoxes, QRectF area) {
  if (textBoxes == selectedText_ && area == selectedArea_) return;
  selectedText_ = std::move(textBoxes);
  selectedArea_ = area.normalized();
  update();
}

QPointF UiPictureShape::pageFractionAt(QPointF at) const {
  const QRectF page = pageRect();
  if (page.isEmpty()) return {};
  return {(at.x() - page.x()) / page.width(), (at.y() - page.y()) / page.height()};
}

void UiPictureShape::resizeEvent(QResizeEvent*) {
  scaled_ = QPixmap();
  layoutScrollBars();
  emit resized();
}

void UiPictureShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (zoomed_) return paintZoomed(painter);
  paintFitted(painter);
}

void UiPictureShape::paintFitted(QPainter& painter) {
  if (image_.isNull()) return;
  const QRect target = imageRect();
  if (target.isEmpty()) return;
  const qreal ratio = devicePixelRatioF();
  const QSize devicePixels = (QSizeF(target.size()) * ratio).toSize();
  // A picture made for this size is drawn as it is, pixel for pixel.
  if (image_.size() == devicePixels) {
    painter.drawImage(target.topLeft(), image_);
  } else {
    if (scaled_.size() != devicePixels) {
      // Qt scales and paints 32-bit images on its fast paths; convert first so
      // the smooth scaling and the pixmap hand-over need no further conversion.
      QImage source = image_.depth() == 32 ? image_ : image_.convertToFormat(QImage::Format_RGB32);
      source = source.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      source.setDevicePixelRatio(ratio);
      scaled_ = QPixmap::fromImage(std::move(source));
    }
    painter.drawPixmap(target.topLeft(), scaled_);
  }
  paintHighlights(painter, QRectF(target));
  paintSelection(painter, QRectF(target));
  paintHoveredLink(painter, QRectF(target));
}

// The preview stretched over the page, the tiles of the scale before over it,
// then the sharp tiles; only the visible part of each is drawn. Stretched
// pictures stand in only until the sharp tiles come, and are drawn without
// smoothing so that a zoom step paints within a frame.
void UiPictureShape::paintZoomed(QPainter& painter) {
  if (image_.isNull() && tiles_.empty()) return;
  const QRectF page = pageRect();
  // What the sharp tiles cover needs no stand-in beneath them.
  const QRegion uncovered = QRegion(viewport()) - coveredBySharpTiles();
  if (!uncovered.isEmpty()) {
    painter.setClipRegion(uncovered);
    paintPreview(painter, page);
    for (const UiPictureTile& tile : stale_) paintTile(painter, tile);
  }
  painter.setClipRect(viewport());
  for (const UiPictureTile& tile : tiles_) paintTile(painter, tile);
  paintHighlights(painter, page);
  paintSelection(painter, page);
  paintHoveredLink(painter, page);
}

// Qt paints 32-bit images on its fast paths; another format is converted
// once, not on every paint.
const QImage& UiPictureShape::paintable(const QImage& image, QImage& converted) {
  if (image.depth() == 32) return image;
  if (converted.isNull()) converted = image.convertToFormat(QImage::Format_RGB32);
  return converted;
}

void UiPictureShape::paintPreview(QPainter& painter, const QRectF& page) {
  if (image_.isNull()) return;
  const QImage& preview = paintable(image_, preview_);
  const QRectF seen = QRectF(viewport()).intersected(page);
  const double sx = preview.width() / page.width(), sy = preview.height() / page.height();
  const QRectF source((seen.x() - page.x()) * sx, (seen.y() - page.y()) * sy, seen.width() * sx, seen.height() * sy);
  painter.drawImage(seen, preview, source);
}

// The whole pixels under the sharp tiles.
QRegion UiPictureShape::coveredBySharpTiles() const {
  QRegion covered;
  for (const UiPictureTile& tile : tiles_) {
    const QRectF t = tileTarget(tile);
    const QPoint topLeft(static_cast<int>(std::ceil(t.left())), static_cast<int>(std::ceil(t.top())));
    const QPoint end(static_cast<int>(std::floor(t.right())), static_cast<int>(std::floor(t.bottom())));
    covered += QRect(topLeft, end - QPoint(1, 1));
  }
  return covered;
}

// Where a tile lies in the shape; the image's own size, as MuPDF may have
// cut the area at the page's edge.
QRectF UiPictureShape::tileTarget(const UiPictureTile& tile) const {
  const double toShape = scale_ / tile.scale / devicePixelRatioF();
  return QRectF(QPointF(tile.area.topLeft()) * toShape, QSizeF(tile.image.size()) * toShape)
      .translated(pageRect().topLeft());
}

void UiPictureShape::paintTile(QPainter& painter, const UiPictureTile& tile) {
  const QRectF target = tileTarget(tile);
  if (!target.intersects(QRectF(viewport()))) return;
  painter.drawImage(target, tile.image, QRectF(tile.image.rect()));
}

void UiPictureShape::paintHighlights(QPainter& painter, const QRectF& page) {
  const auto onPage = [&page](const QRectF& f) { return OnPage(page, f); };
  for (const QRectF& f : highlights_)
    if (!currentHighlights_.contains(f)) painter.fillRect(onPage(f), kHighlightColour);
  if (currentHighlights_.isEmpty()) return;
  painter.save();
  painter.setPen(QPen(kCurrentOutlineColour, 2));
  painter.setBrush(kCurrentHighlightColour);
  for (const QRectF& f : currentHighlights_) painter.drawRect(onPage(f).adjusted(-1, -1, 1, 1));
  painter.restore();
}

void UiPictureShape::paintSelection(QPainter& painter, const QRectF& page) {
  if (selectedText_.isEmpty() && selectedArea_.isEmpty()) return;
  const auto onPage = [&page](const QRectF& f) { return OnPage(page, f); };
  painter.save();
  for (const QRectF& f : selectedText_) painter.fillRect(onPage(f), kSelectionColour);
  if (!selectedArea_.isEmpty()) {
    painter.setPen(QPen(kSelectionOutlineColour, 1, Qt::DashLine));
    painter.setBrush(kSelectionColour);
    painter.drawRect(onPage(selectedArea_));
  }
  painter.restore();
}

// A line under each box of the link, thick enough to see at any zoom.
void UiPictureShape::paintHoveredLink(QPainter& painter, const QRectF& page) {
  for (const QRectF& f : links_.hoveredBoxes()) {
    const QRectF box = OnPage(page, f);
    const double thickness = std::max(1.0, std::round(box.height() / 12));
    painter.fillRect(QRectF(box.left(), box.bottom() - thickness, box.width(), thickness), kLinkColour);
  }
}

void UiPictureShape::setLinks(QList<QList<QRectF>> links) {
  links_.set(std::move(links));
  pendingClick_.reset();
  update();
  // The pointer may rest on a link that has just come.
  hoverAt(underMouse() ? QPointF(mapFromGlobal(QCursor::pos())) : QPointF(-1, -1));
}

void UiPictureShape::hoverAt(QPointF at) {
  const bool free = !dragging_ && selecting_ == Selecting::None && showsPage() && !pageRect().isEmpty();
  const int link = free && viewport().contains(at.toPoint()) ? links_.at(pageFractionAt(at)) : -1;
  if (!links_.hover(link)) return;
  updateCursor();
  update();
}

// Ctrl+wheel asks for a zoom; otherwise the wheel scrolls a zoomed page,
// vertically, or horizontally with Shift; up and down it goes on to the
// page before or after.
void UiPictureShape::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  if (event->modifiers() & Qt::ControlModifier) {
    emit zoomRequested(delta / kWheelNotch, event->position());
    return event->accept();
  }
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) || angle.y() == 0;
  if (!sideways && delta != 0) {
    wheelVertically(*event, delta);
    return event->accept();
  }
  if (!zoomed_) return event->ignore();
  wheelScroll(horizontal_, delta);
  event->accept();
}

// Scrolls by the wheel's notches; false when the page stood at its edge the
// way the wheel turned and did not move.
bool UiPictureShape::wheelScroll(QScrollBar* bar, int delta) {
  const int before = bar->value();
  const int lines = QApplication::wheelScrollLines();
  bar->setValue(before - static_cast<int>(std::lround(delta / kWheelNotch * lines * kPixelsPerWheelLine)));
  return bar->value() != before;
}

// A page that moves notes when it comes to its edge; one that cannot move
// (at its edge, or wholly in view) asks for the next or previous page once
// the pause at the edge is over. The glide a touchpad adds after a flick
// never turns a page: the reader's fingers have left it.
void UiPictureShape::wheelVertically(const QWheelEvent& event, int delta) {
  const bool down = delta < 0;
  if (zoomed_ && wheelScroll(vertical_, delta)) {
    const int edge = down ? vertical_->maximum() : vertical_->minimum();
    if (vertical_->value() == edge) edgePause_.reachedEdge(event.timestamp());
    else edgePause_.leftEdge();
    return;
  }
  if (event.phase() == Qt::ScrollMomentum) return;
  if (edgePause_.turns(event.timestamp())) emit wheeledPastEdge(down);
}

bool UiPictureShape::canPan() const { return zoomed_ && (horizontal_->maximum() > 0 || vertical_->maximum() > 0); }

void UiPictureShape::updateCursor() {
  if (dragging_) setCursor(Qt::ClosedHandCursor);
  else if (links_.hovered() >= 0) setCursor(Qt::PointingHandCursor);
  else if (canPan()) setCursor(Qt::OpenHandCursor);
  else unsetCursor();
}

// Shift or Ctrl held with the left button selects instead of panning.
bool UiPictureShape::startSelecting(QMouseEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (event->button() != Qt::LeftButton || !showsPage()) return false;
  if (modifiers & Qt::ShiftModifier) selecting_ = Selecting::Text;
  else if (modifiers & Qt::ControlModifier) selecting_ = Selecting::Area;
  else return false;
  selectFrom_ = pageFractionAt(event->position());
  setCursor(selecting_ == Selecting::Text ? Qt::IBeamCursor : Qt::CrossCursor);
  return true;
}

void UiPictureShape::dragSelection(QPointF at) {
  const QPointF to = pageFractionAt(at);
  if (selecting_ == Selecting::Text) emit textDragged(selectFrom_, to);
  else emit areaDragged(QRectF(selectFrom_, to).normalized());
}

// A left press on a link, plain or with Shift, may be a click on it.
void UiPictureShape::notePendingClick(const QMouseEvent* event) {
  pendingClick_.reset();
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (event->button() != Qt::LeftButton || (held != Qt::NoModifier && held != Qt::ShiftModifier)) return;
  if (!showsPage() || pageRect().isEmpty()) return;
  const int link = links_.at(pageFractionAt(event->position()));
  if (link >= 0) pendingClick_ = PendingClick{event->position(), link, held == Qt::ShiftModifier};
}

// Until the pointer has moved a drag's distance from a press on a link it
// neither pans nor selects; past it the press was a drag after all, which
// pans or selects from where it began.
bool UiPictureShape::waitsForDrag(QPointF at) {
  if (!pendingClick_) return false;
  if ((at - pendingClick_->at).manhattanLength() < QApplication::startDragDistance()) return true;
  pendingClick_.reset();
  return false;
}

// Released on the link it was pressed on: a click. Whatever the press began
// (a pan, a selection) ends without having moved.
void UiPictureShape::finishClick(QPointF at) {
  const PendingClick click = *std::exchange(pendingClick_, std::nullopt);
  dragging_ = false;
  selecting_ = Selecting::None;
  links_.hover(-1);
  hoverAt(at);
  updateCursor();
  if (links_.at(pageFractionAt(at)) == click.link) emit linkClicked(click.link, click.withShift);
}

void UiPictureShape::mousePressEvent(QMouseEvent* event) {
  notePendingClick(event);
  if (startSelecting(event)) return event->accept();
  if (event->button() == Qt::LeftButton) emit selectionDismissed();
  if (event->button() != Qt::LeftButton || !canPan()) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  updateCursor();
}

void UiPictureShape::mouseMoveEvent(QMouseEvent* event) {
  if (waitsForDrag(event->position())) return;
  if (selecting_ != Selecting::None) return dragSelection(event->position());
  if (!dragging_) {
    hoverAt(event->position());
    return QWidget::mouseMoveEvent(event);
  }
  const QPoint at = event->position().toPoint();
  setScrollOffset(scrollOffset() - (at - dragFrom_));
  dragFrom_ = at;
}

void UiPictureShape::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pendingClick_) return finishClick(event->position());
  if (event->button() == Qt::LeftButton && selecting_ != Selecting::None) {
    dragSelection(event->position());
    selecting_ = Selecting::None;
    return updateCursor();
  }
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  hoverAt(event->position());
  updateCursor();
}

void UiPictureShape::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !showsPage()) return QWidget::mouseDoubleClickEvent(event);
  emit wordClicked(pageFractionAt(event->position()));
  event->accept();
}

void UiPictureShape::contextMenuEvent(QContextMenuEvent* event) {
  if (!showsPage()) return QWidget::contextMenuEvent(event);
  emit selectionMenuRequested(event->globalPos());
  event->accept();
}

void UiPictureShape::leaveEvent(QEvent* event) {
  hoverAt(QPointF(-1, -1));
  QWidget::leaveEvent(event);
}

void UiPictureShape::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Copy)) return QWidget::keyPressEvent(event);
  emit copyRequested();
  event->accept();
}

}  // namespace quillmoor
