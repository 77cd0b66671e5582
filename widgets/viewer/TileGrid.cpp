/*
 * Lays a fixed grid of kTileSide squares over a page's device pixels and lists, in fetch order,
 * the cells that cover a visible rectangle plus its margin.
 */
#include "widgets/viewer/TileGrid.h"

#include <algorithm>

namespace quillmoor {

bool TileGrid::needsTiles() const {
  // The product is taken in long long so that a large zoomed page cannot overflow int; e.g. 2000
  // by 2500 pixels is 5,000,000, above the limit, so that page is tiled.
  return static_cast<long long>(page_.width()) * page_.height() > kWholePagePixelLimit;
}

QRect TileGrid::tile(int column, int row) const {
  return QRect(column * kTileSide, row * kTileSide, kTileSide, kTileSide) & QRect(QPoint(0, 0), page_);
}

std::vector<QRect> TileGrid::tilesOver(const QRect& visible) const {
  const QRect wanted =
      visible.adjusted(-kTileMargin, -kTileMargin, kTileMargin, kTileMargin) & QRect(QPoint(0, 0), page_);
  std::vector<QRect> tiles;
  if (wanted.isEmpty()) return tiles;
  for (int row = wanted.top() / kTileSide; row <= wanted.bottom() / kTileSide; ++row)
    for (int column = wanted.left() / kTileSide; column <= wanted.right() / kTileSide; ++column)
      tiles.push_back(tile(column, row));
  const QPoint centre = visible.center();
  const auto rank = [&](const QRect& r) {
    // false sorts before true, so tiles that touch the view come first; stable_sort keeps row
    // order among ties.
    return std::pair(!r.intersects(visible), (r.center() - centre).manhattanLength());
  };
  std::stable_sort(tiles.begin(), tiles.end(), [&](const QRect& a, const QRect& b) { return rank(a) < rank(b); });
  return tiles;
}

}  // namespace quillmoor
