#pragma once
// The atlases the library index covers: every atlas of the catalogue in the
// data directory, with the PDF the path sheet names for it.

#include "search/IndexedAtlas.h"

#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

// Nothing, with `error` set, when the catalogue database cannot be read.
// An atlas the path sheet does not name has an empty path.
std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error);

}  // namespace quillmoor
