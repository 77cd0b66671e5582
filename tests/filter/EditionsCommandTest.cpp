// quillmoor-tool editions on the sample data and on a catalogue of odd codes,
// run as a maintainer runs it.

#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillmoor {
namespace {

// Runs the built quillmoor-tool from the test program's directory, so each test sees the real
// executable's exit code and both output streams.
test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(test::programDir() + "/quillmoor-tool", args);
}

TEST(EditionsCommand, ListsEverySeriesOfTheSampleCatalogueNewestFirst) {
  const test::ProcessResult listed = RunTool({"editions"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  // Each line is one series, tab-separated: the series key, then its codes newest first. For
  // example G101-1 lists 22G101-1 before 16G101-1, and a series with a single edition still gets
  // its own line.
  EXPECT_EQ(listed.out.toStdString(),
            "G101-1\t22G101-1\t16G101-1\n"
            "G101-2\t22G101-2\t16G101-2\n"
            "G101-3\t22G101-3\t16G101-3\n"
            "G107-1\t15G107-1\n"
            "G310-1\t15G310-1\n"
            "G311-1\t13G311-1\n"
            "G329-1\t11G329-1\n"
            "G362\t16G362\n"
            "G519\t16G519\n"
            "G614-1\t12G614-1\n"
            "G901-1\t18G901-1\n"
            "G901-2\t18G901-2\n"
            "G901-3\t18G901-3\n");
}

TEST(EditionsCommand, TakesADataDirectoryAndLeavesOutCodesOfNoSeries) {
  // Five codes in one class. Only 10SG813, 04sg813 and full-width ９６ＳＧ８１３ share the SG813 series
  // despite case and width, and they come out in that order. S0-2020 and 20G.32 are missing from
  // the expected output.
  const QString dir = test::MakeCatalogueDir(
      "editions", {"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n",
                   "id\ttitle\tcode\tcode2\tClassID\n"
                   "1\t甲\t10SG813\t1\t1\n2\t乙\tS0-2020\t2\t1\n3\t丙\t20G.32\t3\t1\n"
                   "4\t丁\t９６ＳＧ８１３\t4\t1\n5\t戊\t04sg813\t5\t1\n",
                   std::nullopt});
  const test::ProcessResult listed = RunTool({"editions", "--data-dir", dir});
  ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(listed.out), QString::fromUtf8("SG813\t10SG813\t04sg813\t９６ＳＧ８１３\n"));
}

TEST(EditionsCommand, UsageErrorsExitTwo) {
  // Each list is a usage error: a stray argument, --data-dir with no value, and an unknown option.
  // Each must exit 2 with the command's usage on stderr and nothing on stdout.
  for (const QStringList& args : {QStringList{"editions", "x"}, QStringList{"editions", "--data-dir"},
                                  QStringList{"editions", "--dir", "x"}}) {
    const test::ProcessResult run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("usage: quillmoor-tool editions")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

TEST(EditionsCommand, AnUnreadableCatalogueIsReportedWithExitOne) {
  const QString dir = test::MakeCatalogueDir(
      "editions-damaged", {"sublibid\tsublibname\tupsublibid\n", "id\ttitle\tcode\tcode2\tClassID\n", std::nullopt});
  // Overwrites struct.dll in the new directory with 4096 bytes of 'x', so the file exists but
  // cannot be read as a catalogue. The tool must report that on stderr with exit 1 and print
  // nothing to stdout.
  QFile database(dir + "/struct.dll");
  ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
  database.write(QByteArray(4096, 'x'));
  database.close();
  const test::ProcessResult damaged = RunTool({"editions", "--data-dir", dir});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_TRUE(damaged.err.contains("cannot read the catalogue")) << damaged.err.toStdString();
  EXPECT_TRUE(damaged.out.isEmpty());
}

}  // namespace
}  // namespace quillmoor
