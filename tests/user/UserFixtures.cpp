/*
 * Helpers for the user-store tests: paths inside a per-test temporary folder, atlas files filled
 * with bytes derived from a seed, ReadAtlas values built from such files, and a SQLite integrity
 * check of a store file.
 */
#include "tests/user/UserFixtures.h"

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"
#include "user/FileIdentity.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quillmoor::test {

UserFolder::UserFolder() = default;

std::string UserFolder::root() const { return dir_.path().toStdString(); }

std::string UserFolder::storePath() const { return root() + "/quillmoor/reading.sqlite"; }

std::string UserFolder::file(const std::string& name) const { return root() + "/" + name; }

void WriteAtlasFile(const std::string& path, const std::string& seed, std::size_t size) {
  std::string bytes(size, '\0');
  const std::size_t hash = std::hash<std::string>{}(seed);
  // Each byte mixes the seed's hash, shifted by zero to seven bits as i cycles, with i times 31,
  // so equal seeds give equal files.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((hash >> (i % 8)) + i * 31);
  WriteWholeFile(path, bytes);
}

ReadAtlas CatalogueAtlas(const std::string& atlasId, const std::string& code, const std::string& path) {
  return {atlasId, code, code + " 图集", path, IdentifyFile(path)};
}

ReadAtlas OutsideAtlas(const std::string& path) {
  // An outside atlas has no catalogue id or code; its file name stands as its title.
  return {{}, {}, std::filesystem::path(path).filename().string(), path, IdentifyFile(path)};
}

std::string IntegrityOf(const std::string& path) {
  SqliteDatabase database;
  if (!database.OpenWithoutKey(path, false)) return database.ErrorText();
  SqliteQuery check(database, "PRAGMA integrity_check");
  // Yields the check's first row, or the error text when no row comes back.
  return check.Next() ? check.Text(0) : database.ErrorText();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  // Parent folders are made first, so a path like quillmoor/reading.sqlite can be written into a
  // fresh folder.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace quillmoor::test
