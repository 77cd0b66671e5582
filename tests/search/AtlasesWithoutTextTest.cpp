// Atlases without a text layer (scans): the index records them as it reads
// them and lists them, for as long as they are so and in the library.

#include "search/AtlasesWithoutText.h"
#include "search/LibraryIndexer.h"

#include "tests/search/SearchTestFiles.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// "CODE title" of every atlas listed.
std::vector<std::string> Listed(const std::string& indexDir) {
  // A failed listing fails the test, but whatever atlases it holds are still returned for
  // comparison.
  const AtlasesWithoutText listed = ListAtlasesWithoutText(indexDir);
  EXPECT_TRUE(listed.ok) << listed.error;
  std::vector<std::string> atlases;
  for (const IndexedAtlas& atlas : listed.atlases) atlases.push_back(atlas.code + " " + atlas.title);
  return atlases;
}

// One step applied to the catalogue, or to files in the library, before the index is updated.
// listed is what must be listed afterwards.
struct LibraryChange {
  const char* what;
  std::function<void(std::vector<IndexedAtlas>& atlases)> change;
  std::vector<std::string> listed;
};

TEST(AtlasesWithoutText, AreListedWhileTheyHaveNoTextAndStayInTheLibrary) {
  QTemporaryDir dir;
  const std::string library = dir.filePath(QStringLiteral("library")).toStdString();
  const std::string indexDir = dir.filePath(QStringLiteral("index")).toStdString();
  fs::create_directories(library);
  // atlases[0] is the sample, which has text and is never listed. SCAN-1 and SCAN-2 are copies of
  // one scanned fixture.
  std::vector<IndexedAtlas> atlases = test::CopySampleAtlases(library, {"16G362"});
  atlases.push_back(test::CopyFixtureAtlas(library, "SCAN-1", "scanned.pdf"));
  atlases.push_back(test::CopyFixtureAtlas(library, "SCAN-2", "scanned.pdf"));
  // The path is kept so later steps can overwrite or delete SCAN-1's file.
  const std::string scan1 = atlases[1].path;

  // The steps run in order, each on the index and catalogue left by the one before. The second
  // step checks that reindexing unchanged files leaves the list the same.
  const LibraryChange steps[] = {
      {"first indexed", [](auto&) {}, {"SCAN-1 title of SCAN-1", "SCAN-2 title of SCAN-2"}},
      {"unchanged", [](auto&) {}, {"SCAN-1 title of SCAN-1", "SCAN-2 title of SCAN-2"}},
      {"one given a text layer",
       [&](auto&) { fs::copy_file(test::PdfFixture("search-words.pdf"), scan1, fs::copy_options::overwrite_existing); },
       {"SCAN-2 title of SCAN-2"}},
      {"a scan again, retitled",
       [&](auto& list) {
         fs::copy_file(test::PdfFixture("scanned.pdf"), scan1, fs::copy_options::overwrite_existing);
         // Only the catalogue entry changes, so the listing must show the new title.
         list[1].title = "扫描版";
       },
       {"SCAN-1 扫描版", "SCAN-2 title of SCAN-2"}},
      {"one's file gone", [&](auto&) { fs::remove(scan1); }, {"SCAN-2 title of SCAN-2"}},
      {"the other gone from the catalogue", [](auto& list) { list.pop_back(); }, {}},
  };
  for (const LibraryChange& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(atlases);
    // A new indexer each step over the same directory, so the list comes from the index on disk
    // and not from the indexer object.
    const IndexReport report = LibraryIndexer(indexDir).update(atlases);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(Listed(indexDir), step.listed);
  }
}

// A directory that was never indexed must report an error instead of an empty list.
TEST(AtlasesWithoutText, NoIndexIsAFailureNotAnEmptyList) {
  QTemporaryDir dir;
  const AtlasesWithoutText listed = ListAtlasesWithoutText(dir.filePath(QStringLiteral("none")).toStdString());
  EXPECT_FALSE(listed.ok);
  EXPECT_FALSE(listed.error.empty());
  EXPECT_TRUE(listed.atlases.empty());
}

}  // namespace
}  // namespace quillmoor
