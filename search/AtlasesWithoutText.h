#pragma once
// The atlases of the library whose PDF has no text layer at all: every page
// only a picture, as a scan is. The index records them as it reads them, so
// that a search that finds nothing in them can say why.

#include "search/IndexedAtlas.h"

#include <string>
#include <vector>

namespace Xapian {
class WritableDatabase;  // not included: Qt code includes this header
}

namespace quillmoor {

struct AtlasesWithoutText {
  bool ok = false;
  std::string error;  // why the index could not be read, when !ok
  std::vector<IndexedAtlas> atlases;  // id, code and title (no path), by code
};

// The atlases the index in `indexDirectory` holds without text, as its last
// update found them. Reads beside an indexer that is writing.
AtlasesWithoutText ListAtlasesWithoutText(const std::string& indexDirectory);

// For the indexer: records in the index being written that `atlas` has no
// text, or forgets it again (read anew, or gone from the library).
void RecordAtlasWithoutText(Xapian::WritableDatabase& index, const IndexedAtlas& atlas);
void ForgetAtlasWithoutText(Xapian::WritableDatabase& index, const std::string& atlasId);

}  // namespace quillmoor
