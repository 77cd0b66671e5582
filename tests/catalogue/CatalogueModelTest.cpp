// The catalogue read from a real keyed catalogue and path sheet, without any
// widget: its order, its atlases' facts, a recorded file, a failed read.

#include "BuildConfig.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/CatalogueTreeText.h"
#include "catalogue/Edition.h"
#include "tests/catalogue/CatalogueFixtures.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

namespace quillmoor {
namespace {

// Every test reads the catalogue the way the program does: structure edition, the given directory,
// and the build's resource password.
Catalogue Load(const QString& dir) {
  CatalogueSources sources(kStructureEditionLabel, dir.toStdString(), build::kResourcePassword);
  return LoadCatalogue(sources);
}

// The count is only EXPECTed, so a second entry is reported but the test still goes on with the
// first entry's atlas.
const CatalogueAtlas& OnlyAtlas(const Catalogue& catalogue, const std::string& id) {
  const std::vector<int> entries = catalogue.entriesOfAtlas(id);
  EXPECT_EQ(entries.size(), 1u) << id;
  return *catalogue.atlas(entries.front());
}

class CatalogueModelTest : public testing::Test {
 protected:
  // The edge-case directory is made once for the whole suite and shared by its tests. A test that
  // needs other tables makes a directory of its own rather than changing this one.
  static void SetUpTestSuite() { dir_ = test::MakeCatalogueDir("model-edge-cases", test::kEdgeCaseTables); }

  static QString dir_;
};

QString CatalogueModelTest::dir_;

TEST_F(CatalogueModelTest, ReadsTheCatalogueInTreeOrder) {
  const Catalogue catalogue = Load(dir_);
  EXPECT_EQ(CatalogueTreeText(catalogue), test::ExpectedEdgeCaseTree(dir_));
  EXPECT_FALSE(catalogue.databaseUnreadable);
  EXPECT_FALSE(catalogue.pathSheetUnreadable);
  EXPECT_EQ(catalogue.atlasCount(), 6);
}

struct AtlasCase {
  const char* id;
  const char* code;  // never marked, whatever the level
  std::string file;  // "@DIR@" stands for the catalogue's directory
  int level;
  std::vector<std::string> categoryPath;
};

TEST_F(CatalogueModelTest, KnowsEachAtlasAndWhereItStands) {
  // Atlas 105's path points into the catalogue's own directory at a file that is never made. So it
  // has a recorded file, yet, like all six, no file present.
  const AtlasCase cases[] = {
      {"102", "A-1", "", 1, {"甲"}},
      {"101", "A-2", "/p/a2.pdf", 1, {"甲"}},
      {"103", "B-1", "", 2, {"甲", "二级"}},
      {"104", "C-1", "", 3, {"甲", "二级", "B-三级"}},
      {"105", "D-1", "@DIR@/missing.pdf", 4, {"甲", "二级", "A-三级", "L4-有图集"}},
      {"107", "F-1", "/p/f1.pdf", 2, {"乙", "Y-二级"}},
  };
  const Catalogue catalogue = Load(dir_);
  for (const AtlasCase& c : cases) {
    SCOPED_TRACE(c.id);
    std::string file = c.file;
    // "@DIR@" is five characters long. For example, "@DIR@/missing.pdf" becomes
    // "<dir>/missing.pdf".
    if (file.starts_with("@DIR@")) file.replace(0, 5, dir_.toStdString());
    const CatalogueAtlas& atlas = OnlyAtlas(catalogue, c.id);
    EXPECT_EQ(atlas.code, c.code);
    EXPECT_EQ(atlas.file, file);
    // Whether a file is recorded follows only from a non-empty path, not from the file existing.
    EXPECT_EQ(atlas.hasRecordedFile(), !file.empty());
    EXPECT_FALSE(atlas.isFilePresent());
    EXPECT_EQ(atlas.level, c.level);
    EXPECT_EQ(catalogue.categoryPath(catalogue.entriesOfAtlas(c.id).front()), c.categoryPath);
  }
  // Category 6 lies below the last level: its atlas is not read.
  EXPECT_TRUE(catalogue.entriesOfAtlas("106").empty());
}

// Recording a file for an atlas id changes every entry of that atlas, returns those entries, and
// returns nothing for an unknown id.
TEST_F(CatalogueModelTest, ARecordedFileCountsForEveryEntryOfItsAtlas) {
  test::CatalogueTables tables = test::kEdgeCaseTables;
  // The same atlas id under categories 1 and 11 gives atlas 108 two entries in the tree: one under
  // 甲 and one under 乙 / X-二级.
  tables.atlases += "108\t第八\tG-1\t2\t1\n"
                    "108\t第八\tG-1\t1\t11\n";
  const QString dir = test::MakeCatalogueDir("model-shared-atlas", tables);
  Catalogue catalogue = Load(dir);
  // MakeCatalogueDir always writes struct.dll, so it serves as an existing file without creating
  // one.
  const std::string present = (dir + "/struct.dll").toStdString();

  const std::vector<int> entries = catalogue.entriesOfAtlas("108");
  ASSERT_EQ(entries.size(), 2u);
  // The returned entries are both entries of 108, in the order entriesOfAtlas gives them.
  EXPECT_EQ(catalogue.recordFile("108", present), entries);
  for (int entry : entries) {
    EXPECT_EQ(catalogue.atlas(entry)->file, present);
    EXPECT_TRUE(catalogue.atlas(entry)->isFilePresent());
  }
  EXPECT_EQ(catalogue.categoryPath(entries[0]), (std::vector<std::string>{"甲"}));
  EXPECT_EQ(catalogue.categoryPath(entries[1]), (std::vector<std::string>{"乙", "X-二级"}));
  EXPECT_TRUE(catalogue.recordFile("999", present).empty());
}

TEST_F(CatalogueModelTest, AnUnreadableDatabaseGivesAnEmptyCatalogueWithItsProblem) {
  const QString dir = test::MakeCatalogueDir("model-unreadable", test::kEdgeCaseTables);
  ASSERT_TRUE(QFile::remove(dir + "/struct.dll"));
  // The load below is expected to emit diagnostics. They are collected here for the load's
  // duration, and nothing checks them.
  const test::DiagnosticCapture quiet;
  const Catalogue catalogue = Load(dir);
  EXPECT_TRUE(catalogue.databaseUnreadable);
  EXPECT_EQ(catalogue.entryCount(), 0);
  EXPECT_TRUE(catalogue.treeOrder().empty());
}

}  // namespace
}  // namespace quillmoor
