#pragma once
// What the user's store keeps: the atlases read, with the identity of their
// files; the recent list; the bookmarks with their notes.

#include "user/ReadingPlace.h"

#include <cstdint>
#include <string>

namespace quillmoor {

// A file known by its size and a digest of its first and last 64 KiB, so an
// atlas is still known when its file moves, and a different file under the
// same path is noticed. Unknown (size -1) when the file cannot be read.
struct FileIdentity {
  std::int64_t size = -1;
  std::string digest;  // hex

  bool known() const { return size >= 0 && !digest.empty(); }
  bool operator==(const FileIdentity&) const = default;
};

// An atlas as the store knows it: by its catalogue id and code (both empty
// for a PDF outside the catalogue) and by its file.
struct ReadAtlas {
  std::string atlasId;
  std::string code;
  std::string title;
  std::string path;  // where the file was last opened from
  FileIdentity identity;
};

// How an atlas met the store compares with what it knew of it.
enum class AtlasFileChange {
  Known,     // the same file at the same path
  New,       // never read before
  Moved,     // the same file, found at another path
  Replaced,  // the same atlas, but a different file than the one known
};

struct RecentAtlas {
  ReadAtlas atlas;
  ReadingPlace place;       // where it was left
  std::int64_t readAt = 0;  // seconds since the epoch
};

struct Bookmark {
  std::int64_t id = 0;
  ReadAtlas atlas;
  ReadingPlace place;
  std::string name;
  std::string note;
  std::int64_t createdAt = 0;  // seconds since the epoch
};

}  // namespace quillmoor
