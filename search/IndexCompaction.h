#pragma once
// Rewrites an index with Xapian's compaction once a large part of it has
// been written. Written atlas by atlas, with a commit every few, Xapian's
// tables are left with half-full blocks and many small posting chunks; the
// compacted copy holds the same documents in about two thirds of the room.

#include <xapian.h>

#include <string>

namespace quillmoor {

// Whether an update that wrote or removed `changedAtlases` of an index now
// holding `indexedAtlases` has left enough slack to be worth a rewrite.
bool WorthCompacting(int changedAtlases, int indexedAtlases);

// Compacts `index`, opened from `directory`, into a folder beside it and
// swaps the two at once, so that a search opening the index meanwhile finds
// one of them whole. The caller holds the index open for writing, so that
// nobody changes it meanwhile, and closes it before calling
// RemoveReplacedIndex. False, with `error` set, when anything fails; the
// index is then left as it was.
bool CompactIntoPlace(Xapian::Database& index, const std::string& directory, std::string& error);

// Removes the index that CompactIntoPlace swapped out.
void RemoveReplacedIndex(const std::string& directory);

}  // namespace quillmoor
