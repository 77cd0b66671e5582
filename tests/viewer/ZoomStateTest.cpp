// The zoom's limits and the zoom box's reading, without a window.

#include "widgets/viewer/TileGrid.h"
#include "widgets/viewer/ZoomState.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <optional>
#include <string>

namespace quillmoor {
namespace {

// One row of the zoom-box table: `name` becomes the test's suffix through the name lambda below,
// `text` is what is typed, and an empty `factor` means ParseZoomText must refuse it.
struct ZoomEntry {
  const char* name;
  const char* text;
  std::optional<double> factor;  // nothing: refused
};

class ZoomBoxEntries : public testing::TestWithParam<ZoomEntry> {};

TEST_P(ZoomBoxEntries, AcceptNumbersOfPercentWithinTheLimits) {
  const std::optional<double> read = ZoomState::ParseZoomText(QString::fromUtf8(GetParam().text));
  // Asserting first stops the test on a mismatch, so the dereference of `factor` below never meets
  // an empty optional.
  ASSERT_EQ(read.has_value(), GetParam().factor.has_value()) << GetParam().text;
  if (read) {
    EXPECT_DOUBLE_EQ(*read, *GetParam().factor);
  }
}

// Percent becomes a factor by dividing by 100: "12.5" gives 0.125. The ends are inclusive ("10"
// gives 0.1, "6400%" gives 64.0) while "9.9" and "6401" are refused. Each name must be unique and
// usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomBoxEntries,
    testing::Values(ZoomEntry{"Plain", "150", 1.5}, ZoomEntry{"WithPercent", "150%", 1.5},
                    ZoomEntry{"Spaces", "  250 % ", 2.5}, ZoomEntry{"Fraction", "12.5", 0.125},
                    ZoomEntry{"Lowest", "10", 0.1}, ZoomEntry{"Highest", "6400%", 64.0},
                    ZoomEntry{"BelowLowest", "9.9", std::nullopt}, ZoomEntry{"AboveHighest", "6401", std::nullopt},
                    ZoomEntry{"Zero", "0", std::nullopt}, ZoomEntry{"Negative", "-100", std::nullopt},
                    ZoomEntry{"Empty", "", std::nullopt}, ZoomEntry{"PercentOnly", "%", std::nullopt},
                    ZoomEntry{"Words", "abc", std::nullopt}, ZoomEntry{"TrailingText", "100x", std::nullopt},
                    ZoomEntry{"NotANumber", "nan", std::nullopt}, ZoomEntry{"Infinite", "inf", std::nullopt},
                    ZoomEntry{"Huge", "1e300", std::nullopt}, ZoomEntry{"TwoPercents", "100%%", std::nullopt}),
    [](const testing::TestParamInfo<ZoomEntry>& info) { return std::string(info.param.name); });

// Unlike the zoom box, setFactor clamps out-of-range values instead of refusing them: 1000 becomes
// kMaxZoomFactor and 0 becomes kMinZoomFactor. Either call switches the mode from the initial fit
// page to Factor.
TEST(ZoomState, FactorsStopAtTheLimits) {
  ZoomState zoom;
  EXPECT_EQ(zoom.mode(), ZoomMode::FitPage);
  zoom.setFactor(1000.0);
  EXPECT_EQ(zoom.mode(), ZoomMode::Factor);
  EXPECT_DOUBLE_EQ(zoom.factor(), kMaxZoomFactor);
  zoom.setFactor(0.0);
  EXPECT_DOUBLE_EQ(zoom.factor(), kMinZoomFactor);
  EXPECT_EQ(ZoomState::ZoomText(1.25), QStringLiteral("125%"));
}

// The tiles over a visible rectangle cover it, lie on the page, and none is
// larger than a tile's side.
TEST(TileGrid, TilesCoverTheVisiblePartAndStayOnThePage) {
  // 10000 by 7000 is large enough to need tiles; 1600 by 1200 is not.
  const QSize page(10'000, 7'000);
  const TileGrid grid(page);
  ASSERT_TRUE(grid.needsTiles());
  EXPECT_FALSE(TileGrid(QSize(1600, 1200)).needsTiles());
  // The top-left corner, a middle area, and one at (9000, 6500) that runs 600 past the right edge
  // and 500 past the bottom, so tiles must be cut off at the page.
  for (const QRect& visible : {QRect(0, 0, 1600, 1000), QRect(4000, 3000, 1600, 1000), QRect(9000, 6500, 1600, 1000)}) {
    const std::vector<QRect> tiles = grid.tilesOver(visible);
    QRegion covered;
    for (const QRect& tile : tiles) {
      EXPECT_TRUE(QRect(QPoint(0, 0), page).contains(tile));
      EXPECT_LE(tile.width(), kTileSide);
      EXPECT_LE(tile.height(), kTileSide);
      // Tiles line up on a grid of kTileSide horizontally, even where the visible rectangle starts
      // between grid lines.
      EXPECT_EQ(tile.x() % kTileSide, 0);
      covered += tile;
    }
    // Only the part on the page must be covered, so for the third rectangle the 600 by 500
    // overhang needs no tiles.
    const QRect onPage = visible & QRect(QPoint(0, 0), page);
    EXPECT_TRUE((QRegion(onPage) - covered).isEmpty()) << visible.x();
    EXPECT_TRUE(tiles.front().intersects(visible)) << "the middle first";
  }
}

}  // namespace
}  // namespace quillmoor
