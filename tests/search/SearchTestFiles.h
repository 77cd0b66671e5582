#pragma once
// What the index tests share: sample atlases copied into a scratch library
// (so files can be changed, removed and added), and a listing of a
// directory that shows whether anything in it was written.

#include "search/IndexedAtlas.h"

#include <map>
#include <string>
#include <vector>

namespace quillmoor::test {

// The sample atlas "atlases/CODE.pdf" beside the program (or the default
// atlas for "16G101-1"), as the catalogue would list it, id = code.
IndexedAtlas SampleIndexedAtlas(const std::string& code);

// Copies the sample atlases `codes` into `dir`; the list points at the copies.
std::vector<IndexedAtlas> CopySampleAtlases(const std::string& dir, const std::vector<std::string>& codes);

// Copies the PDF fixture `fileName` into `dir` as the atlas `code` (its id
// too), titled "title of CODE".
IndexedAtlas CopyFixtureAtlas(const std::string& dir, const std::string& code, const char* fileName);

// Every file under `dir` with its size and modification time.
std::map<std::string, std::string> DirectorySnapshot(const std::string& dir);

}  // namespace quillmoor::test
