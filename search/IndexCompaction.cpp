#include "search/IndexCompaction.h"

#include "search/IndexDirectory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// Rewritten when an update touched at least this share of the atlases.
constexpr int kCompactAtOneIn = 8;

std::string SiblingOf(const std::string& directory) {
  fs::path path = fs::path(directory).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();  // "index/" names "index"
  return path.string() + ".compacting";
}

}  // namespace

bool WorthCompacting(int changedAtlases, int indexedAtlases) {
  return changedAtlases > 0 && changedAtlases * kCompactAtOneIn >= indexedAtlases;
}

bool CompactIntoPlace(Xapian::Database& index, const std::string& directory, std::string& error) {
  const std::string sibling = SiblingOf(directory);
  std::error_code code;
  if (fs::exists(sibling, code)) {
    // Left by a rewrite cut short, unless somebody keeps files of their own there.
    error = ForeignFileIn(sibling);
    if (!error.empty()) return false;
    fs::remove_all(sibling, code);
  }
  try {
    index.compact(sibling);
  } catch (const Xapian::Error& e) {
    error = "cannot compact the index in " + directory + ": " + e.get_description();
    fs::remove_all(sibling, code);
    return false;
  }
  if (renameat2(AT_FDCWD, sibling.c_str(), AT_FDCWD, directory.c_str(), RENAME_EXCHANGE) != 0) {
    error = "cannot put the compacted index in place of " + directory + ": " + std::strerror(errno);
    fs::remove_all(sibling, code);
    return false;
  }
  return true;
}

void RemoveReplacedIndex(const std::string& directory) {
  std::error_code ignored;
  fs::remove_all(SiblingOf(directory), ignored);
}

}  // namespace quillmoor
