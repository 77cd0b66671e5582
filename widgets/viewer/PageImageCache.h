#pragma once
// The page view's rendered pictures within one budget of bytes, the least
// recently used going first: one whole picture per page, at the scale it was
// rendered at, and the tiles of zoomed pages, each under its page, scale and
// area.

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <list>

namespace quillmoor {

inline constexpr qint64 kDefaultPageCacheBytes = 256LL * 1024 * 1024;

class PageImageCache {
 public:
  struct Entry {
    int page = 0;
    double scale = 0.0;  // device pixels per PDF point
    QImage image;
    QRect area;  // device pixels of the page at `scale`; empty for the whole page
  };

  explicit PageImageCache(qint64 budgetBytes = kDefaultPageCacheBytes) : budget_(budgetBytes) {}

  // The page's picture, now the most recently used; null when none is kept.
  const Entry* find(int page);
  // Keeps the picture in place of the page's previous one, then lets the
  // least recently used go until the cache is within its budget. A picture
  // larger than the whole budget is not kept.
  void insert(int page, double scale, QImage image);
  // The tile of `page` at `scale` over `area`, now the most recently used;
  // null when none is kept.
  const Entry* findTile(int page, double scale, const QRect& area);
  // Keeps a tile beside the page's other pictures, within the same budget.
  void insertTile(int page, double scale, const QRect& area, QImage image);
  void clear();

  qint64 bytes() const { return bytes_; }
  qint64 budget() const { return budget_; }
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  template <typename Match>
  const Entry* findWhere(Match match);
  void keep(Entry entry);
  void erase(std::list<Entry>::iterator at);

  std::list<Entry> entries_;  // most recently used first
  qint64 bytes_ = 0;
  qint64 budget_;
};

}  // namespace quillmoor
