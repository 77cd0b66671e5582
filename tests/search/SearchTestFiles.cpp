/*
 * These helpers put sample and fixture PDFs where the indexing tests can use them, each as an
 * IndexedAtlas holding id, code, title and path. They can also record a directory tree's files.
 * Copies overwrite any file of the same name, so setting up twice in one directory still works.
 */
#include "tests/search/SearchTestFiles.h"

#include "tests/viewer/PdfTestFiles.h"

#include <filesystem>

namespace quillmoor::test {

namespace fs = std::filesystem;

IndexedAtlas SampleIndexedAtlas(const std::string& code) {
  // 16G101-1 sits at the top of the samples, and every other code is looked up under atlases/.
  const std::string relative = code == "16G101-1" ? code + ".pdf" : "atlases/" + code + ".pdf";
  return {code, code, "title of " + code, SampleAtlas(relative.c_str())};
}

std::vector<IndexedAtlas> CopySampleAtlases(const std::string& dir, const std::vector<std::string>& codes) {
  std::vector<IndexedAtlas> atlases;
  for (const std::string& code : codes) {
    IndexedAtlas atlas = SampleIndexedAtlas(code);
    const std::string copy = dir + "/" + code + ".pdf";
    fs::copy_file(atlas.path, copy, fs::copy_options::overwrite_existing);
    // The returned atlas points at the copy, named after its code, and not at the sample.
    atlas.path = copy;
    atlases.push_back(atlas);
  }
  return atlases;
}

IndexedAtlas CopyFixtureAtlas(const std::string& dir, const std::string& code, const char* fileName) {
  const std::string copy = dir + "/" + code + ".pdf";
  fs::copy_file(PdfFixture(fileName), copy, fs::copy_options::overwrite_existing);
  return {code, code, "title of " + code, copy};
}

std::map<std::string, std::string> DirectorySnapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  // Every entry, directories included, is keyed by full path and mapped to its size and last write
  // time. Two snapshots differ when an entry appears, disappears or changes either value.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    files[entry.path().string()] =
        std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " " +
        std::to_string(entry.last_write_time().time_since_epoch().count());
  }
  return files;
}

}  // namespace quillmoor::test
