// One window per session: a later start, or quillmoor-tool open, hands its
// request to the window already running on the session bus, which shows it
// and comes to the top; without a bus every start is a window of its own.
// Each case has a bus of its own, so nothing reaches the machine's session.

#include "tests/common/TestSupport.h"
#include "tests/e2e/PrivateSessionBus.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/e2e/WindowSpots.h"
#include "tests/e2e/WindowSteps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillmoor::e2e {
namespace {

constexpr int kDefaultAtlasPages = 24;  // 16G101-1 of the sample data
constexpr int kHandOverTimeoutMs = 30000;

QString InProgramDir(const QString& name) { return QDir(test::programDir()).filePath(name); }

// Another start of `program` on the running program's display.
test::ProcessResult StartAgain(const RunningProgram& running, const char* program, const QStringList& args,
                               const QProcessEnvironment& environment) {
  QProcessEnvironment onDisplay = environment;
  onDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
  onDisplay.insert(QStringLiteral("DISPLAY"), running.display());
  // Read by sanitizer builds only.
  onDisplay.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" QUILLMOOR_E2E_LSAN_SUPPRESSIONS));
  return test::runProcess(InProgramDir(QString::fromLatin1(program)), args, {}, kHandOverTimeoutMs, onDisplay);
}

// A step that starts the program again with `args` and expects it to hand
// them over and end with 0.
WindowAction HandOver(const RunningProgram& running, const QProcessEnvironment& bus, QStringList args) {
  return [&running, bus, args](const XdoTool&, WindowId) {
    const test::ProcessResult second = StartAgain(running, "quillmoor", args, bus);
    EXPECT_TRUE(second.finished && second.exitCode == 0) << second.err.toStdString();
    return second.finished && second.exitCode == 0;
  };
}

struct ToolCase {
  const char* target;
  int exitCode;
};

TEST(RunningWindow, TakesWhatLaterStartsAndTheToolHandOverAndComesToTheTop) {
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
  RunningProgram program(QStringLiteral("running-window"));
  ASSERT_TRUE(program.start(InProgramDir(QStringLiteral("quillmoor")), {}, bus.environment()))
      << program.error().toStdString();
  QImage picture;
  ASSERT_TRUE(ShowsDefaultAtlas(program, kDefaultAtlasPages, &picture));

  // Another program's window lies over it; the hand-over must bring it back up.
  const WindowId cover = program.connection().coverWith(QRect(QPoint(0, 0), spot::kWindowSize));
  ASSERT_NE(cover, 0u);
  ASSERT_TRUE(program.connection().isAbove(cover, program.window()));
  const QString atlas = InProgramDir(QStringLiteral("atlases/22G101-1.pdf"));
  ASSERT_TRUE(ShowsPage(program, "handed-over-22G101-1-page-3", HandOver(program, bus.environment(), {"22G101-1:3"}),
                        atlas, 3, {1, 2, 4}, &picture));
  EXPECT_TRUE(program.connection().isAbove(program.window(), cover));

  // An unknown code is said in the window, which keeps what it shows.
  ASSERT_TRUE(HandOver(program, bus.environment(), {"99Z999-9"})(program.input(), program.window()));
  EXPECT_TRUE(Reported(program, {QStringLiteral("status line: 图集目录中没有 99Z999-9")}));

  // Any PDF, outside the catalogue, at a page given as an option.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString outside = dir.filePath(QStringLiteral("not in the catalogue.pdf"));
  ASSERT_TRUE(QFile::copy(InProgramDir(QStringLiteral("atlases/22G101-2.pdf")), outside));
  ASSERT_TRUE(ShowsPage(program, "handed-over-outside-file-page-2",
                        HandOver(program, bus.environment(), {outside, "--page", "2"}), outside, 2, {1, 3},
                        &picture));
  EXPECT_TRUE(Reported(program, {QStringLiteral("status line: 此文件不在图集目录中：") + outside}));

  const ToolCase toolCases[] = {{"22g101-3:3", 0}, {"99Z999-9", 1}, {"/nonexistent/quillmoor.pdf", 1}};
  for (const ToolCase& c : toolCases) {
    const test::ProcessResult tool = StartAgain(program, "quillmoor-tool", {"open", c.target}, bus.environment());
    EXPECT_TRUE(tool.finished) << c.target;
    EXPECT_EQ(tool.exitCode, c.exitCode) << c.target << "\n" << tool.err.toStdString();
  }
  EXPECT_TRUE(Reported(program, {QStringLiteral("page box: 3")}));
  EXPECT_TRUE(EndsCleanlyWhenClosed(program));

  // The window gave its name up as it ended.
  const test::ProcessResult after = StartAgain(program, "quillmoor-tool", {"open", "22G101-1"}, bus.environment());
  EXPECT_EQ(after.exitCode, 3) << after.err.toStdString();
}

TEST(RunningWindow, WithoutASessionBusEveryStartIsAWindowOfItsOwn) {
  const QProcessEnvironment noBus = EnvironmentWithoutBus();
  RunningProgram first(QStringLiteral("no-bus-first"));
  ASSERT_TRUE(first.start(InProgramDir(QStringLiteral("quillmoor")), {}, noBus)) << first.error().toStdString();
  // An unknown code at start: said on standard error and in the status line,
  // and the default atlas is shown.
  RunningProgram second(QStringLiteral("no-bus-second"));
  ASSERT_TRUE(second.start(InProgramDir(QStringLiteral("quillmoor")), {"99Z999-9"}, noBus))
      << second.error().toStdString();
  QImage picture;
  EXPECT_TRUE(ShowsDefaultAtlas(first, kDefaultAtlasPages, &picture));
  EXPECT_TRUE(ShowsDefaultAtlas(second, kDefaultAtlasPages, &picture));
  EXPECT_TRUE(Reported(second, {QStringLiteral("status line: 图集目录中没有 99Z999-9")}));
  EXPECT_TRUE(second.process().errorOutput().contains(QStringLiteral("quillmoor: 图集目录中没有 99Z999-9")));

  const test::ProcessResult tool = StartAgain(first, "quillmoor-tool", {"open", "22G101-1"}, noBus);
  EXPECT_EQ(tool.exitCode, 3) << tool.err.toStdString();
  EXPECT_TRUE(EndsCleanlyWhenClosed(first));
  EXPECT_TRUE(EndsCleanlyWhenClosed(second));
}

TEST(RunningWindow, StartsAtTheAskedAtlasAndPageWhenNoWindowRuns) {
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
  RunningProgram program(QStringLiteral("start-at-page"));
  ASSERT_TRUE(program.start(InProgramDir(QStringLiteral("quillmoor")), {"２２Ｇ１０１－１", "--page", "4"},
                            bus.environment()))
      << program.error().toStdString();
  EXPECT_TRUE(Reported(program, {QStringLiteral("page box: 4"), QStringLiteral("page count: 25")}));
  EXPECT_TRUE(EndsCleanlyWhenClosed(program));
}

}  // namespace
}  // namespace quillmoor::e2e
