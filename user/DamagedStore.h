#pragma once
// A store that cannot be read is kept for the user (it may still hold
// bookmarks worth saving by hand) but moved out of the way of a new one.

#include <ctime>
#include <string>

namespace quillmoor {

struct MovedAside {
  std::string path;     // where the store now lies; empty when it could not be moved
  std::string failure;  // why not
};

// Renames the store at `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (local time
// of `now`; "-2", "-3"... added when that name is taken), with its -wal and
// -shm files.
MovedAside MoveDamagedStoreAside(const std::string& path, std::time_t now);

}  // namespace quillmoor
