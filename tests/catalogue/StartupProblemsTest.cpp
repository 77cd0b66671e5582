// What the status line says after start-up when part of the data directory
// cannot be read: the catalogue database, the path sheet, the default atlas.

#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "widgets/viewer/DocumentSession.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace quillmoor {
namespace {

// The catalogue lists one atlas, 16G101-2, whose path row names "@ATLASES@" as its folder. The
// default atlas the test copies in is a different file, which the expected status texts name as
// 16G101-1.pdf in the data directory.
const test::CatalogueTables kCatalogue{"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n",
                                       "id\ttitle\tcode\tcode2\tClassID\n1\t现浇混凝土板式楼梯\t16G101-2\t1\t1\n",
                                       "id\t图集所在文件夹\t文件名\n1\t@ATLASES@\t16G101-2.pdf\n"};

// Truncate drops the old content, so the file ends up holding exactly `bytes`. A failed ASSERT
// here returns only from this helper, not from the test that called it.
void Overwrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// Gives at most the first 300 bytes, or an empty array when the file cannot be opened.
// CutDefaultAtlas writes this prefix back over the whole file, leaving a truncated PDF.
QByteArray Cut(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(300) : QByteArray();
}

// One start-up case: a name that becomes the test name, a step that spoils the fresh data
// directory, the expected status text, and whether the page picture holds an image.
struct ProblemCase {
  const char* name;
  // Spoils the data directory; "@DIR@" in `said` stands for it.
  void (*spoil)(const QString& dir);
  const char* said;
  bool pagePicture;  // whether the default atlas shows
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

class StartupProblem : public testing::TestWithParam<ProblemCase> {};

// The order matters. The default atlas is copied in before `spoil` runs, because several cases
// remove or overwrite that copy. Only then does start-up read the directory.
TEST_P(StartupProblem, IsSaidInTheStatusLine) {
  const QString dir = test::MakeCatalogueDir("startup", kCatalogue);
  ASSERT_TRUE(QFile::copy(test::programDir() + "/" + kDefaultAtlasName, dir + "/" + kDefaultAtlasName));
  GetParam().spoil(dir);
  const StartupResult started = test::StartShownMainWindow(dir);
  ASSERT_TRUE(started.state) << started.error.toStdString();
  // The data directory is a fresh temporary path on each run, so "@DIR@" is filled in here rather
  // than written into the table.
  const std::string said = QString::fromUtf8(GetParam().said).replace("@DIR@", dir).toStdString();
  EXPECT_EQ(StatusText(started.state->mainWindow.get()), said);
  auto* picture = FindElementAs<UiPictureShape>(started.state->mainWindow.get(), element::kPagePicture);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->hasImage(), GetParam().pagePicture);
  // Every case reports its problem through the status line alone, never through a message box.
  EXPECT_FALSE(test::AnyMessageBoxShown());
}

// The last argument names each instantiated test after its case, e.g.
// Table/StartupProblem.IsSaidInTheStatusLine/CutDefaultAtlas.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupProblem,
    testing::Values(
        ProblemCase{"AllReadable", [](const QString&) {}, "就绪：双击目录中的图集即可打开", true},
        ProblemCase{"NoCatalogueDatabase", [](const QString& dir) { QFile::remove(dir + "/struct.dll"); },
                    "目录数据库无法读取，详情见设置", true},
        ProblemCase{"DamagedCatalogueDatabase",
                    [](const QString& dir) { Overwrite(dir + "/struct.dll", QByteArray(4096, 'x')); },
                    "目录数据库无法读取，详情见设置", true},
        ProblemCase{"DamagedPathSheet",
                    [](const QString& dir) { Overwrite(dir + "/结构.xls", "not a workbook"); },
                    "图集路径表无法读取，详情见设置", true},
        ProblemCase{"EncryptedDefaultAtlas",
                    [](const QString& dir) {
                      // The copy is removed first because QFile::copy does not overwrite an
                      // existing file.
                      QFile::remove(dir + "/" + kDefaultAtlasName);
                      QFile::copy(test::fixtureDir() + "/pdf/encrypted.pdf", dir + "/" + kDefaultAtlasName);
                    },
                    "图集文件无法打开（已加密）：@DIR@/16G101-1.pdf", false},
        ProblemCase{"CutDefaultAtlas",
                    [](const QString& dir) {
                      // Cut(atlas) is evaluated as an argument before Overwrite opens the file
                      // with Truncate, so the first 300 bytes are read before the file is emptied.
                      const QString atlas = dir + "/" + kDefaultAtlasName;
                      Overwrite(atlas, Cut(atlas));
                    },
                    "图集文件无法打开（文件损坏或不是PDF）：@DIR@/16G101-1.pdf", false},
        // No default atlas is no news: the page area stays empty.
        ProblemCase{"NoDefaultAtlas", [](const QString& dir) { QFile::remove(dir + "/" + kDefaultAtlasName); },
                    "就绪：双击目录中的图集即可打开", false}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
