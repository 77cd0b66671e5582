// Two pages drawn as one: a page over itself holds no colour, a rectangle
// only one edition draws comes out red (older) or blue (newer) where it lies,
// pages of different heights are aligned at their top edge, and files or
// pages that cannot be drawn come back as failures.

#include "document/EditionOverlay.h"
#include "tests/compare/ComparePdfs.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

namespace quillmoor {
namespace {

using test::ComparePage;

// A pixel is neither red nor blue when its three channels agree: black,
// white or the grey of an edge both pages draw alike.
long long ColouredPixels(const QImage& picture) {
  // Counts pixels whose red, green and blue values differ, that is, ink that only one edition
  // drew.
  long long coloured = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) ++coloured;
    }
  return coloured;
}

// Any pixel that is not pure white counts, so black ink and grey edges are both included.
long long InkedPixels(const QImage& picture) {
  long long inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  return inked;
}

// A sample atlas ("16G101-1.pdf", "atlases/22G101-1.pdf") or a fixture the
// build writes ("hairlines.pdf").
std::string Path(const char* name) {
  // The sample atlas beside the program is tried first; the built fixture is used only when no
  // file exists there.
  const std::string atlas = test::SampleAtlasPath(name);
  return QFileInfo::exists(QString::fromStdString(atlas)) ? atlas : test::PdfFixturePath(name);
}

struct SamePage {
  const char* atlas;
  int page;
};

class OverlayOfAPageWithItself : public ::testing::TestWithParam<SamePage> {};

// A page laid over itself must come out at exactly the requested 800 px width, with some ink and
// no coloured pixel.
TEST_P(OverlayOfAPageWithItself, IsBlackAndWhiteOnly) {
  const OverlayPage page{Path(GetParam().atlas), GetParam().page};
  const EditionOverlay overlay = DrawEditionOverlay(page, page, 800);
  ASSERT_EQ(overlay.failure, OverlayFailure::None);
  ASSERT_EQ(overlay.picture.width(), 800);
  EXPECT_GT(InkedPixels(overlay.picture), 0);
  EXPECT_EQ(ColouredPixels(overlay.picture), 0);
}

INSTANTIATE_TEST_SUITE_P(SampleAtlases, OverlayOfAPageWithItself,
                         ::testing::Values(SamePage{"16G101-1.pdf", 1}, SamePage{"16G101-1.pdf", 12},
                                           SamePage{"atlases/22G101-1.pdf", 3}, SamePage{"hairlines.pdf", 1}));

// Each test writes its PDFs into a temporary directory of its own, which is removed when the
// fixture ends.
class OverlayFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  OverlayPage Write(const char* name, const ComparePage& page) {
    const std::string path = dir_.filePath(QString::fromUtf8(name)).toStdString();
    EXPECT_TRUE(test::WriteComparePdf(path, page));
    // Page numbers start at 1, as the OlderPageZero case below shows.
    return {path, 1};
  }

  QTemporaryDir dir_;
};

// A 200 x 100 pt page drawn 400 px wide: two pixels per point.
constexpr int kWidth = 400;
// Both editions draw kShared. The older edition alone draws the left square and the newer edition
// alone the right one, at the same height.
const QRectF kShared(20, 70, 160, 20);
const QRectF kOnlyOlder(20, 20, 40, 40);
const QRectF kOnlyNewer(120, 20, 40, 40);

// This converts points to pixels at 2 px per point. For example, kOnlyOlder's centre (40, 40) pt
// becomes pixel (80, 80).
QPoint PixelAtCentre(const QRectF& points) {
  const QPointF centre = points.center() * 2;
  return centre.toPoint();
}

TEST_F(OverlayFixture, WhatOnlyOneEditionDrawsIsRedForTheOlderAndBlueForTheNewer) {
  const OverlayPage older = Write("older.pdf", {QSizeF(200, 100), {kShared, kOnlyOlder}, {}});
  const OverlayPage newer = Write("newer.pdf", {QSizeF(200, 100), {kShared, kOnlyNewer}, {}});
  const EditionOverlay overlay = DrawEditionOverlay(older, newer, kWidth);
  ASSERT_EQ(overlay.failure, OverlayFailure::None);
  // A 200 x 100 pt page at 2 px per point gives a picture of 400 x 200 px.
  ASSERT_EQ(overlay.picture.size(), QSize(kWidth, 200));
  EXPECT_EQ(overlay.picture.pixel(PixelAtCentre(kOnlyOlder)), qRgb(255, 0, 0));
  EXPECT_EQ(overlay.picture.pixel(PixelAtCentre(kOnlyNewer)), qRgb(0, 0, 255));
  EXPECT_EQ(overlay.picture.pixel(PixelAtCentre(kShared)), qRgb(0, 0, 0));
  // Pixel (200, 20) is point (100, 10), which lies outside every box, so it stays white.
  EXPECT_EQ(overlay.picture.pixel(200, 20), qRgb(255, 255, 255));
}

TEST_F(OverlayFixture, PagesOfDifferentHeightsMeetAtTheirTopAndThePictureIsAsTallAsTheTaller) {
  // The box spans 110 to 140 pt, below the 100 pt short page, so only the newer edition has ink
  // there. The 150 pt page makes the picture 300 px tall.
  const QRectF lowOnTheTallPage(20, 110, 40, 30);
  const OverlayPage older = Write("short.pdf", {QSizeF(200, 100), {kShared}, {}});
  const OverlayPage newer = Write("tall.pdf", {QSizeF(200, 150), {kShared, lowOnTheTallPage}, {}});
  const EditionOverlay overlay = DrawEditionOverlay(older, newer, kWidth);
  ASSERT_EQ(overlay.failure, OverlayFailure::None);
  ASSERT_EQ(overlay.picture.size(), QSize(kWidth, 300));
  EXPECT_EQ(overlay.picture.pixel(PixelAtCentre(kShared)), qRgb(0, 0, 0));
  EXPECT_EQ(overlay.picture.pixel(PixelAtCentre(lowOnTheTallPage)), qRgb(0, 0, 255));
}

TEST_F(OverlayFixture, PagesOfDifferentSizesAreScaledByTheirPageBoxes) {
  // The same drawing on a page twice as large: both fill the picture's width.
  const OverlayPage older = Write("small.pdf", {QSizeF(200, 100), {kOnlyOlder}, {}});
  // At 400 px wide the large page is drawn at 1 px per point, so the doubled box at (40, 40) size
  // 80 lands on the same pixels as the small page's box at 2 px per point. Both editions agree, so
  // the result is black.
  const OverlayPage newer =
      Write("large.pdf", {QSizeF(400, 200), {QRectF(kOnlyOlder.topLeft() * 2, kOnlyOlder.size() * 2)}, {}});
  const EditionOverlay overlay = DrawEditionOverlay(older, newer, kWidth);
  ASSERT_EQ(overlay.failure, OverlayFailure::None);
  EXPECT_EQ(overlay.picture.size(), QSize(kWidth, 200));
  EXPECT_EQ(overlay.picture.pixel(PixelAtCentre(kOnlyOlder)), qRgb(0, 0, 0));
  EXPECT_EQ(ColouredPixels(overlay.picture), 0);
}

TEST_F(OverlayFixture, AWidthTooLargeIsDrawnWithinThePixelLimit) {
  const OverlayPage page = Write("page.pdf", {QSizeF(200, 100), {kShared}, {}});
  // The requested width of a million pixels is shrunk to fit kMaxOverlayPixels rather than
  // refused. It stays wider than 400 px.
  const EditionOverlay overlay = DrawEditionOverlay(page, page, 1'000'000);
  ASSERT_EQ(overlay.failure, OverlayFailure::None);
  EXPECT_LE(static_cast<long long>(overlay.picture.width()) * overlay.picture.height(), kMaxOverlayPixels);
  EXPECT_GT(overlay.picture.width(), kWidth);
}

struct FailureCase {
  const char* name;
  const char* olderAtlas;
  int olderPage;
  const char* newerAtlas;
  int newerPage;
  OverlayFailure failure;
};

class OverlayFailures : public ::testing::TestWithParam<FailureCase> {};

// Every failure also comes back with a null picture, never a partial one.
TEST_P(OverlayFailures, ComeBackAsResults) {
  const FailureCase& c = GetParam();
  const OverlayPage older{Path(c.olderAtlas), c.olderPage};
  const OverlayPage newer{Path(c.newerAtlas), c.newerPage};
  const EditionOverlay overlay = DrawEditionOverlay(older, newer, 300);
  EXPECT_EQ(overlay.failure, c.failure);
  EXPECT_TRUE(overlay.picture.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayFailures,
    ::testing::Values(
        FailureCase{"OlderMissing", "atlases/no-such.pdf", 1, "16G101-1.pdf", 1, OverlayFailure::OlderNotOpened},
        FailureCase{"NewerMissing", "16G101-1.pdf", 1, "atlases/no-such.pdf", 1, OverlayFailure::NewerNotOpened},
        FailureCase{"NewerNotAPdf", "16G101-1.pdf", 1, "atlases", 1, OverlayFailure::NewerNotOpened},
        FailureCase{"NewerEncrypted", "16G101-1.pdf", 1, "encrypted.pdf", 1, OverlayFailure::NewerNotOpened},
        FailureCase{"OlderPageZero", "16G101-1.pdf", 0, "16G101-1.pdf", 1, OverlayFailure::OlderPageNotDrawn},
        FailureCase{"NewerPagePastTheEnd", "16G101-1.pdf", 1, "16G101-1.pdf", 100000,
                    OverlayFailure::NewerPageNotDrawn},
        FailureCase{"OlderPageHollow", "damaged-page.pdf", 2, "16G101-1.pdf", 1,
                    OverlayFailure::OlderPageNotDrawn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditionOverlay, ACancelledOverlayDrawsNothing) {
  const OverlayPage page{test::SampleAtlasPath("16G101-1.pdf"), 1};
  // The flag is already set before the call, so the result is Cancelled with no picture drawn.
  const std::atomic<bool> cancelled{true};
  const EditionOverlay overlay = DrawEditionOverlay(page, page, 300, &cancelled);
  EXPECT_EQ(overlay.failure, OverlayFailure::Cancelled);
  EXPECT_TRUE(overlay.picture.isNull());
}

}  // namespace
}  // namespace quillmoor
