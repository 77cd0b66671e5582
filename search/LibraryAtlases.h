#pragma once
// The atlases the library index covers: every atlas of the catalogue, with
// the PDF the catalogue names for it (the path sheet's, or the one the user
// recorded).

#include "search/IndexedAtlas.h"

#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class Catalogue;

// From a catalogue already read: one pass over its entries, cheap enough for
// the UI thread. An atlas without a known file has an empty path.
std::vector<IndexedAtlas> ListLibraryAtlases(const Catalogue& catalogue);

// The same from the catalogue files in `dataDirectory`, read as the program
// reads them. Nothing, with `error` set, when the atlas table cannot be read.
std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error);

}  // namespace quillmoor
