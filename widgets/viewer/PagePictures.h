#pragma once
// The page view's pictures and what it asks the renderer for: whole pages
// and tiles kept within one byte budget, the pages that gave no picture,
// and the pictures wanted next. The shown page comes first until it is
// sharp; then its neighbours at their own scale, each asked for once while
// the page stays shown, kept by the cache or not (larger than its budget,
// or pushed out by the other neighbour); a tiled page wants the tiles over
// its visible part that are not kept yet.

#include "document/render/PdfRenderRequest.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/viewer/PageImageCache.h"

#include <QRect>
#include <QSizeF>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace quillmoor {

// A page of the shown document at the scale it is drawn at.
struct PageAtScale {
  int page = 0;
  double scale = 0.0;
  QSizeF points;
};

class PagePictures {
 public:
  explicit PagePictures(qint64 cacheBytes) : cache_(cacheBytes) {}
  explicit PagePictures(std::shared_ptr<SharedPictureStore> store) : cache_(std::move(store)) {}

  PageImageCache& cache() { return cache_; }
  const PageImageCache& cache() const { return cache_; }

  // Another document is shown: nothing of the last one may show again.
  void forgetDocument();
  // A page is shown (again): its neighbours may be asked for once more.
  void notePageShown() { prefetched_.clear(); }
  bool gaveNoPicture(int page) const { return unrenderable_.contains(page); }
  void noteNoPicture(int page) { unrenderable_.insert(page); }
  // A neighbour's picture arrived, kept by the cache or not.
  void notePrefetched(int page, double scale) { prefetched_.insert({page, scale}); }

  // Whether `page` is worth asking for as a whole picture at `scale`: not
  // kept at that scale, not failed, not drawn in tiles, and, for a
  // neighbour, not asked for already while this page is shown.
  bool wantsWhole(const PageAtScale& page, bool neighbour);

  // The kept tiles over `visible` (device pixels of the page).
  std::vector<UiPictureTile> keptTiles(const PageAtScale& page, const QRect& visible);
  bool visibleTilesKept(const PageAtScale& page, const QRect& visible);
  // The tiles over `visible` and its margin not kept yet, nearest the middle
  // of the view first.
  std::vector<PdfRenderRequest> wantedTiles(std::uint64_t generation, const PageLook& look, const PageAtScale& page,
                                            const QRect& visible);

 private:
  PageImageCache cache_;
  std::set<int> unrenderable_;  // pages of the shown document that gave no picture
  std::set<std::pair<int, double>> prefetched_;
};

}  // namespace quillmoor
