#include "app/ReadingMemory.h"

#include "catalogue/Catalogue.h"
#include "user/UserStore.h"

#include <utility>

namespace quillmoor {
namespace {

// Long enough that turning pages writes nothing; short enough that a crash
// loses little.
constexpr int kPlacePauseMs = 2000;

const CatalogueAtlas* AtlasWithId(const Catalogue* catalogue, const std::string& atlasId) {
  if (!catalogue || atlasId.empty()) return nullptr;
  for (int entry : catalogue->entriesOfAtlas(atlasId))
    if (const CatalogueAtlas* atlas = catalogue->atlas(entry)) return atlas;
  return nullptr;
}

}  // namespace

ReadingMemory::ReadingMemory(std::unique_ptr<UserStore> store, StatusSink status)
    : store_(std::move(store)), status_(std::move(status)) {
  pause_.setSingleShot(true);
  pause_.setInterval(kPlacePauseMs);
  connect(&pause_, &QTimer::timeout, this, &ReadingMemory::writePendingPlace);
}

ReadingMemory::~ReadingMemory() { writePendingPlace(); }

void ReadingMemory::reportOpening() {
  if (!store_->movedAsidePath().empty()) {
    status_("阅读记录已损坏，已另存为 " + store_->movedAsidePath() + "，并新建了阅读记录");
    return;
  }
  // In memory, or on disk but read-only.
  if (!store_->lastFailure().empty()) checked(false);
}

bool ReadingMemory::checked(bool written) {
  if (!written && !failureSaid_) {
    failureSaid_ = true;
    status_("无法保存阅读记录：" + store_->lastFailure());
  }
  return written;
}

void ReadingMemory::atlasShown(const ReadAtlas& atlas, const ReadingPlace& place) {
  writePendingPlace();
  shown_ = atlas;
  store_->noteAtlas(shown_);
  checked(store_->recordReading(shown_, place));
}

void ReadingMemory::placeReached(const ReadingPlace& place) {
  if (shown_.path.empty()) return;
  pending_ = place;
  pause_.start();
}

void ReadingMemory::writePendingPlace() {
  pause_.stop();
  if (!pending_ || shown_.path.empty()) return;
  const ReadingPlace place = *pending_;
  pending_.reset();
  checked(store_->recordReading(shown_, place));
}

std::vector<RecentAtlas> ReadingMemory::recentAtlases() const { return store_->recentAtlases(); }

std::vector<Bookmark> ReadingMemory::bookmarks() const { return store_->bookmarks(); }

std::optional<std::int64_t> ReadingMemory::addBookmark(const ReadingPlace& place, const std::string& name,
                                                       const std::string& note) {
  if (shown_.path.empty()) return std::nullopt;
  const std::optional<std::int64_t> id = store_->addBookmark(shown_, place, name, note);
  if (checked(id.has_value())) emit bookmarksChanged();
  return id;
}

bool ReadingMemory::renameBookmark(std::int64_t id, const std::string& name) {
  const bool done = checked(store_->renameBookmark(id, name));
  if (done) emit bookmarksChanged();
  return done;
}

bool ReadingMemory::setBookmarkNote(std::int64_t id, const std::string& note) {
  const bool done = checked(store_->setBookmarkNote(id, note));
  if (done) emit bookmarksChanged();
  return done;
}

bool ReadingMemory::deleteBookmark(std::int64_t id) {
  const bool done = checked(store_->deleteBookmark(id));
  if (done) emit bookmarksChanged();
  return done;
}

bool ReadingMemory::restoreBookmark(const Bookmark& bookmark) {
  const bool done = checked(store_->restoreBookmark(bookmark));
  if (done) emit bookmarksChanged();
  return done;
}

ReadAtlas DescribeAtlas(const Catalogue* catalogue, const std::string& atlasId, const std::string& path) {
  ReadAtlas atlas;
  atlas.path = path;
  atlas.identity = IdentifyFile(path);
  if (const CatalogueAtlas* known = AtlasWithId(catalogue, atlasId)) {
    atlas.atlasId = known->id;
    atlas.code = known->code;
    atlas.title = known->title;
  }
  return atlas;
}

std::string CurrentFileOf(const Catalogue* catalogue, const ReadAtlas& atlas) {
  const CatalogueAtlas* known = AtlasWithId(catalogue, atlas.atlasId);
  return known && known->hasRecordedFile() ? known->file : atlas.path;
}

}  // namespace quillmoor
