#pragma once
// Fixtures for the user's store: a fresh folder per test holding the store
// and atlas files, atlases as the viewer hands them over, and what the store
// file holds as SQLite itself reads it.

#include "user/UserRecords.h"

#include <QTemporaryDir>

#include <cstddef>
#include <string>

namespace quillmoor::test {

class UserFolder {
 public:
  UserFolder();
  // <folder>/quillmoor/reading.sqlite, as in the user's data directory.
  std::string storePath() const;
  std::string file(const std::string& name) const;
  std::string root() const;

 private:
  QTemporaryDir dir_;
};

// Writes `size` bytes made from `seed` (different seeds, different bytes
// everywhere) to `path`.
void WriteAtlasFile(const std::string& path, const std::string& seed, std::size_t size = 200 * 1024);

ReadAtlas CatalogueAtlas(const std::string& atlasId, const std::string& code, const std::string& path);
ReadAtlas OutsideAtlas(const std::string& path);

// PRAGMA integrity_check of the store at `path`, read without the store's code.
std::string IntegrityOf(const std::string& path);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace quillmoor::test
