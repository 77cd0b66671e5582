#include "widgets/viewer/PageImageCache.h"

#include <algorithm>

namespace quillmoor {

template <typename Match>
const PageImageCache::Entry* PageImageCache::findWhere(Match match) {
  auto at = std::find_if(entries_.begin(), entries_.end(), match);
  if (at == entries_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, at);
  return &entries_.front();
}

const PageImageCache::Entry* PageImageCache::find(int page) {
  return findWhere([&](const Entry& e) { return e.page == page && e.area.isEmpty(); });
}

const PageImageCache::Entry* PageImageCache::findTile(int page, double scale, const QRect& area) {
  return findWhere([&](const Entry& e) { return e.page == page && e.scale == scale && e.area == area; });
}

void PageImageCache::insert(int page, double scale, QImage image) {
  auto old = std::find_if(entries_.begin(), entries_.end(),
                          [&](const Entry& e) { return e.page == page && e.area.isEmpty(); });
  if (old != entries_.end()) erase(old);
  keep(Entry{page, scale, std::move(image), {}});
}

void PageImageCache::insertTile(int page, double scale, const QRect& area, QImage image) {
  auto old = std::find_if(entries_.begin(), entries_.end(),
                          [&](const Entry& e) { return e.page == page && e.scale == scale && e.area == area; });
  if (old != entries_.end()) erase(old);
  keep(Entry{page, scale, std::move(image), area});
}

void PageImageCache::keep(Entry entry) {
  const qint64 size = entry.image.sizeInBytes();
  if (entry.image.isNull() || size > budget_) return;
  entries_.push_front(std::move(entry));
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
