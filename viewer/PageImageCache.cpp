/*
 * Keeps rendered page images in a list, from most to least recently used, with at most one entry
 * per page. Whenever their bytes exceed the budget, it drops entries from the least recent end.
 */
#include "viewer/PageImageCache.h"

#include <algorithm>

namespace quillmoor {

const PageImageCache::Entry* PageImageCache::find(int page) {
  auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.page == page; });
  if (at == entries_.end()) return nullptr;
  // Splicing moves the hit to the front without copying its image, and the returned pointer stays
  // valid until an insert or clear removes that entry.
  entries_.splice(entries_.begin(), entries_, at);
  return &entries_.front();
}

void PageImageCache::insert(int page, double scale, QImage image) {
  auto old = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.page == page; });
  if (old != entries_.end()) erase(old);
  const qint64 size = image.sizeInBytes();
  // Any older picture of the page is removed even when the new one is not kept.
  if (image.isNull() || size > budget_) return;
  entries_.push_front(Entry{page, scale, std::move(image)});
  // Example: a budget of 100 holding 40 and 40; inserting 30 makes 110, so the oldest 40 goes and
  // 70 remain.
  bytes_ += size;
  while (bytes_ > budget_) erase(std::prev(entries_.end()));
}

void PageImageCache::clear() {
  entries_.clear();
  bytes_ = 0;
}

void PageImageCache::erase(std::list<Entry>::iterator at) {
  bytes_ -= at->image.sizeInBytes();
  entries_.erase(at);
}

}  // namespace quillmoor
