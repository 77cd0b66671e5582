#pragma once
// The atlas rows of the user's store: which stored atlas an atlas being read
// is, and keeping its path, names and file identity up to date. Called inside
// a write transaction.

#include "user/UserRecords.h"

#include <cstdint>
#include <optional>

namespace quillmoor {

class SqliteDatabase;

struct AtlasRow {
  std::int64_t id = 0;
  AtlasFileChange change;
};

// Finds the stored atlas that `atlas` is (by its file's identity, then by
// catalogue id and code, or by path outside the catalogue), brings it up to
// date, or adds it. Nothing when a statement failed.
std::optional<AtlasRow> NoteAtlasRow(SqliteDatabase& database, const ReadAtlas& atlas);

}  // namespace quillmoor
