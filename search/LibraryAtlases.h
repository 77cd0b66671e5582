#pragma once
// The atlases the library index covers: every atlas of the catalogue, with
// the PDF the path sheet names for it.

#include "search/IndexedAtlas.h"

#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class CatalogueSources;

// From the catalogue the program has open (its database and path sheet
// opened already). Nothing, with `error` set, when the atlas table cannot
// be read. An atlas the path sheet does not name has an empty path.
std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(CatalogueSources& catalogue, std::string& error);

// The same from the catalogue files in `dataDirectory`.
std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error);

}  // namespace quillmoor
