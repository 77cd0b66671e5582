// The catalogue sources on real files: a keyed catalogue made by
// quillmoor-tool and a path sheet made by tools/make-path-sheet.py.

#include "BuildConfig.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueTreeText.h"
#include "catalogue/Edition.h"
#include "tests/catalogue/CatalogueFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace quillmoor {
namespace {

using test::CatalogueTables;

// Four categories: 3 lies under 2, which lies under 1, and 4 lies directly under 1. The single
// atlas sits in category 3, so category 4 has none.
const std::string kCategories =
    "sublibid\tsublibname\tupsublibid\n"
    "1\t结构专业\t\n"
    "2\t混凝土结构\t1\n"
    "3\t平法施工图\t2\n"
    "4\t钢结构\t1\n";
const std::string kAtlases =
    "id\ttitle\tcode\tcode2\tClassID\n"
    "1\t现浇混凝土框架、剪力墙、梁、板\t16G101-1\t1\t3\n";

// By default these are the sources the program itself uses. Tests override the key or edition to
// make the database fail.
CatalogueSources SourcesFor(const QString& dir, const std::string& key = build::kResourcePassword,
                            const std::string& edition = kStructureEditionLabel) {
  return CatalogueSources(edition, dir.toStdString(), key);
}

std::string BuildTreeText(CatalogueSources& sources) {
  return CatalogueTreeText(LoadCatalogue(sources));
}

struct PathCase {
  const char* id;
  const char* path;
};

// In this order, so that searches go back to earlier rows as well as forward.
const PathCase kPathCases[] = {
    {"3", "/data/later/3.pdf"},
    {"1", "/data/first/1.pdf"},      // the first of two rows for id 1
    {"4", "/data/slash//4.pdf"},     // a folder ending with the separator keeps it
    {"5", ""},                       // no folder
    {"6", ""},                       // no file name
    {"7", ""},                       // not on the sheet
    {"3", "/data/later/3.pdf"},
};

// The sheet has two rows for id 1, and the first row's path is the one returned. A folder that
// already ends in '/' still gets a separator added, giving "/data/slash//4.pdf". A row with an
// empty folder or an empty file name yields "", the same as an id missing from the sheet.
TEST(AtlasPath, ComposesFolderSeparatorAndFileName) {
  const QString dir = test::MakeCatalogueDir("atlas-path", {kCategories, kAtlases,
                                                            "id\t图集所在文件夹\t文件名\n"
                                                            "3\t/data/later\t3.pdf\n"
                                                            "1\t/data/first\t1.pdf\n"
                                                            "1\t/data/second\t1b.pdf\n"
                                                            "4\t/data/slash/\t4.pdf\n"
                                                            "5\t\t5.pdf\n"
                                                            "6\t/data/six\t\n"});
  CatalogueSources sources = SourcesFor(dir);
  // Each test opens the sheet before asking for paths.
  sources.OpenPathSheet();
  for (const PathCase& c : kPathCases) EXPECT_EQ(sources.AtlasPath(c.id), c.path) << "id " << c.id;
}

TEST(AtlasPath, IsEmptyWithoutPathSheet) {
  const QString dir = test::MakeCatalogueDir("no-sheet", {kCategories, kAtlases, std::nullopt});
  CatalogueSources sources = SourcesFor(dir);
  sources.OpenPathSheet();
  EXPECT_EQ(sources.AtlasPath("1"), "");
}

// A directory carrying the sheet's file name is treated like no sheet at all: every path is empty.
TEST(AtlasPath, ADirectoryNamedLikeTheSheetIsNoSheet) {
  const QString dir = test::MakeCatalogueDir("sheet-directory", {kCategories, kAtlases, std::nullopt});
  ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("结构.xls")));
  CatalogueSources sources = SourcesFor(dir);
  sources.OpenPathSheet();
  EXPECT_EQ(sources.AtlasPath("1"), "");
}

TEST(LoadAtlases, CountsTheHeaderRowAndEmptiesTheGridForNone) {
  const QString dir = test::MakeCatalogueDir("load-atlases", {kCategories, kAtlases, std::nullopt});
  CatalogueSources sources = SourcesFor(dir);
  sources.OpenCatalogueDatabase();
  // The count includes the header row. One atlas in category 3 gives 2, and the grid is read
  // 1-based: row 2, column 3 is the first atlas's code.
  EXPECT_EQ(sources.LoadAtlases("3"), 2);
  EXPECT_EQ(sources.AtlasGrid().Text(2, 3), "16G101-1");
  // For a category without atlases, the count is 0 and even the header row is gone.
  EXPECT_EQ(sources.LoadAtlases("4"), 0);
  EXPECT_TRUE(sources.AtlasGrid().IsEmpty());
}

// Sources that cannot be read leave the tree empty or without paths; the
// user is told nothing, the diagnostics say why.
struct FailureCase {
  const char* name;
  bool removeDatabase;
  std::string key;
  std::string edition;
  bool withSheet;
  // An empty string means CatalogueTreeText printed nothing.
  const char* tree;
  std::vector<std::string> diagnostics;  // what each diagnostic begins with
};

// Lets gtest show the case's name instead of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SourcesThatFail : public testing::TestWithParam<FailureCase> {};

TEST_P(SourcesThatFail, GiveTheirTreeAndDiagnostics) {
  const FailureCase& c = GetParam();
  const QString dir = test::MakeCatalogueDir(
      QString::fromLatin1(c.name),
      {kCategories, kAtlases, c.withSheet ? std::optional<std::string>("id\t图集所在文件夹\t文件名\n1\t/a\t1.pdf\n")
                                          : std::nullopt});
  if (c.removeDatabase) {
    ASSERT_TRUE(QFile::remove(dir + "/struct.dll"));
  }
  // The capture starts before the sources are built, so messages raised while opening them are
  // caught too.
  const test::DiagnosticCapture diagnostics;
  CatalogueSources sources = SourcesFor(dir, c.key, c.edition);
  EXPECT_EQ(BuildTreeText(sources), c.tree);
  // The number of diagnostics must match exactly. On a mismatch, every message is printed to show
  // what came instead.
  ASSERT_EQ(diagnostics.Messages().size(), static_cast<qsizetype>(c.diagnostics.size()))
      << diagnostics.Messages().join('\n').toStdString();
  for (std::size_t i = 0; i < c.diagnostics.size(); ++i) {
    const QString& message = diagnostics.Messages()[static_cast<qsizetype>(i)];
    // Only a prefix is compared. This lets WrongKey name SQLite's own reason while other cases
    // give just the fixed text.
    EXPECT_TRUE(message.startsWith(QString::fromStdString(c.diagnostics[i]))) << message.toStdString();
  }
}

// Each level indents two more spaces. The atlas line here has an empty file column because no
// sheet exists.
const char kTreeWithoutPaths[] =
    "C\t结构专业\t1\n"
    "  C\t混凝土结构\t2\n"
    "    C\t平法施工图\t3\n"
    "      A\t[×]16G101-1\t现浇混凝土框架、剪力墙、梁、板\t\t1\n"
    "  C\t钢结构\t4\n";

// A missing database and an unknown edition give the same two messages. A wrong key adds SQLite's
// reason to both. A missing path sheet is silent and still yields the full tree without paths.
INSTANTIATE_TEST_SUITE_P(
    Table, SourcesThatFail,
    testing::Values(
        FailureCase{"MissingDatabase", true, build::kResourcePassword, kStructureEditionLabel, true, "",
                    {"数据库连接失败！", "取表内容失败！"}},
        FailureCase{"WrongKey", false, "0123456789abcdef", kStructureEditionLabel, true, "",
                    {"数据库连接失败！file is encrypted or is not a database",
                     "取表内容失败！file is encrypted or is not a database"}},
        FailureCase{"UnknownEdition", false, build::kResourcePassword, "其他版", true, "",
                    {"数据库连接失败！", "取表内容失败！"}},
        FailureCase{"MissingPathSheet", false, build::kResourcePassword, kStructureEditionLabel, false,
                    kTreeWithoutPaths, {}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
