#pragma once
// Reading the library's index, beside an indexer that may be writing it and
// sees only what that one has committed so far.

#include <xapian.h>

#include <functional>
#include <string>

namespace quillmoor {

// Opens the index in `directory` for reading and hands it to `read`. An
// indexer committing meanwhile may retire the revision being read, or put a
// compacted index in place of the one being opened; `read` then runs again
// on the newest one. Returns why nothing could be read (no index yet, one
// of another format, a Xapian error or any other std::exception), or
// nothing when `read` ran to its end. Other exceptions pass through, so
// that `read` can stop itself with one of its own.
std::string ReadIndex(const std::string& directory, const std::function<void(const Xapian::Database&)>& read);

}  // namespace quillmoor
