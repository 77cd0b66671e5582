// Zoom and pan in the program's main window on the sample atlases: the zoom
// controls, the wheel and drags, page turns, and the tiles a zoomed page is
// drawn in, compared with the engine's own drawing.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/viewer/ShownWindowTest.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"
#include "widgets/viewer/TileGrid.h"
#include "widgets/viewer/ZoomControls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace quillmoor {
namespace {

using test::PdfFixture;
using test::SampleAtlas;

constexpr double kPointsPerInch = 72.0;

class ZoomWindow : public test::ShownWindowTest {
 protected:
  QLineEdit* zoomBox() { return FindElementAs<QLineEdit>(window(), element::kZoomBox); }
  void click(int id) { QTest::mouseClick(FindElementAs<QAbstractButton>(window(), id), Qt::LeftButton); }
  void settle() { ASSERT_TRUE(test::WaitUntilPageSettled(state())); }
  // Sends a purely vertical angle delta with no pixel delta (120 is one notch) straight to the
  // picture. Because sendEvent is synchronous, its effect on zoom and scroll is readable as soon
  // as this returns.
  void wheel(QPointF at, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, picture()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture(), &event);
  }
  // Where a fraction of the page lies in the page area.
  QPointF pointOf(QPointF fraction) {
    // pointOf and fractionAt are inverses over the current page rectangle. (0.5, 0.5) is the page
    // centre, and fractions outside 0 to 1 lie beside the page.
    const QRectF page = picture()->pageRect();
    return {page.x() + fraction.x() * page.width(), page.y() + fraction.y() * page.height()};
  }
  QPointF fractionAt(QPointF at) {
    const QRectF page = picture()->pageRect();
    return {(at.x() - page.x()) / page.width(), (at.y() - page.y()) / page.height()};
  }
  // The visible part of the zoomed page put together from its tiles.
  QImage composedTiles() {
    // Tiles are placed in device pixels, the same space as the visible area, so each tile is
    // shifted by the visible top-left before drawing.
    const QRect visible = picture()->visibleDeviceArea();
    QImage composed(visible.size(), QImage::Format_RGB888);
    composed.fill(Qt::magenta);  // a gap shows
    QPainter painter(&composed);
    for (const UiPictureTile& tile : picture()->tiles()) {
      QImage image = tile.image;
      // Drawing with a ratio of 1 puts the tile's pixels one for one. With the screen's ratio, the
      // tile would be drawn shrunk on a high-DPI display.
      image.setDevicePixelRatio(1.0);
      painter.drawImage(tile.area.topLeft() - visible.topLeft(), image);
    }
    return composed;
  }
};

TEST_F(ZoomWindow, StartsAtFitPageWithTheBoxShowingIt) {
  EXPECT_EQ(view().zoom().mode(), ZoomMode::FitPage);
  EXPECT_FALSE(picture()->isZoomed());
  // At fit page the box shows the factor actually in use, not an empty text.
  EXPECT_EQ(zoomBox()->text(), ZoomState::ZoomText(view().shownZoomFactor()));
}

struct BoxCase {
  const char* name;
  const char* typed;
  double factor;  // 0: refused, the zoom stays
};

class ZoomBoxInWindow : public ZoomWindow, public testing::WithParamInterface<BoxCase> {};

TEST_P(ZoomBoxInWindow, EnterAppliesOrRefuses) {
  view().setZoomFactor(2.0);
  zoomBox()->setFocus();
  // Selecting all makes the typed text replace "200%" rather than append to it.
  zoomBox()->selectAll();
  QTest::keyClicks(zoomBox(), QString::fromUtf8(GetParam().typed));
  QTest::keyClick(zoomBox(), Qt::Key_Return);
  const double expected = GetParam().factor > 0 ? GetParam().factor : 2.0;
  EXPECT_EQ(view().zoom().mode(), ZoomMode::Factor);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), expected);
  EXPECT_EQ(zoomBox()->text(), ZoomState::ZoomText(expected));
  EXPECT_EQ(state().session->currentPage(), 1) << "Enter in the zoom box turns no page";
}

// "5" and "7000" fall outside 10 to 6400 percent, so the zoom stays at 2.0 and the box goes back
// to "200%".
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomBoxInWindow,
    testing::Values(BoxCase{"Percent", "300", 3.0}, BoxCase{"WithSign", "50%", 0.5}, BoxCase{"Lowest", "10", 0.1},
                    BoxCase{"Highest", "6400", 64.0}, BoxCase{"TooSmall", "5", 0}, BoxCase{"TooLarge", "7000", 0},
                    BoxCase{"Words", "big", 0}, BoxCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(ZoomWindow, ButtonsAndKeysStepWithinTheLimits) {
  // From fit page, the first step starts from the fitted factor on screen, not from a stored
  // factor.
  const double fitted = view().shownZoomFactor();
  click(element::kZoomInButton);
  EXPECT_NEAR(view().zoom().factor(), fitted * kZoomStep, 1e-9) << "a step from the fitted size";
  view().setZoomFactor(1.0);
  click(element::kZoomInButton);
  // Since 1.0 steps to 1.25, each step multiplies or divides by 1.25. Two steps out give 1.25 /
  // 1.25 / 1.25 = 0.8, and Ctrl+Plus brings it back to 1.0.
  EXPECT_DOUBLE_EQ(view().zoom().factor(), 1.25);
  click(element::kZoomOutButton);
  click(element::kZoomOutButton);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), 0.8);
  QTest::keyClick(window(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), 1.0);
  QTest::keyClick(window(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), 0.8);
  // 60 × 1.25 = 75 clamps to the top limit, and 0.11 / 1.25 = 0.088, below the lowest accepted
  // 0.1, clamps to the bottom one.
  view().setZoomFactor(60.0);
  click(element::kZoomInButton);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), kMaxZoomFactor);
  view().setZoomFactor(0.11);
  click(element::kZoomOutButton);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), kMinZoomFactor);
  QTest::keyClick(window(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(view().zoom().mode(), ZoomMode::FitPage);
  // Ctrl+0 switches the mode at once, but isZoomed is only read after the page has been redrawn.
  settle();
  EXPECT_FALSE(picture()->isZoomed());
}

// Fit page is the picture it always was; back from a zoom it is again.
TEST_F(ZoomWindow, FitPageIsTheFittedPicture) {
  const QImage fitted = picture()->image();
  view().setZoomFactor(3.0);
  settle();
  click(element::kFitPageButton);
  settle();
  EXPECT_FALSE(picture()->isZoomed());
  // Compared pixel for pixel: the picture after returning from a zoom is identical to the first
  // fitted one.
  EXPECT_EQ(picture()->image(), fitted);
}

TEST_F(ZoomWindow, FitWidthFillsTheWidth) {
  click(element::kFitWidthButton);
  settle();
  ASSERT_TRUE(picture()->isZoomed());
  const QRectF page = picture()->pageRect();
  // Fit width puts the left edge at 0 and the width at the viewport's, within a pixel, and keeps
  // the page's height-to-width ratio within 0.01.
  EXPECT_NEAR(page.left(), 0.0, 1.0);
  EXPECT_NEAR(page.width(), picture()->viewport().width(), 1.0);
  EXPECT_NEAR(page.height() / page.width(),
              state().session->pageSize(1).height() / state().session->pageSize(1).width(), 0.01);
}

class ZoomAboutCursor : public ZoomWindow, public testing::WithParamInterface<QPointF> {};

// Ctrl+wheel keeps the page point under the cursor where it is, in and out:
// the point it was over before the first step, not one crept away from it.
TEST_P(ZoomAboutCursor, KeepsThePointUnderIt) {
  // At 2.0 the page is larger than the view, so the point can be held without running into the
  // page's edge. The cursor is given as a fraction of the viewport.
  view().setZoomFactor(2.0);
  const QPointF at(picture()->viewport().width() * GetParam().x(), picture()->viewport().height() * GetParam().y());
  const QPointF under = fractionAt(at);
  for (int delta : {120, 120, 240, -120}) {
    const double before = view().shownZoomFactor();
    wheel(at, delta, Qt::ControlModifier);
    // A delta of 240 is two notches and -120 one notch out. From 2.0 with a step of 1.25 the
    // factors go 2.5, 3.125, 4.8828125, then 3.90625.
    EXPECT_NEAR(view().shownZoomFactor(), before * std::pow(kZoomStep, delta / 120.0), 1e-9);
    const QPointF now = pointOf(under);
    EXPECT_NEAR(now.x(), at.x(), 1.0) << delta;
    EXPECT_NEAR(now.y(), at.y(), 1.0) << delta;
  }
}

INSTANTIATE_TEST_SUITE_P(Points, ZoomAboutCursor,
                         testing::Values(QPointF(0.5, 0.5), QPointF(0.3, 0.6), QPointF(0.7, 0.25)));

class ZoomFromFitPage : public ZoomWindow, public testing::WithParamInterface<QPointF> {};

// From fit page, where the page is smaller than the view one way, the page
// point under the cursor stays under it step after step, in and out again.
TEST_P(ZoomFromFitPage, KeepsThePointUnderTheCursor) {
  ASSERT_EQ(view().zoom().mode(), ZoomMode::FitPage);
  const QRectF fitted = picture()->pageRect();
  const QRect area = picture()->viewport();
  // At least 40 pixels of blank on one side, so the first steps start with the page smaller than
  // the view in that direction.
  ASSERT_TRUE(fitted.width() < area.width() - 40 || fitted.height() < area.height() - 40)
      << "the fitted page leaves room beside it";
  const QPointF at = pointOf(GetParam());
  ASSERT_TRUE(QRectF(area).contains(at));
  // Beside the page, the nearest point of its edge is held.
  const QPointF held(std::clamp(GetParam().x(), 0.0, 1.0), std::clamp(GetParam().y(), 0.0, 1.0));
  for (int delta : {120, 120, 120, 240, 120, -120, -240, 120}) {
    wheel(at, delta, Qt::ControlModifier);
    const QPointF now = pointOf(held);
    EXPECT_NEAR(now.x(), at.x(), 2.0) << "after " << delta << " at " << view().shownZoomFactor();
    EXPECT_NEAR(now.y(), at.y(), 2.0) << "after " << delta << " at " << view().shownZoomFactor();
  }
  // Painting after the last step runs the drawing at the final position; nothing is asserted on
  // the result.
  settle();
  picture()->grab();
}

INSTANTIATE_TEST_SUITE_P(Points, ZoomFromFitPage,
                         testing::Values(QPointF(0.2, 0.7), QPointF(0.85, 0.15), QPointF(0.03, 0.97),
                                         QPointF(0.6, -0.05)));

// The blank a held point left beside the page goes with the next zoom that
// does not hold a point: the page fills the view again as far as it can.
TEST_F(ZoomWindow, AButtonZoomDropsTheBlankBesideThePage) {
  // A point near the bottom-left corner; four notches in leave the page offset so that blank shows
  // beside it.
  const QPointF at = pointOf(QPointF(0.03, 0.97));
  for (int step = 0; step < 4; ++step) wheel(at, 120, Qt::ControlModifier);
  const QRectF area(picture()->viewport());
  const QRectF held = picture()->pageRect();
  ASSERT_TRUE(held.left() > area.left() || held.bottom() < area.bottom() - 1 || held.top() > area.top() ||
              held.right() < area.right() - 1)
      << "the held corner leaves blank beside the page";
  // A button zoom holds no point. Afterwards each direction either spans the viewport edge to
  // edge, or is centred in it when the page is narrower or shorter.
  click(element::kZoomInButton);
  const QRectF page = picture()->pageRect();
  if (page.width() >= area.width()) {
    EXPECT_LE(page.left(), area.left());
    EXPECT_GE(page.right(), area.right() - 1);
  } else {
    EXPECT_NEAR(page.center().x(), area.center().x(), 1.0);
  }
  if (page.height() >= area.height()) {
    EXPECT_LE(page.top(), area.top());
    EXPECT_GE(page.bottom(), area.bottom() - 1);
  } else {
    EXPECT_NEAR(page.center().y(), area.center().y(), 1.0);
  }
}

TEST_F(ZoomWindow, CtrlWheelFromFitPageZoomsIn) {
  const double fitted = view().shownZoomFactor();
  // A single notch at the viewport centre leaves fit page for Factor mode, one step above the
  // fitted factor.
  wheel(QRectF(picture()->viewport()).center(), 120, Qt::ControlModifier);
  EXPECT_EQ(view().zoom().mode(), ZoomMode::Factor);
  EXPECT_NEAR(view().zoom().factor(), fitted * kZoomStep, 1e-9);
}

TEST_F(ZoomWindow, WheelAndDragPan) {
  // At 4.0 with an offset of (500, 500) there is room to scroll in every direction, so each check
  // below can see movement.
  view().setZoomFactor(4.0);
  picture()->setScrollOffset({500, 500});
  const QPoint start = picture()->scrollOffset();
  // A negative delta with no modifier scrolls down only; with Shift the same delta scrolls
  // sideways only.
  wheel(QPointF(100, 100), -120, Qt::NoModifier);
  EXPECT_EQ(picture()->scrollOffset().x(), start.x());
  EXPECT_GT(picture()->scrollOffset().y(), start.y()) << "the wheel scrolls down";
  const QPoint afterWheel = picture()->scrollOffset();
  wheel(QPointF(100, 100), -120, Qt::ShiftModifier);
  EXPECT_GT(picture()->scrollOffset().x(), afterWheel.x()) << "Shift+wheel scrolls sideways";
  EXPECT_EQ(picture()->scrollOffset().y(), afterWheel.y());

  const QPoint beforeDrag = picture()->scrollOffset();
  EXPECT_EQ(picture()->cursor().shape(), Qt::OpenHandCursor);
  // The mouse moves by (-50, -80), so the scroll offset grows by (50, 80): the page moves with the
  // hand.
  QTest::mousePress(picture(), Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_EQ(picture()->cursor().shape(), Qt::ClosedHandCursor);
  QTest::mouseMove(picture(), QPoint(250, 220));
  QTest::mouseRelease(picture(), Qt::LeftButton, {}, QPoint(250, 220));
  EXPECT_EQ(picture()->scrollOffset(), beforeDrag + QPoint(50, 80)) << "the page follows the hand";
  EXPECT_EQ(picture()->cursor().shape(), Qt::OpenHandCursor);
  EXPECT_EQ(QApplication::focusWidget(), picture()) << "a click gives the page area the focus";
}

TEST_F(ZoomWindow, APageTurnKeepsTheZoomAndTheLeftEdge) {
  view().setZoomFactor(3.0);
  picture()->setScrollOffset({240, 600});
  click(element::kNextPageButton);
  EXPECT_EQ(view().shownPage(), 2);
  EXPECT_DOUBLE_EQ(view().zoom().factor(), 3.0);
  // The horizontal offset is kept, while the vertical one goes back to 0 so the new page starts at
  // its top.
  EXPECT_EQ(picture()->scrollOffset(), QPoint(240, 0));
  settle();
  // Fit width is a mode rather than a factor, so it survives the turn and fills the width on the
  // next page too.
  click(element::kFitWidthButton);
  click(element::kNextPageButton);
  EXPECT_EQ(view().zoom().mode(), ZoomMode::FitWidth);
  EXPECT_NEAR(picture()->pageRect().width(), picture()->viewport().width(), 1.0);
}

TEST_F(ZoomWindow, AnotherAtlasOpensAtFitPage) {
  view().setZoomFactor(3.0);
  // Opening another atlas drops the 3.0 zoom and shows the fitted factor in the box again.
  openAtlas(SampleAtlas("atlases/16G101-2.pdf"));
  EXPECT_EQ(view().zoom().mode(), ZoomMode::FitPage);
  EXPECT_FALSE(picture()->isZoomed());
  EXPECT_EQ(zoomBox()->text(), ZoomState::ZoomText(view().shownZoomFactor()));
}

// How far apart two pictures of the same size are.
struct Difference {
  // Largest difference of any single colour channel, from 0 to 255.
  int worst = 0;
  long long pixelsOff = 0;  // channel values more than a smoothing step apart
};

// Both images go to RGB888, so a row is read as width × 3 channel bytes and any row padding is
// skipped. The sizes must already match, which callers assert before calling.
Difference DifferenceOf(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
  Difference d;
  for (int row = 0; row < x.height(); ++row) {
    const uchar* p = x.constScanLine(row);
    const uchar* q = y.constScanLine(row);
    for (int i = 0; i < x.width() * 3; ++i) {
      const int off = std::abs(p[i] - q[i]);
      d.worst = std::max(d.worst, off);
      // Counts channel values, not pixels: a pixel off in all three channels adds 3.
      d.pixelsOff += off > 8;
    }
  }
  return d;
}

// The tiles of a zoomed view, put together, are the engine's drawing of the
// same rectangle at the same scale; and so is what the screen shows once the
// tiles are painted over the stretched stand-in.
TEST_F(ZoomWindow, TilesPutTogetherAreTheEnginesDrawing) {
  view().setZoomFactor(2.5);
  picture()->setScrollOffset({700, 400});
  settle();
  // The scale of page 1 at the current zoom, so the engine draws the whole page at the size the
  // tiles were drawn.
  const double scale = view().scaleFor(1);
  const QRect visible = picture()->visibleDeviceArea();
  ASSERT_GT(picture()->tiles().size(), 1u) << "drawn in tiles";
  const QImage whole = state().session->renderPage(1, scale * kPointsPerInch, view().look());
  ASSERT_FALSE(whole.isNull());
  // Cropping the full drawing to the visible device area gives the reference both images are
  // compared with.
  const QImage expected = whole.copy(visible);
  const QImage screen = picture()->grab(picture()->viewport()).toImage();
  for (const auto& [what, shown] : {std::pair("tiles", composedTiles()), std::pair("screen", screen)}) {
    ASSERT_EQ(shown.size(), expected.size()) << what;
    const Difference d = DifferenceOf(shown, expected);
    EXPECT_LE(d.worst, 64) << what << ": no gap, no misplaced tile, no stand-in left";
    // Allows one channel value in 200 pixels to differ by more than 8. For an 800 by 600 viewport
    // that is 2400.
    EXPECT_LE(d.pixelsOff, shown.width() * shown.height() / 200) << what << ": edges differ by smoothing only";
  }
}

TEST_F(ZoomWindow, NoImageAboveTheTileLimitAtTheHighestZoom) {
  // At the top zoom the page is far larger than any tile. Each tile stays within kTileSide squared
  // pixels, the whole-page image within kWholePagePixelLimit, and the cache within its budget.
  view().setZoomFactor(kMaxZoomFactor);
  settle();
  ASSERT_FALSE(picture()->tiles().empty());
  for (const UiPictureTile& tile : picture()->tiles())
    EXPECT_LE(static_cast<long long>(tile.image.width()) * tile.image.height(),
              static_cast<long long>(kTileSide) * kTileSide);
  EXPECT_LE(static_cast<long long>(picture()->image().width()) * picture()->image().height(), kWholePagePixelLimit);
  EXPECT_LE(view().cache().bytes(), view().cache().budget());
  picture()->grab();
}

TEST_F(ZoomWindow, PanningShowsKeptTilesAtOnce) {
  view().setZoomFactor(8.0);
  settle();
  const QPoint home = picture()->scrollOffset();
  // Panning 2000 pixels right brings in other tiles, and returning brings back the ones drawn
  // first.
  picture()->setScrollOffset(home + QPoint(2000, 0));
  settle();
  picture()->setScrollOffset(home);
  // No settle is awaited here: the earlier tiles are still cached, so the view is settled at once.
  EXPECT_TRUE(view().isSettled()) << "the tiles seen before are kept";
}

TEST_F(ZoomWindow, DamagedPageAtEightHundredPercentGivesAnEmptyArea) {
  // Page 2 of this file cannot be drawn. The test expects an empty area with no image and no
  // tiles, and page 3 to draw normally.
  openAtlas(PdfFixture("damaged-page.pdf"));
  settle();
  view().setZoomFactor(8.0);
  settle();
  EXPECT_FALSE(picture()->tiles().empty());
  click(element::kNextPageButton);
  settle();
  EXPECT_EQ(view().shownPage(), 2);
  EXPECT_FALSE(picture()->hasImage());
  EXPECT_TRUE(picture()->tiles().empty());
  picture()->grab();
  click(element::kNextPageButton);
  settle();
  EXPECT_FALSE(picture()->tiles().empty()) << "the next page draws";
}

TEST_F(ZoomWindow, RevealAreaScrollsOnlyWhenNeeded) {
  // At fit page the whole page is visible, so revealing an area changes nothing.
  view().revealArea(QRectF(0.9, 0.9, 0.05, 0.05));
  EXPECT_FALSE(picture()->isZoomed()) << "nothing moves at fit page";
  view().setZoomFactor(4.0);
  picture()->setScrollOffset({0, 0});
  const QRectF corner(0.9, 0.9, 0.02, 0.02);
  // From offset (0, 0) at 4.0 the corner area is off screen, so it is scrolled until its centre
  // reaches the viewport's centre.
  view().revealArea(corner);
  const QPointF centre = pointOf(corner.center());
  EXPECT_NEAR(centre.x(), QRectF(picture()->viewport()).center().x(), 1.0);
  EXPECT_NEAR(centre.y(), QRectF(picture()->viewport()).center().y(), 1.0);
  const QPoint shown = picture()->scrollOffset();
  // A tiny area inside the part already shown does not move the view.
  view().revealArea(QRectF(corner.x() + 0.001, corner.y(), 0.001, 0.001));
  EXPECT_EQ(picture()->scrollOffset(), shown) << "already visible";
}

TEST_F(ZoomWindow, HighlightsFollowThePage) {
  picture()->setHighlights({QRectF(0.25, 0.25, 0.5, 0.5)});
  const QRectF fitted = picture()->pageRect();
  const QImage atFit = picture()->grab().toImage();
  // The grab is in device pixels, so the logical centre is scaled by the device pixel ratio before
  // the pixel is read.
  const QPoint middle = fitted.center().toPoint() * picture()->devicePixelRatioF();
  EXPECT_NE(atFit.pixelColor(middle), QColor(Qt::white));
  view().setZoomFactor(4.0);
  // The highlight list survives a zoom change, and an empty list clears it.
  EXPECT_EQ(picture()->highlights().size(), 1);
  picture()->setHighlights({});
  EXPECT_TRUE(picture()->highlights().isEmpty());
}

}  // namespace
}  // namespace quillmoor
