/*
 * Works out which page pictures are still needed, from the cache and two sets: pictures that
 * failed and neighbours already asked for. A whole page is wanted unless it is unscaled, failed,
 * big enough to tile, already asked for as a neighbour at that scale, or cached at that scale. The
 * tile methods all walk the same TileGrid areas, so kept, checked and requested tiles line up.
 */
#include "widgets/viewer/PagePictures.h"

#include "widgets/viewer/PageGeometry.h"
#include "widgets/viewer/TileGrid.h"

namespace quillmoor {

// All three sets are keyed by page number, so entries from the last document would otherwise match
// pages of the new one.
void PagePictures::forgetDocument() {
  cache_.clear();
  unrenderable_.clear();
  prefetched_.clear();
}

bool PagePictures::wantsWhole(const PageAtScale& page, bool neighbour) {
  if (page.scale <= 0.0 || unrenderable_.contains(page.page)) return false;
  if (TileGrid(PagePixels(page.points, page.scale)).needsTiles()) return false;
  if (neighbour && prefetched_.contains({page.page, page.scale})) return false;
  const PageImageCache::Entry* kept = cache_.find(page.page);
  // A kept picture at another scale, say 1.5 when 2.0 is drawn, still leaves the page wanted.
  return !kept || kept->scale != page.scale;
}

std::vector<UiPictureTile> PagePictures::keptTiles(const PageAtScale& page, const QRect& visible) {
  std::vector<UiPictureTile> tiles;
  for (const QRect& area : TileGrid(PagePixels(page.points, page.scale)).tilesOver(visible))
    if (const PageImageCache::Entry* kept = cache_.findTile(page.page, page.scale, area))
      tiles.push_back({area, page.scale, kept->image});
  return tiles;
}

bool PagePictures::visibleTilesKept(const PageAtScale& page, const QRect& visible) {
  for (const QRect& area : TileGrid(PagePixels(page.points, page.scale)).tilesOver(visible))
    if (area.intersects(visible) && !cache_.findTile(page.page, page.scale, area)) return false;
  return true;
}

std::vector<PdfRenderRequest> PagePictures::wantedTiles(std::uint64_t generation, const PageLook& look,
                                                        const PageAtScale& page, const QRect& visible) {
  std::vector<PdfRenderRequest> wanted;
  if (unrenderable_.contains(page.page)) return wanted;
  for (const QRect& area : TileGrid(PagePixels(page.points, page.scale)).tilesOver(visible))
    if (!cache_.findTile(page.page, page.scale, area))
      wanted.push_back({generation, page.page, page.scale, area, RenderPriority::InSight, look});
  return wanted;
}

}  // namespace quillmoor
