#pragma once
// The directory that holds the library's index. An index is only trusted
// when it opens and carries this program's format mark; a damaged one, or
// one written by anything else, is rebuilt empty. A directory that holds
// files other than an index's is never emptied: it is reported instead, so
// a mistyped --index cannot wipe a user's folder.

#include <xapian.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillmoor {

struct OpenedIndex {
  std::optional<Xapian::WritableDatabase> database;  // empty on failure
  bool rebuilt = false;   // what was there could not be trusted and is gone
  std::string error;      // why there is no database
};

// Opens the index in `directory` for writing, creating it when absent.
OpenedIndex OpenIndexForWriting(const std::string& directory);
// Throws the index away and creates an empty one in its place.
OpenedIndex RebuildIndex(const std::string& directory);

// Why the directory may not hold an index: the first file in it that is
// not part of one. Empty when it holds only an index's files, or nothing.
std::string ForeignFileIn(const std::filesystem::path& directory);

// True when `database` is an index of this program's format.
bool IsOurIndex(const Xapian::Database& database);

// Whether Xapian's error says the index's files are damaged or of another
// format, which a rebuild mends; not when a read or write of them failed (a
// full disk, an I/O error: Xapian then gives the system's error), which a
// rebuild would only turn into the loss of the whole index.
bool IsDamagedIndexError(const Xapian::Error& error);

}  // namespace quillmoor
