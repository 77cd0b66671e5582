/*
 * Stands between the window and the user's store. Shown places are queued in pending_ and written
 * together after a single-shot pause, on close, or before the recent list is read. Every store
 * write passes through checked, which reports only the first failure. describe keeps one atlas
 * record and rebuilds it only when the atlas, path, file size or modification time changes.
 */
#include "app/ReadingMemory.h"

#include "catalogue/Catalogue.h"
#include "user/UserStore.h"

#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace quillmoor {
namespace {

// Long enough that turning pages writes nothing; short enough that a crash
// loses little.
constexpr int kPlacePauseMs = 2000;

// Null for a null catalogue or an empty id (a file outside the catalogue); otherwise the first
// entry of that id that has an atlas record.
const CatalogueAtlas* AtlasWithId(const Catalogue* catalogue, const std::string& atlasId) {
  if (!catalogue || atlasId.empty()) return nullptr;
  for (int entry : catalogue->entriesOfAtlas(atlasId))
    if (const CatalogueAtlas* atlas = catalogue->atlas(entry)) return atlas;
  return nullptr;
}

}  // namespace

ReadingMemory::ReadingMemory(std::unique_ptr<UserStore> store, const Catalogue* catalogue, StatusSink status)
    : store_(std::move(store)), catalogue_(catalogue), status_(std::move(status)) {
  // Each placeShown restarts the single-shot timer, so the write comes 2000 ms after the last
  // change, not after the first.
  pause_.setSingleShot(true);
  pause_.setInterval(kPlacePauseMs);
  connect(&pause_, &QTimer::timeout, this, &ReadingMemory::writePending);
}

// Writes what is still waiting, so the last place is not lost when the window closes.
ReadingMemory::~ReadingMemory() { writePending(); }

void ReadingMemory::reportOpening() {
  // A moved-aside store is the only message then; the return keeps a second message from following
  // it.
  if (!store_->movedAsidePath().empty()) {
    status_("阅读记录已损坏，已另存为 " + store_->movedAsidePath() + "，并新建了阅读记录");
    return;
  }
  // In memory, or on disk but read-only.
  if (!store_->lastFailure().empty()) checked(false);
}

// Passes the result through unchanged. failureSaid_ is never reset, so only the first failure in
// the program's run reaches the status line.
bool ReadingMemory::checked(bool written) {
  if (!written && !failureSaid_) {
    failureSaid_ = true;
    status_("无法保存阅读记录：" + store_->lastFailure());
  }
  return written;
}

void ReadingMemory::placeShown(const std::string& atlasId, const std::string& path, const ReadingPlace& place) {
  if (path.empty()) return;
  // Consecutive places in one file merge: turning pages 3, 4 and 5 leaves one entry at page 5.
  // Reading A, then B, then A again queues three entries, in order.
  if (!pending_.empty() && pending_.back().path == path)
    pending_.back().place = place;
  else
    pending_.push_back({atlasId, path, place});
  pause_.start();
}

void ReadingMemory::writePending() {
  pause_.stop();
  // A moved-from vector is valid but unspecified, so the clear is what makes pending_ certainly
  // empty.
  const std::vector<Shown> shown = std::move(pending_);
  pending_.clear();
  // The first failing write ends the batch; the entries after it are dropped, not queued again.
  for (const Shown& one : shown)
    if (!checked(store_->recordReading(describe(one.atlasId, one.path), one.place))) return;
}

const ReadAtlas& ReadingMemory::describe(const std::string& atlasId, const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  const std::int64_t size = file.size();
  const std::int64_t modified = file.lastModified().toMSecsSinceEpoch();
  const ReadAtlas& last = described_.atlas;
  // A path must differ from the empty path of the first record, so the first call always describes
  // the atlas. Later calls read only the size and time unless something changed.
  if (last.atlasId != atlasId || last.path != path || described_.size != size || described_.modified != modified)
    described_ = {DescribeAtlas(catalogue_, atlasId, path), size, modified};
  // The reference is to the member and stays valid until the next describe.
  return described_.atlas;
}

std::vector<RecentAtlas> ReadingMemory::recentAtlases() {
  // Writes first, so the list includes the atlas shown a moment ago.
  writePending();
  return store_->recentAtlases();
}

std::vector<Bookmark> ReadingMemory::bookmarks() const { return store_->bookmarks(); }

std::optional<std::int64_t> ReadingMemory::addBookmark(const std::string& atlasId, const std::string& path,
                                                       const ReadingPlace& place, const std::string& name,
                                                       const std::string& note) {
  if (path.empty()) return std::nullopt;
  const std::optional<std::int64_t> id =
      store_->addBookmark(describe(atlasId, path), place, name, note);
  // bookmarkAdded is emitted only when the store returned an id.
  if (checked(id.has_value())) emit bookmarkAdded();
  return id;
}

std::optional<std::string> ReadingMemory::setting(const std::string& name) const { return store_->setting(name); }

bool ReadingMemory::keepSetting(const std::string& name, const std::string& value) {
  return checked(store_->setSetting(name, value));
}

bool ReadingMemory::renameBookmark(std::int64_t id, const std::string& name) {
  return checked(store_->renameBookmark(id, name));
}

bool ReadingMemory::setBookmarkNote(std::int64_t id, const std::string& note) {
  return checked(store_->setBookmarkNote(id, note));
}

bool ReadingMemory::deleteBookmark(std::int64_t id) {
  return checked(store_->deleteBookmark(id));
}

bool ReadingMemory::restoreBookmark(const Bookmark& bookmark) {
  return checked(store_->restoreBookmark(bookmark));
}

// The path and identity are always set; the id, code and title are left empty when the catalogue
// does not know the atlas.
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
  // The catalogue's recorded file wins over the stored path, so an atlas whose file was moved
  // within the catalogue opens from its new place.
  return known && known->hasRecordedFile() ? known->file : atlas.path;
}

}  // namespace quillmoor
