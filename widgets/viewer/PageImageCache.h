#pragma once
// Rendered pictures within one budget of bytes, the least recently used going
// first, shared by every page view of the window: one whole picture per page
// of a view, at the scale it was rendered at, and the tiles of zoomed pages,
// each under its page, scale and area. Each view reaches the shared pictures
// through its own cache, which sees only its own.

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <cstdint>
#include <list>
#include <memory>

namespace quillmoor {

inline constexpr qint64 kDefaultPageCacheBytes = 256LL * 1024 * 1024;

// The pictures of every view and their budget.
class SharedPictureStore {
 public:
  struct Entry {
    std::uint64_t owner = 0;  // the view's cache
    int page = 0;
    double scale = 0.0;  // device pixels per PDF point
    QImage image;
    QRect area;  // device pixels of the page at `scale`; empty for the whole page
  };

  explicit SharedPictureStore(qint64 budgetBytes = kDefaultPageCacheBytes) : budget_(budgetBytes) {}

  // The entry matching, now the most recently used; null when none is kept.
  template <typename Match>
  const Entry* find(Match match);
  // Keeps the picture in place of the entry `same` matches, then lets the
  // least recently used go until the store is within its budget. A picture
  // larger than the whole budget is not kept.
  template <typename Match>
  void replace(Match same, Entry entry);
  void forget(std::uint64_t owner);
  int countOf(std::uint64_t owner) const;

  qint64 bytes() const { return bytes_; }
  qint64 budget() const { return budget_; }

 private:
  void erase(std::list<Entry>::iterator at);

  std::list<Entry> entries_;  // most recently used first
  qint64 bytes_ = 0;
  qint64 budget_;
};

class PageImageCache {
 public:
  using Entry = SharedPictureStore::Entry;

  // A cache with a store of its own.
  explicit PageImageCache(qint64 budgetBytes = kDefaultPageCacheBytes);
  // A view's part of a store shared with other views.
  explicit PageImageCache(std::shared_ptr<SharedPictureStore> store);
  ~PageImageCache();
  PageImageCache(const PageImageCache&) = delete;
  PageImageCache& operator=(const PageImageCache&) = delete;

  // The page's picture, now the most recently used; null when none is kept.
  const Entry* find(int page);
  // Keeps the picture in place of the page's previous one, within the budget.
  void insert(int page, double scale, QImage image);
  // The tile of `page` at `scale` over `area`, now the most recently used;
  // null when none is kept.
  const Entry* findTile(int page, double scale, const QRect& area);
  // Keeps a tile beside the page's other pictures, within the same budget.
  void insertTile(int page, double scale, const QRect& area, QImage image);
  // Lets this view's pictures go.
  void clear();

  // Bytes held by the whole store, and its budget.
  qint64 bytes() const { return store_->bytes(); }
  qint64 budget() const { return store_->budget(); }
  // Pictures of this view.
  int count() const { return store_->countOf(owner_); }

 private:
  std::shared_ptr<SharedPictureStore> store_;
  std::uint64_t owner_;
};

template <typename Match>
const SharedPictureStore::Entry* SharedPictureStore::find(Match match) {
  for (auto at = entries_.begin(); at != entries_.end(); ++at) {
    if (!match(*at)) continue;
    entries_.splice(entries_.begin(), entries_, at);
    return &entries_.front();
  }
  return nullptr;
}

template <typename Match>
void SharedPictureStore::replace(Match same, Entry entry) {
  for (auto at = entries_.begin(); at != entries_.end(); ++at)
    if (same(*at)) {
      erase(at);
      break;
    }
  const qint64 size = entry.image.sizeInBytes();
  if (entry.image.isNull() || size > budget_) return;
  entries_.push_front(std::move(entry));
  bytes_ += size;
  while (bytes_ > budget_) erase(std::prev(entries_.end()));
}

}  // namespace quillmoor
