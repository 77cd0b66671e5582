/*
 * Runs the built quillmoor program as a separate process to check how it handles a missing display
 * and bad arguments. It also starts the window in-process to check that nothing is written to or
 * loaded from the current directory. Program() gives the executable's path in the program
 * directory. Every process run asserts that it finished before its exit code and error output are
 * read, and each usage error must end with exit code 2.
 */
#include "app/Startup.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace quillmoor {
namespace {

QString Program() { return QDir(test::programDir()).filePath(QStringLiteral("quillmoor")); }

TEST(Program, WithoutADisplaySaysSoAndStops) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removing all three variables leaves Qt no platform to use, which the program must report
  // itself, ending with exit code 2.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
  const test::ProcessResult result = test::runProcess(Program(), {}, {}, 20000, environment);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.contains("no display found")) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("xvfb-run"));
}

TEST(Program, RefusesAnUnknownArgument) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform gets the program past display detection, so the failure seen comes from
  // the argument alone.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const test::ProcessResult result = test::runProcess(Program(), {QStringLiteral("--bogus")}, {}, 20000, environment);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.contains("--bogus"));
}

// A --data-dir that names no folder is a usage error: the program would
// otherwise start on an empty catalogue as if all were well.
struct DataDirCase {
  // Suffix of the test name.
  const char* name;
  QStringList args;  // "@FILE@" stands for a regular file
  // Text that the error output must contain.
  const char* said;
};

class DataDirArgument : public testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirArgument, IsAUsageError) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("struct.dll"));
  // The temporary QFile creates an empty regular file and closes it when it is destroyed at the
  // end of the statement.
  QFile(file).open(QIODevice::WriteOnly);
  QStringList args = GetParam().args;
  args.replaceInStrings(QStringLiteral("@FILE@"), file);
  // @DIR@ becomes the temporary folder itself, so "@DIR@/nowhere" names a folder inside it that
  // does not exist.
  args.replaceInStrings(QStringLiteral("@DIR@"), dir.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const test::ProcessResult result = test::runProcess(Program(), args, {}, 20000, environment);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 2);
  // Both the case's own message and the usage line are required, so the program must print its
  // usage for every kind of bad value.
  EXPECT_TRUE(result.err.contains(GetParam().said)) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("usage: quillmoor")) << result.err.toStdString();
}

// Four ways to get the value wrong: missing after the flag, empty after '=', a path that does not
// exist, and a regular file.
INSTANTIATE_TEST_SUITE_P(
    Program, DataDirArgument,
    testing::Values(DataDirCase{"WithoutValue", {"--data-dir"}, "needs a folder"},
                    DataDirCase{"EmptyJoinedValue", {"--data-dir="}, "needs a folder"},
                    DataDirCase{"NoSuchFolder", {"--data-dir", "@DIR@/nowhere"}, "is not a folder"},
                    DataDirCase{"AFile", {"--data-dir=@FILE@"}, "is not a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is written into the current directory, and no code is loaded from it.
TEST(Program, LeavesTheCurrentDirectoryAlone) {
  // An empty folder becomes the working directory, so anything the program writes or loads from
  // there shows up below.
  QTemporaryDir current;
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(current.path()));
  StartupResult started = StartUp(test::TestStartupOptions());
  ASSERT_TRUE(started.state) << started.error.toStdString();
  started.state->mainWindow->show();
  // The short wait lets the shown window handle its first events before it is closed.
  QTest::qWait(50);
  started.state->mainWindow->close();
  QDir::setCurrent(saved);

  // Hidden entries count too, so even a dot-file written there fails the test.
  EXPECT_TRUE(QDir(current.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  // /proc/self/maps lists the files mapped into this process. If the temporary path appeared
  // there, code would have been loaded from the working directory.
  EXPECT_FALSE(maps.readAll().contains(current.path().toUtf8()));
}

}  // namespace
}  // namespace quillmoor
