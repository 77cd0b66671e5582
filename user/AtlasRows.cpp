#include "user/AtlasRows.h"

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"

#include <string>

namespace quillmoor {

namespace {

struct StoredAtlas {
  std::int64_t id = 0;
  std::string atlasId;
  std::string path;
  FileIdentity identity;
};

constexpr char kColumns[] = "SELECT id, catalogue_id, path, file_size, digest FROM atlas ";

StoredAtlas ReadStored(const SqliteQuery& query) {
  return {query.Integer(0), query.Text(1), query.Text(2), {query.Integer(3), query.Text(4)}};
}

// Two catalogue entries may name one file: the file alone does not make
// them one atlas. A PDF read outside the catalogue and the same file read
// from it do.
bool SameCatalogueEntry(const StoredAtlas& stored, const ReadAtlas& atlas) {
  return stored.atlasId == atlas.atlasId || stored.atlasId.empty() || atlas.atlasId.empty();
}

// The stored atlas holding the same file; one of the same catalogue entry,
// then one at the same path, comes first.
std::optional<StoredAtlas> FindByIdentity(const SqliteDatabase& database, const ReadAtlas& atlas, bool& failed) {
  SqliteQuery query(database, std::string(kColumns) +
                                  "WHERE file_size = ?1 AND digest = ?2 "
                                  "ORDER BY catalogue_id = ?3 DESC, path = ?4 DESC, id");
  query.Bind(1, atlas.identity.size);
  query.Bind(2, atlas.identity.digest);
  query.Bind(3, atlas.atlasId);
  query.Bind(4, atlas.path);
  while (query.Next()) {
    StoredAtlas stored = ReadStored(query);
    if (SameCatalogueEntry(stored, atlas)) return stored;
  }
  failed = query.Failed();
  return std::nullopt;
}

// A catalogue atlas by its id and code; a PDF outside the catalogue by its path.
std::optional<StoredAtlas> FindByName(const SqliteDatabase& database, const ReadAtlas& atlas, bool& failed) {
  const bool inCatalogue = !atlas.atlasId.empty();
  SqliteQuery query(database, std::string(kColumns) +
                                  (inCatalogue ? "WHERE catalogue_id = ?1 AND code = ?2 ORDER BY id"
                                               : "WHERE catalogue_id = '' AND path = ?1 ORDER BY id"));
  if (inCatalogue) {
    query.Bind(1, atlas.atlasId);
    query.Bind(2, atlas.code);
  } else {
    query.Bind(1, atlas.path);
  }
  if (query.Next()) return ReadStored(query);
  failed = query.Failed();
  return std::nullopt;
}

AtlasFileChange CompareFiles(const StoredAtlas& stored, const ReadAtlas& atlas, bool foundByIdentity) {
  if (foundByIdentity) return stored.path == atlas.path ? AtlasFileChange::Known : AtlasFileChange::Moved;
  const bool bothKnown = stored.identity.known() && atlas.identity.known();
  return bothKnown && stored.identity != atlas.identity ? AtlasFileChange::Replaced : AtlasFileChange::Known;
}

// ?1 catalogue id, ?2 code, ?3 title, ?4 path, ?5 file size (-1 when the
// file is not known), ?6 digest.
void BindAtlas(SqliteQuery& query, const ReadAtlas& atlas) {
  const bool known = atlas.identity.known();
  query.Bind(1, atlas.atlasId);
  query.Bind(2, atlas.code);
  query.Bind(3, atlas.title);
  query.Bind(4, atlas.path);
  query.Bind(5, known ? atlas.identity.size : std::int64_t{-1});
  query.Bind(6, known ? atlas.identity.digest : std::string());
}

// What is known now replaces what was known; what is not known now (a file
// that cannot be read, a PDF opened outside the catalogue) keeps what was.
bool Update(SqliteDatabase& database, std::int64_t id, const ReadAtlas& atlas) {
  SqliteQuery query(database,
                    "UPDATE atlas SET "
                    "catalogue_id = CASE WHEN ?1 = '' THEN catalogue_id ELSE ?1 END, "
                    "code = CASE WHEN ?1 = '' AND catalogue_id <> '' THEN code ELSE ?2 END, "
                    "title = CASE WHEN ?1 = '' AND catalogue_id <> '' THEN title ELSE ?3 END, "
                    "path = CASE WHEN ?4 = '' THEN path ELSE ?4 END, "
                    "file_size = CASE WHEN ?5 < 0 THEN file_size ELSE ?5 END, "
                    "digest = CASE WHEN ?5 < 0 THEN digest ELSE ?6 END "
                    "WHERE id = ?7");
  BindAtlas(query, atlas);
  query.Bind(7, id);
  return query.Run();
}

std::optional<std::int64_t> Insert(SqliteDatabase& database, const ReadAtlas& atlas) {
  SqliteQuery query(database,
                    "INSERT INTO atlas(catalogue_id, code, title, path, file_size, digest) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  BindAtlas(query, atlas);
  if (!query.Run()) return std::nullopt;
  return database.LastInsertRowId();
}

}  // namespace

std::optional<AtlasRow> NoteAtlasRow(SqliteDatabase& database, const ReadAtlas& atlas) {
  bool failed = false;
  std::optional<StoredAtlas> stored;
  if (atlas.identity.known()) stored = FindByIdentity(database, atlas, failed);
  const bool byIdentity = stored.has_value();
  if (!stored && !failed) stored = FindByName(database, atlas, failed);
  if (failed) return std::nullopt;
  if (!stored) {
    const std::optional<std::int64_t> id = Insert(database, atlas);
    if (!id) return std::nullopt;
    return AtlasRow{*id, AtlasFileChange::New};
  }
  if (!Update(database, stored->id, atlas)) return std::nullopt;
  return AtlasRow{stored->id, CompareFiles(*stored, atlas, byIdentity)};
}

}  // namespace quillmoor
