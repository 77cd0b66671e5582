// quillmoor-tool pages: the page matches between two sample editions, run as
// the built program over the sample catalogue and an index it built.

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace quillmoor {
namespace {

// Runs the quillmoor-tool built next to the tests, in the program directory.
test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(QDir(test::programDir()).filePath(QStringLiteral("quillmoor-tool")), args);
}

// Takes the tab-separated field numbered column (from 0) of each line. A line with too few fields
// gives an empty string.
QStringList Column(const QStringList& lines, int column) {
  QStringList fields;
  for (const QString& line : lines) fields += line.section(QLatin1Char('\t'), column, column);
  return fields;
}

TEST(EditionPagesTool, PrintsTheMatchingPageOfEveryPageFromTheIndexOrThePdfs) {
  QTemporaryDir dir;
  const QString index = dir.filePath(QStringLiteral("index"));
  // Builds a real index of the catalogue first, so the pages run below has stored texts to read.
  const test::ProcessResult indexed =
      RunTool({QStringLiteral("index"), QStringLiteral("--data-dir"), test::programDir(), QStringLiteral("--index"), index});
  ASSERT_EQ(indexed.exitCode, 0) << indexed.err.toStdString();
  // An empty directory is an index that holds nothing: the texts come from the PDFs.
  for (const QString& from : {index, dir.path()}) {
    SCOPED_TRACE(from.toStdString());
    const test::ProcessResult run = RunTool({QStringLiteral("pages"), QStringLiteral("--data-dir"), test::programDir(),
                                             QStringLiteral("--index"), from, QStringLiteral("22G101-1"),
                                             QStringLiteral("16g101-1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per page of 22G101-1, the first code given.
    ASSERT_EQ(lines.size(), 25) << run.out.toStdString();
    // Field 1 is the matching page of 16G101-1. Newer pages 11 to 14 have no match and print "-".
    EXPECT_EQ(Column(lines, 1).join(QLatin1Char(' ')),
              QStringLiteral("1 2 3 4 5 6 7 8 9 10 - - - - 11 12 13 14 18 19 20 21 22 23 24"));
    // Fields are page, matching page, certainty and what decided the match.
    EXPECT_EQ(lines[16], QStringLiteral("17\t13\t0.95\toutline"));  // the revised detail
  }
}

TEST(EditionPagesTool, FailsWithTheReason) {
  struct Case {
    QStringList args;
    int exitCode;
    const char* said;
  };
  // Bad arguments exit with 2, and an atlas missing from the catalogue exits with 1. In every case
  // the reason goes to stderr and nothing goes to stdout.
  const Case cases[] = {
      {{QStringLiteral("16G101-1")}, 2, "expects two atlas codes"},
      {{QStringLiteral("--bogus"), QStringLiteral("16G101-1"), QStringLiteral("22G101-1")}, 2, "expects two atlas codes"},
      {{QStringLiteral("99Z999-9"), QStringLiteral("22G101-1")}, 1, "图集目录中没有 99Z999-9"},
  };
  for (const Case& c : cases) {
    const test::ProcessResult run =
        RunTool(QStringList{QStringLiteral("pages"), QStringLiteral("--data-dir"), test::programDir()} + c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.said;
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.said))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

}  // namespace
}  // namespace quillmoor
