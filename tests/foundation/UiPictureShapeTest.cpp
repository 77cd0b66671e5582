#include "widgets/picture/UiPictureShape.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>

namespace quillmoor {
namespace {

// Widget size, image size, and the size that imageRect must report for them.
struct FitCase {
  const char* name;
  QSize shape;
  QSize image;
  QSize drawn;
};

class PictureFit : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, DrawsAtOwnSizeOrScaledDownKeepingAspect) {
  const FitCase& c = GetParam();
  UiPictureShape shape;
  shape.resize(c.shape);
  QImage image(c.image, QImage::Format_RGB32);
  image.fill(Qt::white);
  shape.setImage(image);
  const QRect drawn = shape.imageRect();
  EXPECT_EQ(drawn.size(), c.drawn);
  // Only horizontal centring is compared, but the drawn rectangle must also lie wholly inside the
  // widget.
  EXPECT_TRUE(QRect(QPoint(), c.shape).contains(drawn));
  EXPECT_EQ(drawn.center().x(), QRect(QPoint(), c.shape).center().x());  // centred
}

// Scaling never enlarges and keeps the aspect ratio, with the other side truncated. 3307x2339 in
// 800x600 takes the width factor 800/3307, so the height is 2339*800/3307 = 565.8, expected as
// 565. 900x100 gives 100*800/900 = 88.9, expected as 88. 1000x2000 is limited by height: 600/2000
// = 0.3 gives 300x600.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureFit,
    testing::Values(FitCase{"FitsIsNotEnlarged", {800, 600}, {400, 300}, {400, 300}},
                    FitCase{"ExactFit", {800, 600}, {800, 600}, {800, 600}},
                    FitCase{"WiderIsScaledToWidth", {800, 600}, {3307, 2339}, {800, 565}},
                    FitCase{"TallerIsScaledToHeight", {800, 600}, {1000, 2000}, {300, 600}},
                    FitCase{"OneSideTooLarge", {800, 600}, {900, 100}, {800, 88}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(UiPictureShape, WithoutAnImageShowsAnEmptyArea) {
  UiPictureShape shape;
  shape.resize(400, 300);
  QImage image(10, 10, QImage::Format_RGB32);
  shape.setImage(image);
  // clearImage after setImage must drop the image again.
  shape.clearImage();
  EXPECT_FALSE(shape.hasImage());
  EXPECT_TRUE(shape.imageRect().isEmpty());
  shape.grab();  // painting with no image must be harmless
}

// Notes what each paint covered.
class PaintNotingShape : public UiPictureShape {
 public:
  // Union of every region painted since the test last cleared it.
  QRegion painted;

 protected:
  void paintEvent(QPaintEvent* event) override {
    painted += event->region();
    UiPictureShape::paintEvent(event);
  }
};

// QRegion::contains() answers whether they overlap.
bool Covers(const QRegion& region, const QRect& rect) { return (QRegion(rect) - region).isEmpty(); }

QImage Filled(QSize size, Qt::GlobalColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// A sharp tile arriving repaints its own place only, drawn over the
// stretched stand-in, which still shows where no tile has come yet.
TEST(UiPictureShape, ASharpTileRepaintsItsOwnPlaceOverTheStandIn) {
  PaintNotingShape shape;
  shape.resize(400, 300);
  shape.showZoomed({1000, 800}, 1.0);
  shape.setImage(Filled({100, 80}, Qt::red));
  shape.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shape));
  // Waits until one whole paint of the viewport has happened, so the region noted after clearing
  // belongs to the tile alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Covers(shape.painted, shape.viewport()); })) << "the first paint";
  shape.painted = {};
  // The tile's area is in device pixels, so its place in widget coordinates is that size divided
  // by the device pixel ratio. With ratio 2, the 160x120 tile covers 80x60 from the page's top
  // left.
  const qreal ratio = shape.devicePixelRatioF();
  const QRect area(0, 0, 160, 120);  // device pixels of the page
  QImage tile = Filled(area.size(), Qt::green);
  tile.setDevicePixelRatio(ratio);
  shape.addTile({area, 1.0, tile});
  QCoreApplication::processEvents();
  const QRectF place(shape.pageRect().topLeft(), QSizeF(area.size()) / ratio);
  // Only the part inside the viewport can be painted, hence the intersection.
  EXPECT_TRUE(Covers(shape.painted, place.toAlignedRect() & shape.viewport())) << "the tile's place is painted";
  EXPECT_FALSE(Covers(shape.painted, shape.viewport())) << "and not the whole view";
  const QImage shown = shape.grab().toImage();
  // grab gives an image in device pixels, so each logical point is scaled by the ratio before its
  // pixel is read.
  const auto colourAt = [&](QPointF at) { return QColor(shown.pixel((at * ratio).toPoint())).name(); };
  EXPECT_EQ(colourAt(place.center()), QColor(Qt::green).name());
  EXPECT_EQ(colourAt(place.bottomRight() + QPointF(20, 20)), QColor(Qt::red).name());
}

}  // namespace
}  // namespace quillmoor
