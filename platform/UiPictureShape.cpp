/*
 * Shows one image centred in the widget, at its device-independent size or scaled down with its
 * aspect ratio kept, and paints translucent highlight rectangles, given as page fractions, over
 * it. setImage and resizeEvent drop the cached scaled pixmap, and paintEvent rebuilds it only when
 * the image's pixels do not already match the drawn size.
 */
#include "platform/UiPictureShape.h"

#include <QPainter>

namespace quillmoor {

UiPictureShape::UiPictureShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void UiPictureShape::setImage(QImage image) {
  image_ = std::move(image);
  // Dropping the cached pixmap makes the next paint scale the new image instead of showing the old
  // one.
  scaled_ = QPixmap();
  update();
}

void UiPictureShape::clearImage() { setImage(QImage()); }

void UiPictureShape::setHighlights(QList<QRectF> pageFractions) {
  highlights_ = std::move(pageFractions);
  update();
}

void UiPictureShape::paintHighlights(QPainter& painter, const QRect& page) const {
  // A page drawn at (10,20), 200x100, with area (0.5,0.25,0.1,0.1) gets a fill at (110,45), 20x10.
  for (const QRectF& area : highlights_)
    painter.fillRect(QRectF(page.x() + area.x() * page.width(), page.y() + area.y() * page.height(),
                            area.width() * page.width(), area.height() * page.height()),
                     QColor(255, 200, 0, 90));
}

QRect UiPictureShape::imageRect() const {
  if (image_.isNull()) return {};
  QSize size = image_.deviceIndependentSize().toSize();
  // An 800x600 image in a 400x400 widget becomes 400x300 at (0,50); a smaller image keeps its
  // size.
  if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
  return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void UiPictureShape::resizeEvent(QResizeEvent*) {
  // A new widget size can change the drawn size, so the old scaled pixmap no longer fits.
  scaled_ = QPixmap();
  emit resized();
}

void UiPictureShape::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  const QRect target = imageRect();
  if (target.isEmpty()) return;
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  // A 400x300 target at ratio 2 needs 800x600 device pixels.
  const QSize devicePixels = (QSizeF(target.size()) * ratio).toSize();
  // A picture made for this size is drawn as it is, pixel for pixel.
  if (image_.size() == devicePixels) {
    painter.drawImage(target.topLeft(), image_);
    paintHighlights(painter, target);
    return;
  }
  if (scaled_.size() != devicePixels) {
    // Qt scales and paints 32-bit images on its fast paths; convert first so
    // the smooth scaling and the pixmap hand-over need no further conversion.
    QImage source = image_.depth() == 32 ? image_ : image_.convertToFormat(QImage::Format_RGB32);
    source = source.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With the ratio set, drawPixmap places the pixmap at the target's logical size, not its pixel
    // size.
    source.setDevicePixelRatio(ratio);
    scaled_ = QPixmap::fromImage(std::move(source));
  }
  painter.drawPixmap(target.topLeft(), scaled_);
  paintHighlights(painter, target);
}

}  // namespace quillmoor
