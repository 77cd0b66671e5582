/*
 * Keeps the user's atlases, recent list, settings and bookmarks in SQLite. The constructor tries
 * the file on disk, moving a damaged one aside and reopening, and otherwise falls back to another
 * database so later calls still work. Every change goes through write, which runs one lambda in a
 * StoreTransaction and records why it failed in lastFailure_. Each write that refers to an atlas
 * first passes it through NoteAtlasRow, which gives the row id to store.
 */
#include "user/UserStore.h"

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"
#include "user/AtlasRows.h"
#include "user/DamagedStore.h"
#include "user/StoreFailure.h"
#include "user/StoreTransaction.h"
#include "user/UserStoreSchema.h"

#include <ctime>
#include <filesystem>
#include <utility>

namespace quillmoor {

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The place's columns, in the order both tables keep them: page, zoom,
// zoom_factor, view_left, view_top.
void BindPlace(SqliteQuery& query, int first, const ReadingPlace& place) {
  // Binds five consecutive parameters from `first`: recordReading and addBookmark pass 2 (?2 to
  // ?6), restoreBookmark passes 3 (?3 to ?7).
  query.Bind(first, place.page);
  query.Bind(first + 1, static_cast<int>(place.zoom));
  query.Bind(first + 2, place.zoomFactor);
  query.Bind(first + 3, place.left);
  query.Bind(first + 4, place.top);
}

// Any stored number other than 1 or 2 reads as FitPage, so an unexpected value still gives a place
// that can be shown.
PlaceZoom ZoomFrom(std::int64_t stored) {
  switch (stored) {
    case static_cast<int>(PlaceZoom::FitWidth): return PlaceZoom::FitWidth;
    case static_cast<int>(PlaceZoom::Factor): return PlaceZoom::Factor;
    default: return PlaceZoom::FitPage;
  }
}

// Reads the five place columns from `first`, in the order BindPlace writes them.
ReadingPlace ReadPlace(const SqliteQuery& query, int first) {
  return {static_cast<int>(query.Integer(first)), ZoomFrom(query.Integer(first + 1)), query.Real(first + 2),
          query.Real(first + 3), query.Real(first + 4)};
}

// The atlas columns of a query that joins the atlas table: catalogue_id,
// code, title, path, file_size, digest.
constexpr char kAtlasColumns[] = "a.catalogue_id, a.code, a.title, a.path, a.file_size, a.digest";

// Reads the six columns of kAtlasColumns from `first`; file_size and digest become the
// FileIdentity.
ReadAtlas ReadAtlasColumns(const SqliteQuery& query, int first) {
  return {query.Text(first), query.Text(first + 1), query.Text(first + 2), query.Text(first + 3),
          {query.Integer(first + 4), query.Text(first + 5)}};
}

// The folder the store lives in, made when missing; the failure's reason
// when it cannot be.
std::string MakeStoreFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder, so there is nothing to create.
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return DescribeSystemFailure("cannot create " + folder.string(), error.value());
  return {};
}

}  // namespace

// The disk is tried first; when that fails, lastFailure_ keeps the reason while the store lives in
// the fallback database.
UserStore::UserStore(std::string path) : path_(std::move(path)), database_(std::make_unique<SqliteDatabase>()) {
  onDisk_ = openOnDisk();
  if (!onDisk_) openInMemory();
}

UserStore::~UserStore() = default;

bool UserStore::openOnDisk() {
  lastFailure_ = MakeStoreFolder(path_);
  if (!lastFailure_.empty()) return false;
  StorePreparation prepared = openFile();
  if (prepared == StorePreparation::Damaged) {
    database_ = std::make_unique<SqliteDatabase>();  // lets go of the file before it moves
    const MovedAside moved = MoveDamagedStoreAside(path_, std::time(nullptr));
    // The damaged file could not be renamed, so no new store is made over it.
    if (moved.path.empty()) {
      lastFailure_ = moved.failure;
      return false;
    }
    movedAside_ = moved.path;
    // A second try at the path the damaged file has left.
    prepared = openFile();
  }
  // A store written by a newer version is left where it is; only a damaged one is moved.
  if (prepared == StorePreparation::Newer) {
    lastFailure_ = path_ + " was written by a newer version of Quillmoor";
    return false;
  }
  // Any other result takes its reason from the library's last error.
  if (prepared != StorePreparation::Ready) {
    lastFailure_ = DescribeStoreFailure(*database_);
    return false;
  }
  // The library falls back to reading a file it may not write: what was kept
  // is shown, and the user learns at once that nothing new will be.
  if (database_->IsReadOnly()) lastFailure_ = "attempt to write a readonly database: " + path_;
  // A read-only store still counts as on disk, with lastFailure_ already set.
  return true;
}

StorePreparation UserStore::openFile() {
  if (!database_->OpenWithoutKey(path_, true)) return StorePreparation::Failed;
  return PrepareUserStore(*database_, true);
}

void UserStore::openInMemory() {
  database_ = std::make_unique<SqliteDatabase>();
  if (database_->OpenWithoutKey(std::string(), true)) PrepareUserStore(*database_, false);
}

template <typename Work>
bool UserStore::write(Work&& work) {
  // Cleared first so an earlier call's failure is not reported for this one; a reason that `work`
  // sets itself, through hasChangedRow, is kept.
  lastFailure_.clear();
  StoreTransaction transaction(*database_);
  // Short-circuits: `work` runs only after BEGIN succeeded and Commit only after `work` returned
  // true; otherwise the transaction's destructor rolls back.
  const bool written = transaction.Began() && work() && transaction.Commit();
  // Read before the transaction's end replaces the library's last result.
  if (!written && lastFailure_.empty()) lastFailure_ = DescribeStoreFailure(*database_);
  return written;
}

AtlasFileChange UserStore::noteAtlas(const ReadAtlas& atlas) {
  // Changed only inside the transaction when NoteAtlasRow finds a row, so if the commit then fails
  // the change found is still returned.
  AtlasFileChange change = AtlasFileChange::New;
  write([&] {
    const std::optional<AtlasRow> row = NoteAtlasRow(*database_, atlas);
    if (row) change = row->change;
    return row.has_value();
  });
  return change;
}

bool UserStore::recordReading(const ReadAtlas& atlas, const ReadingPlace& place) {
  return write([&] {
    const std::optional<AtlasRow> row = NoteAtlasRow(*database_, atlas);
    if (!row) return false;
    // The three statements run below in order (forget, insert, trim); one failing skips the rest
    // and the whole transaction rolls back, so the atlas is listed once, at the top.
    SqliteQuery forget(*database_, "DELETE FROM recent WHERE atlas = ?1");
    forget.Bind(1, row->id);
    SqliteQuery insert(*database_,
                       "INSERT INTO recent(atlas, page, zoom, zoom_factor, view_left, view_top, read_at) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, row->id);
    BindPlace(insert, 2, place);
    insert.Bind(7, Now());
    // Keeps the kRecentAtlasLimit rows with the highest seq: with 21 rows and a limit of 20, the
    // one with the lowest seq goes.
    SqliteQuery trim(*database_,
                     "DELETE FROM recent WHERE seq NOT IN (SELECT seq FROM recent ORDER BY seq DESC LIMIT ?1)");
    trim.Bind(1, kRecentAtlasLimit);
    return forget.Run() && insert.Run() && trim.Run();
  });
}

// Runs outside any transaction; a query that fails returns nothing, as a missing name does, and
// leaves lastFailure_ as it was.
std::optional<std::string> UserStore::setting(const std::string& name) const {
  SqliteQuery query(*database_, "SELECT value FROM setting WHERE name = ?1");
  query.Bind(1, name);
  if (query.Next()) return query.Text(0);
  return std::nullopt;
}

bool UserStore::setSetting(const std::string& name, const std::string& value) {
  return write([&] {
    SqliteQuery replace(*database_, "INSERT OR REPLACE INTO setting(name, value) VALUES (?1, ?2)");
    replace.Bind(1, name);
    replace.Bind(2, value);
    return replace.Run();
  });
}

std::vector<RecentAtlas> UserStore::recentAtlases() const {
  SqliteQuery query(*database_, std::string("SELECT ") + kAtlasColumns +
                                    ", r.page, r.zoom, r.zoom_factor, r.view_left, r.view_top, r.read_at "
                                    "FROM recent r JOIN atlas a ON a.id = r.atlas ORDER BY r.seq DESC LIMIT ?1");
  query.Bind(1, kRecentAtlasLimit);
  std::vector<RecentAtlas> recent;
  while (query.Next()) recent.push_back({ReadAtlasColumns(query, 0), ReadPlace(query, 6), query.Integer(11)});
  // Rows read before a failure are still returned; lastFailure_ is mutable so this const reader
  // can record the reason.
  if (query.Failed()) lastFailure_ = DescribeStoreFailure(*database_);
  return recent;
}

std::optional<std::int64_t> UserStore::addBookmark(const ReadAtlas& atlas, const ReadingPlace& place,
                                                   const std::string& name, const std::string& note) {
  std::int64_t id = 0;
  const bool added = write([&] {
    const std::optional<AtlasRow> row = NoteAtlasRow(*database_, atlas);
    if (!row) return false;
    SqliteQuery insert(*database_,
                       "INSERT INTO bookmark(atlas, page, zoom, zoom_factor, view_left, view_top, name, note, "
                       "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insert.Bind(1, row->id);
    BindPlace(insert, 2, place);
    insert.Bind(7, name);
    insert.Bind(8, note);
    insert.Bind(9, Now());
    if (!insert.Run()) return false;
    // Read right after the insert, before another statement can change the last inserted row id.
    id = database_->LastInsertRowId();
    return true;
  });
  // An id read before a commit that failed is discarded, since the insert was rolled back.
  if (!added) return std::nullopt;
  return id;
}

bool UserStore::changeBookmark(std::int64_t id, const char* sql, const std::string& value) {
  return write([&] {
    SqliteQuery update(*database_, sql);
    update.Bind(1, value);
    update.Bind(2, id);
    // An UPDATE that matches no row still runs without error, so ChangedRows decides: an unknown
    // id fails the write with a reason that names it.
    return update.Run() && hasChangedRow(id);
  });
}

bool UserStore::renameBookmark(std::int64_t id, const std::string& name) {
  return changeBookmark(id, "UPDATE bookmark SET name = ?1 WHERE id = ?2", name);
}

bool UserStore::setBookmarkNote(std::int64_t id, const std::string& note) {
  return changeBookmark(id, "UPDATE bookmark SET note = ?1 WHERE id = ?2", note);
}

bool UserStore::deleteBookmark(std::int64_t id) {
  return write([&] {
    SqliteQuery remove(*database_, "DELETE FROM bookmark WHERE id = ?1");
    remove.Bind(1, id);
    // The same check: deleting an id that is not there fails rather than reporting success.
    return remove.Run() && hasChangedRow(id);
  });
}

bool UserStore::restoreBookmark(const Bookmark& bookmark) {
  return write([&] {
    // A Bookmark carries its atlas's fields, not its row, so NoteAtlasRow finds or makes that row
    // again before the insert.
    const std::optional<AtlasRow> row = NoteAtlasRow(*database_, bookmark.atlas);
    if (!row) return false;
    SqliteQuery insert(*database_,
                       "INSERT INTO bookmark(id, atlas, page, zoom, zoom_factor, view_left, view_top, name, note, "
                       "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, bookmark.id);
    insert.Bind(2, row->id);
    BindPlace(insert, 3, bookmark.place);
    insert.Bind(8, bookmark.name);
    insert.Bind(9, bookmark.note);
    insert.Bind(10, bookmark.createdAt);
    return insert.Run();
  });
}

std::vector<Bookmark> UserStore::bookmarks() const {
  // a.id after code and title keeps atlases with equal code and title apart, such as files outside
  // the catalogue with an empty code; b.id orders bookmarks on one page.
  SqliteQuery query(*database_, std::string("SELECT b.id, ") + kAtlasColumns +
                                    ", b.page, b.zoom, b.zoom_factor, b.view_left, b.view_top, b.name, b.note, "
                                    "b.created_at FROM bookmark b JOIN atlas a ON a.id = b.atlas "
                                    "ORDER BY a.code, a.title, a.id, b.page, b.id");
  std::vector<Bookmark> all;
  // Columns: 0 id, 1 to 6 the atlas, 7 to 11 the place, 12 name, 13 note, 14 created_at.
  while (query.Next())
    all.push_back({query.Integer(0), ReadAtlasColumns(query, 1), ReadPlace(query, 7), query.Text(12), query.Text(13),
                   query.Integer(14)});
  if (query.Failed()) lastFailure_ = DescribeStoreFailure(*database_);
  return all;
}

bool UserStore::hasChangedRow(std::int64_t id) {
  // Called right after a statement's Run, so the count read belongs to that statement.
  if (database_->ChangedRows() > 0) return true;
  lastFailure_ = "no bookmark " + std::to_string(id);
  return false;
}

}  // namespace quillmoor
