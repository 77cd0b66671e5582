#pragma once
// A picture shape: shows one image at its own size (in device-independent
// pixels, after its device pixel ratio) when it fits, otherwise scaled down
// to fit with its aspect ratio kept; never enlarged. Without an image it
// shows an empty area.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace quillmoor {

class UiPictureShape : public QWidget {
  Q_OBJECT

 public:
  explicit UiPictureShape(QWidget* parent = nullptr);

  void setImage(QImage image);
  void clearImage();
  const QImage& image() const { return image_; }
  bool hasImage() const { return !image_.isNull(); }
  // Where the image is drawn inside the shape; empty without an image.
  QRect imageRect() const;
  // Areas painted translucent yellow over the drawn page, as fractions of
  // the page (x, y, width, height in 0..1, y down); empty clears them.
  void setHighlights(QList<QRectF> pageFractions);
  const QList<QRectF>& highlights() const { return highlights_; }

 signals:
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintHighlights(QPainter& painter, const QRect& page) const;

  QImage image_;
  QList<QRectF> highlights_;
  QPixmap scaled_;  // the image at its drawn size, made once per image and size when it must be scaled
};

}  // namespace quillmoor
