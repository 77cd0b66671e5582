#pragma once
// Which pictures make up a page at a scale: the whole page in one picture
// while it is small, otherwise square tiles on a fixed grid of the page's
// device pixels, of which only those over the visible part (and a margin
// around it) are wanted. A tile is named by its page, scale and area, the
// key under which the page cache keeps it.

#include <QRect>
#include <QSize>

#include <vector>

namespace quillmoor {

// The side of a tile, in device pixels.
inline constexpr int kTileSide = 512;
// Above this many device pixels a page is drawn in tiles, so that no single
// picture is larger at any zoom.
inline constexpr long long kWholePagePixelLimit = 4'000'000;
// Tiles just outside the visible part are fetched as well, so that a short
// scroll finds them ready.
inline constexpr int kTileMargin = kTileSide / 2;

class TileGrid {
 public:
  // A page of `pagePixels` device pixels.
  explicit TileGrid(QSize pagePixels) : page_(pagePixels) {}

  bool needsTiles() const;
  // The tiles over `visible` (device pixels of the page) grown by the margin,
  // each clipped to the page: those over the visible part first, then the
  // margin's, each group nearest to the visible part's centre first.
  std::vector<QRect> tilesOver(const QRect& visible) const;
  // The tile at grid cell (column, row), clipped to the page.
  QRect tile(int column, int row) const;

 private:
  QSize page_;
};

}  // namespace quillmoor
