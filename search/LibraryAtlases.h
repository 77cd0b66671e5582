#pragma once
// The atlases the library index covers: every atlas of the catalogue tree,
// with the PDF the tree names for it (the path sheet's, or the one the user
// recorded).

#include "search/IndexedAtlas.h"

#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class UiTreeAdapter;

// From a catalogue tree already built: one pass over its items, cheap enough
// for the UI thread. An atlas without a known file has an empty path.
std::vector<IndexedAtlas> ListLibraryAtlases(const UiTreeAdapter& catalogueTree);

// The same from the catalogue files in `dataDirectory`, built as the program
// builds its tree. Nothing, with `error` set, when the atlas table cannot be
// read.
std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error);

}  // namespace quillmoor
