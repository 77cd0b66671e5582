// Bad PDFs, and things that are no file, where the program meets them: as
// the default atlas 16G101-1.pdf at start-up and as an atlas of the catalogue
// opened by double-click and by Enter. The window comes up, the viewer shows
// what the engine makes of the file (an empty page area where nothing can be
// shown), pages turn and outline entries open without harm, no message box
// appears and nothing is written.

#include "tests/common/MainWindowFixture.h"
#include "tests/hardening/CaseTimeLimit.h"
#include "tests/hardening/DamagedBytes.h"
#include "tests/hardening/DirectorySnapshot.h"
#include "tests/hardening/HardeningData.h"
#include "tests/hardening/ProgramWindow.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/viewer/DocumentSession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <ostream>
#include <string>

namespace quillmoor {
namespace {

using test::WrittenFrom;

QByteArray Bytes(const std::string& path) { return test::ReadFileBytes(QString::fromStdString(path)); }
QByteArray Fixture(const char* name) { return Bytes(test::PdfFixture(name)); }
QByteArray DefaultAtlas() { return Bytes(test::SampleAtlas(kDefaultAtlasName)); }

QByteArray CutNearStart() { return DefaultAtlas().left(1000); }
QByteArray CutInHalf() { return DefaultAtlas().left(DefaultAtlas().size() / 2); }
QByteArray TrailerCutOff() { return DefaultAtlas().chopped(100); }
QByteArray SomeFlippedBits() { return test::FlipBits(DefaultAtlas(), 40, 11); }
QByteArray ManyFlippedBits() { return test::FlipBits(DefaultAtlas(), 4000, 12); }

QByteArray ZeroPages() { return test::ZeroPagePdf(); }
QByteArray Encrypted() { return Fixture("encrypted.pdf"); }
QByteArray HugePage() { return Fixture("huge-page.pdf"); }
QByteArray ManyPages() { return Fixture("many-pages.pdf"); }
QByteArray OutlineLoop() { return Fixture("outline-loop.pdf"); }
QByteArray BadOutline() { return Fixture("bad-outline.pdf"); }

// What MuPDF repairs of a damaged file: the viewer must agree with what
// `mutool pages` finds in it, in a process of its own.
constexpr int kRecovered = -1;
enum class Picture { Shown, None, Recovered };

struct PdfCase {
  const char* name;
  bool (*place)(const QString& path);
  int pages;     // what the page-count box shows
  Picture picture;
  int outlineRows;
  const char* why;  // the reason a file that is there does not open
  std::chrono::seconds limit = test::kUsualCaseLimit;
};

constexpr char kDamaged[] = "文件损坏或不是PDF";

void PrintTo(const PdfCase& c, std::ostream* out) { *out << c.name; }

class PdfFile : public testing::TestWithParam<PdfCase> {
 protected:
  // The viewer on page 1 of the file, as the row expects it.
  // The page count the row expects of `file`.
  static int ExpectedPages(const QString& file) {
    return GetParam().pages == kRecovered ? test::MutoolPageCount(file) : GetParam().pages;
  }

  // The viewer on page 1 of the file, as the row expects it.
  void expectPageOne(test::ProgramWindow& program, const QString& file) {
    const PdfCase& c = GetParam();
    const DocumentSession& session = *program.state().session;
    const test::ViewerShows shows = program.viewer();
    const int pages = ExpectedPages(file);
    EXPECT_EQ(shows.pageBox, QStringLiteral("1"));
    EXPECT_EQ(shows.pageCount, QString::number(pages));
    EXPECT_EQ(shows.outlineRows, c.outlineRows == kRecovered ? session.outlineCount() : c.outlineRows);
    EXPECT_EQ(shows.picture, c.picture == Picture::Recovered ? pages > 0 : c.picture == Picture::Shown);
    EXPECT_FALSE(test::AnyMessageBoxShown());
  }

  // What an opening from the catalogue shows: page 1 of a file that opens;
  // for anything else the viewer as it was (`before`) and why in the status line.
  void expectOpened(test::ProgramWindow& program, const test::ViewerShows& before, const QString& file) {
    const bool there = QFileInfo(file).isFile();
    if (there && ExpectedPages(file) > 0) {
      EXPECT_EQ(program.status(), test::OpeningHint("1", file));
      expectPageOne(program, file);
      return;
    }
    EXPECT_EQ(program.status(), there ? std::string("图集文件无法打开（") + GetParam().why + "）：" + file.toStdString()
                                      : test::OpeningHint("1", file));
    EXPECT_EQ(program.viewer(), before);
    EXPECT_FALSE(test::AnyMessageBoxShown());
  }
};

TEST_P(PdfFile, ViewerShowsWhatCanBeShownAndNothingIsWritten) {
  const PdfCase& c = GetParam();
  const test::CaseTimeLimit limit(c.name, c.limit);
  const QString dir =
      test::MakeDataDir(QString::fromLatin1(c.name), "id\t图集所在文件夹\t文件名\n1\t@DIR@\tdamaged.pdf\n");
  const QString atlasFile = dir + "/damaged.pdf";
  ASSERT_TRUE(QFile::remove(dir + "/" + kDefaultAtlasName));
  ASSERT_TRUE(c.place(dir + "/" + kDefaultAtlasName));
  ASSERT_TRUE(c.place(atlasFile));
  const test::DirectorySnapshot before = test::DirectorySnapshot::Take(dir);
  {
    test::ProgramWindow program(dir);
    ASSERT_TRUE(program.running()) << program.error().toStdString();
    {
      SCOPED_TRACE("default atlas at start");
      expectPageOne(program, dir + "/" + kDefaultAtlasName);
    }
    const int atlas = program.atlasWithId(QStringLiteral("1"));
    ASSERT_NE(atlas, 0);
    for (const bool byEnter : {false, true}) {
      SCOPED_TRACE(byEnter ? "opened again with Enter" : "opened from the catalogue");
      program.turnPages();
      program.openOutlineEntries();
      const test::ViewerShows shown = program.viewer();
      byEnter ? program.pressEnterOn(atlas) : program.doubleClick(atlas);
      expectOpened(program, shown, atlasFile);
    }
  }
  EXPECT_EQ(test::DirectorySnapshot::Take(dir).ChangesSince(before), "");
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, PdfFile,
    testing::Values(
        PdfCase{"CutNearTheStart", WrittenFrom<CutNearStart>, kRecovered, Picture::Recovered, kRecovered, kDamaged},
        PdfCase{"CutInHalf", WrittenFrom<CutInHalf>, kRecovered, Picture::Recovered, kRecovered, kDamaged},
        PdfCase{"TrailerCutOff", WrittenFrom<TrailerCutOff>, kRecovered, Picture::Recovered, kRecovered, kDamaged},
        PdfCase{"SomeFlippedBits", WrittenFrom<SomeFlippedBits>, kRecovered, Picture::Recovered, kRecovered, kDamaged},
        PdfCase{"ManyFlippedBits", WrittenFrom<ManyFlippedBits>, kRecovered, Picture::Recovered, kRecovered, kDamaged},
        PdfCase{"NeedsAPassword", WrittenFrom<Encrypted>, 0, Picture::None, 0, "已加密"},
        PdfCase{"NoPages", WrittenFrom<ZeroPages>, 0, Picture::None, 0, "没有页面"},
        // Drawn at the size of the page area, far below the engine's pixel limit.
        PdfCase{"HugePage", WrittenFrom<HugePage>, 1, Picture::Shown, 0, ""},
        PdfCase{"ThousandsOfPages", WrittenFrom<ManyPages>, 3000, Picture::Shown, 0, "", test::kLargeCaseLimit},
        PdfCase{"OutlineLoopsBack", WrittenFrom<OutlineLoop>, 2, Picture::Shown, 2, ""},
        PdfCase{"OutlineAimedAtNoPage", WrittenFrom<BadOutline>, 3, Picture::Shown, 7, ""},
        PdfCase{"NamedPipe", test::MakeNamedPipe, 0, Picture::None, 0, ""},
        PdfCase{"Directory", test::MakeDirectory, 0, Picture::None, 0, ""}),
    [](const testing::TestParamInfo<PdfCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
