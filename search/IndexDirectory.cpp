#include "search/IndexDirectory.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

constexpr char kFormatKey[] = "quillmoor.index-format";
// Raised whenever what a page document holds changes; an older index is
// then rebuilt rather than half understood.
constexpr char kFormat[] = "4";

// The files a Xapian glass database keeps in its directory.
bool IsIndexFile(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string extension = file.extension().string();
  return name == "iamglass" || name == "flintlock" || extension == ".glass" || extension == ".tmp" ||
         name.rfind("changes", 0) == 0;
}

}  // namespace

std::string ForeignFileIn(const fs::path& directory) {
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, code)) {
    if (!IsIndexFile(entry.path()) || !entry.is_regular_file(code)) {
      return directory.string() + " holds files that are not part of an index (" +
             entry.path().filename().string() + "); not using it for one";
    }
  }
  return {};
}

namespace {

// Removes the index's files; the caller has checked there is nothing else.
bool RemoveIndexFiles(const fs::path& directory, std::string& error) {
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, code)) fs::remove(entry.path(), code);
  if (code) error = "cannot clear " + directory.string() + ": " + code.message();
  return !code;
}

// Creates the directory when absent; false, with `error` set, when that
// fails or the directory holds anything but an index.
bool PrepareDirectory(const std::string& directory, std::string& error) {
  std::error_code code;
  fs::create_directories(directory, code);
  if (code) error = "cannot create " + directory + ": " + code.message();
  else error = ForeignFileIn(directory);
  return error.empty();
}

OpenedIndex Failure(std::string error) {
  OpenedIndex opened;
  opened.error = std::move(error);
  return opened;
}

}  // namespace

// Xapian's errors carry their type by name (they have no virtual functions).
bool IsDamagedIndexError(const Xapian::Error& error) {
  const std::string_view type = error.get_type();
  if (type == "DatabaseCorruptError") return true;
  const bool systemFailed = error.get_error_string() != nullptr;
  const bool unreadable = type == "DatabaseOpeningError" || type == "DatabaseVersionError" ||
                          type == "DatabaseError";  // "EOF reading block", say
  return unreadable && !systemFailed;
}

bool IsOurIndex(const Xapian::Database& database) { return database.get_metadata(kFormatKey) == kFormat; }

OpenedIndex RebuildIndex(const std::string& directory) {
  std::string error;
  if (!PrepareDirectory(directory, error) || !RemoveIndexFiles(directory, error)) return Failure(error);
  try {
    OpenedIndex opened;
    opened.database.emplace(directory, Xapian::DB_CREATE_OR_OVERWRITE | Xapian::DB_BACKEND_GLASS);
    opened.database->set_metadata(kFormatKey, kFormat);
    opened.database->commit();
    opened.rebuilt = true;
    return opened;
  } catch (const Xapian::Error& e) {
    return Failure("cannot create an index in " + directory + ": " + e.get_description());
  }
}

OpenedIndex OpenIndexForWriting(const std::string& directory) {
  std::string error;
  if (!PrepareDirectory(directory, error)) return Failure(error);
  try {
    OpenedIndex opened;
    opened.database.emplace(directory, Xapian::DB_CREATE_OR_OPEN | Xapian::DB_BACKEND_GLASS);
    if (IsOurIndex(*opened.database)) return opened;
    const bool fresh = opened.database->get_doccount() == 0 && opened.database->metadata_keys_begin() ==
                                                                   opened.database->metadata_keys_end();
    if (fresh) {
      opened.database->set_metadata(kFormatKey, kFormat);
      opened.database->commit();
      return opened;
    }
  } catch (const Xapian::DatabaseLockError&) {
    return Failure("the index in " + directory + " is being written by another process");
  } catch (const Xapian::Error& e) {
    if (!IsDamagedIndexError(e)) return Failure("cannot open the index in " + directory + ": " + e.get_description());
    // Damaged or of another format: rebuilt below.
  }
  OpenedIndex rebuilt = RebuildIndex(directory);
  return rebuilt;
}

}  // namespace quillmoor
