// Faults that arrive while the program runs, met through its main window: the
// open atlas's file changes or goes, the disk fills up, the catalogue
// database goes. Every case takes the same steps (an earlier path save, the
// atlas opened, the fault, pages turned and, when the atlas file changed, the
// page zoomed in to the deepest, the page exported, the atlas opened
// again from the catalogue, a path saved) and checks that the program answers
// throughout, tells the truth about what it did, and loses nothing the user
// saved.

#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "data/SqliteDatabase.h"
#include "data/SqliteStatement.h"
#include "data/TextGrid.h"
#include "widgets/ui/UiElements.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/hardening/CaseTimeLimit.h"
#include "tests/hardening/FileSizeLimit.h"
#include "tests/hardening/HardeningData.h"
#include "tests/hardening/ProgramWindow.h"
#include "tests/patheditor/DialogDriving.h"
#include "tests/printing/ViewerWindowDriver.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/viewer/PageView.h"

#include "BuildConfig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <optional>
#include <ostream>
#include <string>

namespace quillmoor {
namespace {

constexpr char kAtlasSheet[] = "id\t图集所在文件夹\t文件名\n1\t@DIR@\tatlas.pdf\n";
constexpr char kExportName[] = "导出.jpg";
constexpr char kOlderPicture[] = "an older picture, to be kept whole";
constexpr char kSaved[] = "添加成功！";
constexpr char kNotSaved[] = "添加失败！";
// Far below a page picture and a database's first page: every write fails.
constexpr rlim_t kFullDiskBytes = 1024;

// What a case's fault acts on.
struct FaultScene {
  QString atlasFile;
  QString database;
  std::optional<test::FileSizeLimit> fullDisk;  // while set, the disk is full
};

bool WriteOver(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
  QFile file(path);
  return file.open(mode) && file.write(bytes) == bytes.size();
}

// Changes in place, as a copy over a network share does: the program's open
// handle sees the new bytes.
void CutInHalf(FaultScene& s) { QFile(s.atlasFile).resize(QFileInfo(s.atlasFile).size() / 2); }
void Emptied(FaultScene& s) { QFile(s.atlasFile).resize(0); }
void OverwrittenWithOtherBytes(FaultScene& s) {
  WriteOver(s.atlasFile, QByteArray(QFileInfo(s.atlasFile).size(), '\x5a'), QIODevice::ReadWrite);
}
void ReplacedByAnotherPdf(FaultScene& s) {
  WriteOver(s.atlasFile, test::ReadFileBytes(test::SampleAtlasFile("22G101-1")), QIODevice::WriteOnly);
}
void AtlasDeleted(FaultScene& s) { QFile::remove(s.atlasFile); }
void DiskFull(FaultScene& s) { s.fullDisk.emplace(kFullDiskBytes); }
void DatabaseRemoved(FaultScene& s) { QFile::remove(s.database); }
// A new file under the old name: the program's connection still holds the old one.
void DatabaseReplacedByOtherBytes(FaultScene& s) {
  QFile::remove(s.database);
  WriteOver(s.database, QByteArray(4096, '\x33'), QIODevice::WriteOnly);
}

// Every page of the sample atlases has a drawing: a picture of nothing but
// paper is a page that could not be read.
bool ShowsADrawing(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height(); y += 4) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); x += 4)
      if (row[x] < 128) return true;
  }
  return false;
}

enum class Outcome { Done, Failed };

struct RunningFaultCase {
  const char* name;
  void (*fault)(FaultScene&);
  bool whileRendering;  // right after a page turn, while its picture is being made
  Outcome exported;
  Outcome pathSaved;
};

void PrintTo(const RunningFaultCase& c, std::ostream* out) { *out << c.name; }

// The faults that change the open atlas's file under the viewer.
bool ChangesTheAtlasFile(const RunningFaultCase& c) {
  for (auto* fault : {CutInHalf, Emptied, OverwrittenWithOtherBytes, ReplacedByAnotherPdf, AtlasDeleted})
    if (c.fault == fault) return true;
  return false;
}

class RunningFault : public testing::TestWithParam<RunningFaultCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    savedHome_ = qgetenv("HOME");
    qputenv("HOME", home_.path().toUtf8());  // the export dialog opens on its Desktop
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("Desktop")));
    ASSERT_TRUE(WriteOver(picture(), kOlderPicture, QIODevice::WriteOnly));
  }
  void TearDown() override { qputenv("HOME", savedHome_); }

  QString desktop() const { return home_.path() + QStringLiteral("/Desktop"); }
  QString picture() const { return desktop() + "/" + QString::fromUtf8(kExportName); }

  // Clicks a button of the main window without waiting for its picture.
  static void click(test::ProgramWindow& program, int id) {
    if (auto* button = FindElementAs<QAbstractButton>(program.state().mainWindow.get(), id))
      QTest::mouseClick(button, Qt::LeftButton);
  }

  // The export button, answered as a user does: the offered folder, our
  // name, yes to replacing the older picture. True when it said it failed.
  bool exportPage(test::ProgramWindow& program) {
    auto seen = std::make_shared<std::vector<test::SeenModal>>();
    test::AnswerModals(seen, [](QWidget* modal) {
      auto* dialog = test::AsFileDialog(modal);
      if (!dialog) return test::ClickMessageButton(modal, QMessageBox::Yes);
      test::TypeFileName(dialog, QString::fromUtf8(kExportName));
      test::ClickAccept(dialog);
    });
    click(program, element::kExportButton);
    bool failed = false;
    for (const test::SeenModal& modal : *seen) failed |= modal.text.startsWith(QStringLiteral("导出失败："));
    return failed;
  }

  // A failed export leaves the older picture whole and nothing beside it; a
  // done one a picture of the page, and the status line says where. A file
  // changed under the open atlas is never exported: its pages may come out
  // as blank paper without any error.
  void expectExport(test::ProgramWindow& program, bool failed) {
    EXPECT_EQ(failed, GetParam().exported == Outcome::Failed);
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromUtf8(kExportName)});
    if (failed) {
      EXPECT_EQ(test::ReadFileBytes(picture()), QByteArray(kOlderPicture));
    } else {
      EXPECT_EQ(program.status(), "图片已保存：" + picture().toStdString());
      EXPECT_TRUE(ShowsADrawing(QImage(picture()))) << "a page that could not be read, saved as if it had been";
    }
  }

  void expectPathSave(const test::SeenMessage& seen, const QStringList& stillShown, const QString& file) {
    const bool done = GetParam().pathSaved == Outcome::Done;
    EXPECT_EQ(seen.text.toStdString(), done ? kSaved : kNotSaved);
    // A failed save keeps the editor open with what was typed.
    EXPECT_EQ(stillShown, done ? QStringList{} : QStringList({QStringLiteral("1"), file}));
  }

  // Opening again reads the file as it is now.
  static void expectOpenedAsNow(test::ProgramWindow& program, const test::ViewerShows& before, const QString& file) {
    const bool there = QFileInfo(file).isFile();
    const int pages = there ? test::MutoolPageCount(file) : 0;
    if (pages > 0) {
      EXPECT_EQ(program.status(), test::OpeningHint("1", file));
      const test::ViewerShows shows = program.viewer();
      EXPECT_EQ(shows.pageBox, QStringLiteral("1"));
      EXPECT_EQ(shows.pageCount, QString::number(pages));
      return;
    }
    if (there)
      EXPECT_TRUE(QString::fromStdString(program.status()).startsWith(QStringLiteral("图集文件无法打开（")))
          << program.status();
    else
      EXPECT_EQ(program.status(), test::OpeningHint("1", file));
    EXPECT_EQ(program.viewer(), before);
  }

  // The earlier save is there, in a database the library finds sound.
  static void expectEarlierSaveKept(const QString& database, const QString& earlierFile) {
    SqliteDatabase db;
    SqliteStatement statement;
    ASSERT_TRUE(db.OpenWithKey(database.toStdString(), build::kResourcePassword)) << db.ErrorText();
    ASSERT_TRUE(statement.BindDatabase(db));
    TextGrid grid;
    int rows = 0;
    ASSERT_TRUE(statement.QueryToGrid("PRAGMA integrity_check", grid, &rows));
    ASSERT_EQ(rows, 2);
    EXPECT_EQ(grid[2][1], "ok");
    ASSERT_TRUE(statement.QueryToGrid("select path from Filepath where id=2", grid, &rows));
    ASSERT_EQ(rows, 2);
    EXPECT_EQ(QString::fromStdString(grid[2][1]), earlierFile);
  }

  QTemporaryDir home_;
  QByteArray savedHome_;
};

TEST_P(RunningFault, ProgramAnswersAndLosesNothing) {
  const RunningFaultCase& c = GetParam();
  const test::CaseTimeLimit limit(c.name, test::kUsualCaseLimit);
  const QString dir = test::MakeDataDir(QString::fromLatin1(c.name), kAtlasSheet);
  FaultScene scene{dir + "/atlas.pdf", dir + "/struct.dll", {}};
  ASSERT_TRUE(QFile::copy(test::SampleAtlasFile("16G101-2"), scene.atlasFile));
  const QString earlierFile = test::SampleAtlasFile("16G101-3");
  const QString laterFile = test::SampleAtlasFile("22G101-2");

  test::ProgramWindow program(dir);
  ASSERT_TRUE(program.running()) << program.error().toStdString();
  ASSERT_EQ(program.saveInPathEditor(QStringLiteral("2"), earlierFile).text.toStdString(), kSaved);
  const std::string tree = program.catalogueText();
  const int atlas = program.atlasWithId(QStringLiteral("1"));
  ASSERT_NE(atlas, 0);
  program.doubleClick(atlas);
  ASSERT_EQ(program.viewer().pageBox, QStringLiteral("1"));

  if (c.whileRendering) click(program, element::kNextPageButton);
  c.fault(scene);
  {
    SCOPED_TRACE("pages turned");
    program.turnPages();
    EXPECT_TRUE(test::WaitUntilPageSettled(program.state()));
  }
  if (ChangesTheAtlasFile(c)) {
    // The deepest zoom renders the changed file's page at its largest.
    SCOPED_TRACE("zoomed in");
    program.state().pageView->setZoomFactor(8.0);
    EXPECT_TRUE(test::WaitUntilPageSettled(program.state()));
  }
  {
    SCOPED_TRACE("page exported");
    expectExport(program, exportPage(program));
  }
  {
    SCOPED_TRACE("opened again from the catalogue");
    const test::ViewerShows before = program.viewer();
    program.doubleClick(atlas);
    expectOpenedAsNow(program, before, scene.atlasFile);
  }
  {
    SCOPED_TRACE("path saved");
    QStringList stillShown;
    const test::SeenMessage seen = program.saveInPathEditor(QStringLiteral("1"), laterFile, &stillShown);
    expectPathSave(seen, stillShown, laterFile);
  }
  scene.fullDisk.reset();
  EXPECT_EQ(program.catalogueText() == tree, c.pathSaved == Outcome::Failed) << "the tree as built, unless saved";
  EXPECT_FALSE(test::AnyMessageBoxShown());
  if (c.fault != DatabaseRemoved && c.fault != DatabaseReplacedByOtherBytes)
    expectEarlierSaveKept(scene.database, earlierFile);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunningFault,
    testing::Values(
        RunningFaultCase{"AtlasCutInHalf", CutInHalf, false, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasOverwrittenWithOtherBytes", OverwrittenWithOtherBytes, false, Outcome::Failed,
                         Outcome::Done},
        RunningFaultCase{"AtlasReplacedByAnotherPdf", ReplacedByAnotherPdf, false, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasEmptied", Emptied, false, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasDeleted", AtlasDeleted, false, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasCutInHalfWhileRendering", CutInHalf, true, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasOverwrittenWhileRendering", OverwrittenWithOtherBytes, true, Outcome::Failed,
                         Outcome::Done},
        RunningFaultCase{"AtlasReplacedWhileRendering", ReplacedByAnotherPdf, true, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasEmptiedWhileRendering", Emptied, true, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"AtlasDeletedWhileRendering", AtlasDeleted, true, Outcome::Failed, Outcome::Done},
        RunningFaultCase{"DiskFull", DiskFull, false, Outcome::Failed, Outcome::Failed},
        RunningFaultCase{"DatabaseRemoved", DatabaseRemoved, false, Outcome::Done, Outcome::Failed},
        RunningFaultCase{"DatabaseReplacedByOtherBytes", DatabaseReplacedByOtherBytes, false, Outcome::Done,
                         Outcome::Failed}),
    [](const testing::TestParamInfo<RunningFaultCase>& info) { return std::string(info.param.name); });

// The print scheduler goes away between start-up and a print: its socket is
// left with nothing behind it (stopped), or something takes the connection
// and never answers (hung half way, as a print server lost on the network
// looks). Either way the print button tells that no printer was found, in
// a bounded time, and the program goes on answering.
// A listening socket whose connections wait in its backlog, never read.
class SilentListener {
 public:
  explicit SilentListener(const QString& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd_ < 0 || static_cast<size_t>(name.size()) >= sizeof(address.sun_path)) return;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    listening_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 16) == 0;
  }
  ~SilentListener() {
    if (fd_ >= 0) close(fd_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  bool listening() const { return listening_; }

 private:
  int fd_;
  bool listening_ = false;
};

struct SchedulerCase {
  const char* name;
  bool answersNever;  // false: nothing listens at the socket
};

void PrintTo(const SchedulerCase& c, std::ostream* out) { *out << c.name; }

class PrintSchedulerGone : public testing::TestWithParam<SchedulerCase> {
 protected:
  void TearDown() override { cupsSetServer(nullptr); }
  QTemporaryDir sockets_;
};

TEST_P(PrintSchedulerGone, PrintSaysNoPrinterAndTheWindowAnswers) {
  const test::CaseTimeLimit limit(GetParam().name, test::kUsualCaseLimit);
  const QString dir = test::MakeDataDir(QString::fromLatin1(GetParam().name), kAtlasSheet);
  ASSERT_TRUE(QFile::copy(test::SampleAtlasFile("16G101-2"), dir + "/atlas.pdf"));
  test::ProgramWindow program(dir);
  ASSERT_TRUE(program.running()) << program.error().toStdString();
  program.doubleClick(program.atlasWithId(QStringLiteral("1")));
  ASSERT_EQ(program.viewer().pageCount, QStringLiteral("8"));

  const QString socket = sockets_.filePath(QStringLiteral("cups.sock"));
  std::optional<SilentListener> hung;
  if (GetParam().answersNever) {
    ASSERT_TRUE(hung.emplace(socket).listening());
  }
  cupsSetServer(socket.toUtf8().constData());
  auto seen = std::make_shared<std::vector<test::SeenModal>>();
  test::AnswerModals(seen, [](QWidget* modal) { test::ClickMessageButton(modal); });
  QTest::mouseClick(FindElementAs<QAbstractButton>(program.state().mainWindow.get(), element::kPrintButton),
                    Qt::LeftButton);
  ASSERT_EQ(seen->size(), 2u);
  EXPECT_EQ(seen->at(1).text, QStringLiteral("没有找到可用的打印机。"));

  program.turnPages();
  EXPECT_TRUE(test::WaitUntilPageSettled(program.state()));
  EXPECT_EQ(program.viewer().pageBox, QStringLiteral("1"));
  EXPECT_FALSE(test::AnyMessageBoxShown());
}

INSTANTIATE_TEST_SUITE_P(Table, PrintSchedulerGone,
                         testing::Values(SchedulerCase{"SchedulerStopped", false},
                                         SchedulerCase{"SchedulerStopsAnswering", true}),
                         [](const testing::TestParamInfo<SchedulerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
