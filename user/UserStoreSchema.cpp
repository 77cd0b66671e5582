#include "user/UserStoreSchema.h"

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"
#include "user/StoreTransaction.h"

namespace quillmoor {

namespace {

// An atlas is kept once, known by its catalogue id and code and by its file
// (size and digest); the recent list and the bookmarks refer to it, so they
// follow it when its file moves. The recent list is ordered by `seq`, which
// only grows, so atlases read within the same second keep their order.
// Bookmark ids are never reused (AUTOINCREMENT), so an undone delete puts a
// bookmark back under its own id.
constexpr char kTables[] = R"sql(
CREATE TABLE atlas(
  id INTEGER PRIMARY KEY,
  catalogue_id TEXT NOT NULL DEFAULT '',
  code TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT '',
  path TEXT NOT NULL DEFAULT '',
  file_size INTEGER NOT NULL DEFAULT -1,
  digest TEXT NOT NULL DEFAULT '');
CREATE INDEX atlas_by_identity ON atlas(file_size, digest);
CREATE INDEX atlas_by_catalogue ON atlas(catalogue_id, code);
CREATE INDEX atlas_by_path ON atlas(path);
CREATE TABLE recent(
  seq INTEGER PRIMARY KEY,
  atlas INTEGER NOT NULL UNIQUE REFERENCES atlas(id),
  page INTEGER NOT NULL,
  zoom INTEGER NOT NULL,
  zoom_factor REAL NOT NULL,
  view_left REAL NOT NULL,
  view_top REAL NOT NULL,
  read_at INTEGER NOT NULL);
CREATE TABLE bookmark(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  atlas INTEGER NOT NULL REFERENCES atlas(id),
  page INTEGER NOT NULL,
  zoom INTEGER NOT NULL,
  zoom_factor REAL NOT NULL,
  view_left REAL NOT NULL,
  view_top REAL NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL);
CREATE INDEX bookmark_by_atlas ON bookmark(atlas);
)sql";

// The user's choices of how the program looks (the page colours), by name.
// Added to stores of this version as they are opened: a copy of the program
// from before it reads the rest of the store as it did.
constexpr char kSettingTable[] = R"sql(
CREATE TABLE IF NOT EXISTS setting(
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL);
)sql";

StorePreparation Classify(const SqliteDatabase& database) {
  const SqliteResult result = database.LastResult();
  return result == SqliteResult::NotADatabase || result == SqliteResult::Corrupt ? StorePreparation::Damaged
                                                                                 : StorePreparation::Failed;
}

// Runs a statement that may give a row (a pragma); false when it fails.
bool RunPragma(const SqliteDatabase& database, const std::string& sql) {
  SqliteQuery query(database, sql);
  return query.Run();
}

// Reads every table's definition, so a corrupt schema fails here rather than
// at the first use, then the version. -1 when either fails.
int ReadVersion(const SqliteDatabase& database) {
  SqliteQuery schema(database, "SELECT count(*) FROM sqlite_master");
  if (!schema.Run()) return -1;
  SqliteQuery version(database, "PRAGMA user_version");
  return version.Next() ? static_cast<int>(version.Integer(0)) : -1;
}

// Another running copy may be creating the tables at the same moment: the
// version is read again under the write lock.
bool CreateTables(SqliteDatabase& database) {
  StoreTransaction transaction(database);
  if (!transaction.Began()) return false;
  const int version = ReadVersion(database);
  if (version < 0) return false;
  if (version > 0) return true;
  return database.Exec(kTables) &&
         database.Exec("PRAGMA user_version = " + std::to_string(kUserStoreVersion)) && transaction.Commit();
}

}  // namespace

StorePreparation PrepareUserStore(SqliteDatabase& database, bool onDisk) {
  database.SetBusyTimeout(kUserStoreBusyTimeoutMs);
  // WAL lets a second running copy read while the first writes; FULL makes
  // every commit durable. A store only this process can read stays in the
  // journal mode it has.
  if (onDisk && (!RunPragma(database, "PRAGMA journal_mode = WAL") ||
                 !database.Exec("PRAGMA synchronous = FULL")))
    return Classify(database);
  const int version = ReadVersion(database);
  if (version < 0) return Classify(database);
  if (version > kUserStoreVersion) return StorePreparation::Newer;
  if (version == 0 && !CreateTables(database)) return Classify(database);
  // A store that may only be read keeps what it has; without the table the
  // settings read as never set.
  database.Exec(kSettingTable);
  return StorePreparation::Ready;
}

}  // namespace quillmoor
