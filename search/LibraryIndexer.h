#pragma once
// Brings the library's index up to date with the catalogue: every atlas
// whose PDF is present, its outline titles and the text of every page. A
// file whose size and modification time are unchanged is not read again; a
// changed file's pages are replaced; an atlas that left the catalogue or
// whose file is gone leaves the index. A file that cannot be read, or has no
// text, is recorded as such and not tried again until it changes (see
// ListAtlasesWithoutText for the latter). Work is
// committed as it goes, so searches see what is indexed so far.

#include "search/IndexedAtlas.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace quillmoor {

struct IndexReport {
  bool ok = false;
  std::string error;     // why the index could not be written, when !ok
  bool rebuilt = false;  // the index found was damaged or foreign and was replaced
  bool cancelled = false;
  int read = 0;       // files read and indexed (with text or without)
  int unchanged = 0;  // files not read: the index already holds them
  int failed = 0;     // files that could not be read as a PDF
  int noText = 0;     // of those read, the ones with no text on any page
  int missing = 0;    // atlases without a file
  int removed = 0;    // atlases whose pages left the index
  int pages = 0;      // page documents written
};

// Called after each atlas with the count done and the total.
using IndexProgress = std::function<void(int done, int total)>;

class LibraryIndexer {
 public:
  explicit LibraryIndexer(std::string indexDirectory);

  // Safe to call from any one thread at a time; `cancel`, when set, stops it
  // between pages, leaving the index consistent (the atlas being read is
  // read again next time).
  IndexReport update(const std::vector<IndexedAtlas>& atlases, const IndexProgress& progress = {},
                     const std::atomic<bool>* cancel = nullptr) const;

 private:
  std::string directory_;
};

}  // namespace quillmoor
