/*
 * Implements the shared least-recently-used picture store and each view's cache over it. Every
 * PageImageCache takes a fresh owner number and matches every lookup and insertion on it, so views
 * sharing a store never see or replace each other's entries. An empty area marks a whole-page
 * picture, and any other area marks a tile.
 */
#include "widgets/viewer/PageImageCache.h"

#include <algorithm>
#include <atomic>

namespace quillmoor {
namespace {

std::uint64_t NewOwner() {
  // Atomic, so caches made on different threads get distinct numbers; counting starts at 1, so an
  // Entry's default owner of 0 names no cache.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

void SharedPictureStore::forget(std::uint64_t owner) {
  for (auto at = entries_.begin(); at != entries_.end();) {
    // The next position is taken before erasing, because erasing invalidates `at`.
    auto next = std::next(at);
    if (at->owner == owner) erase(at);
    at = next;
  }
}

int SharedPictureStore::countOf(std::uint64_t owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; }));
}

void SharedPictureStore::erase(std::list<Entry>::iterator at) {
  // Subtracts the same sizeInBytes that replace added, keeping bytes_ equal to the sum of the kept
  // images.
  bytes_ -= at->image.sizeInBytes();
  entries_.erase(at);
}

PageImageCache::PageImageCache(qint64 budgetBytes)
    : PageImageCache(std::make_shared<SharedPictureStore>(budgetBytes)) {}

PageImageCache::PageImageCache(std::shared_ptr<SharedPictureStore> store)
    : store_(std::move(store)), owner_(NewOwner()) {}

// A closed view's pictures are no use to anyone else.
PageImageCache::~PageImageCache() { clear(); }

const PageImageCache::Entry* PageImageCache::find(int page) {
  // Scale is not matched, so the page's single whole picture comes back at whatever scale it was
  // made at.
  return store_->find([&](const Entry& e) { return e.owner == owner_ && e.page == page && e.area.isEmpty(); });
}

const PageImageCache::Entry* PageImageCache::findTile(int page, double scale, const QRect& area) {
  return store_->find(
      [&](const Entry& e) { return e.owner == owner_ && e.page == page && e.scale == scale && e.area == area; });
}

void PageImageCache::insert(int page, double scale, QImage image) {
  // With scale left out of the match, a new whole picture displaces the page's earlier one at any
  // scale; tiles match on scale and area too, so several scales can coexist until the budget
  // evicts them.
  store_->replace([&](const Entry& e) { return e.owner == owner_ && e.page == page && e.area.isEmpty(); },
                  Entry{owner_, page, scale, std::move(image), {}});
}

void PageImageCache::insertTile(int page, double scale, const QRect& area, QImage image) {
  store_->replace(
      [&](const Entry& e) { return e.owner == owner_ && e.page == page && e.scale == scale && e.area == area; },
      Entry{owner_, page, scale, std::move(image), area});
}

void PageImageCache::clear() { store_->forget(owner_); }

}  // namespace quillmoor
