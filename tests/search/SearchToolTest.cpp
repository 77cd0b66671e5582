// quillmoor-tool index and search, run as the built program.

#include "search/LibraryIndexer.h"

#include "tests/common/TestSupport.h"
#include "tests/search/SearchTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace quillmoor {
namespace {

// Runs the quillmoor-tool program found beside the test program, so each test checks the built
// tool only through its exit code and its standard output and error.
test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(QDir(test::programDir()).filePath(QStringLiteral("quillmoor-tool")), args);
}

TEST(SearchTool, IndexesTheCatalogueThenSearchesIt) {
  QTemporaryDir dir;
  const QString index = dir.filePath(QStringLiteral("index"));
  // The first index run over the catalogue in the program directory must read all 10 atlases. The
  // space after 10 and the newline after 0 end each count, so a count such as 100 would not pass.
  test::ProcessResult result =
      RunTool({QStringLiteral("index"), QStringLiteral("--data-dir"), test::programDir(), QStringLiteral("--index"), index});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains("read: 10 ")) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains("unchanged: 0\n")) << result.out.toStdString();

  // A second run on the same index must read none and report all 10 unchanged, so the index has to
  // notice that no atlas changed between runs.
  result = RunTool({QStringLiteral("index"), QStringLiteral("--data-dir"), test::programDir(), QStringLiteral("--index"), index});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains("read: 0 ")) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains("unchanged: 10\n")) << result.out.toStdString();

  result = RunTool({QStringLiteral("search"), QStringLiteral("--index"), index, QStringLiteral("楼梯抗震构造")});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  // Each page found is one line of code, page and text separated by tabs, followed by a count
  // line. SkipEmptyParts drops the empty piece after the final newline, so 2 pages give 3 lines.
  QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
  EXPECT_EQ(lines.takeLast(), QStringLiteral("2 pages in 1 atlases"));
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], QStringLiteral("22G101-2"));
    // The phrase is on page 5 and on page 6 of 22G101-2, and either line may come first.
    EXPECT_TRUE(fields[1] == QStringLiteral("5") || fields[1] == QStringLiteral("6"));
    EXPECT_TRUE(fields[2].contains(QStringLiteral("楼梯抗震构造")));
  }

  // With --limit 1 only one page line is printed. The output is then exactly two newline-ended
  // lines, and the count reports 1 page.
  result = RunTool({QStringLiteral("search"), QStringLiteral("--index"), index, QStringLiteral("--limit"),
                    QStringLiteral("1"), QStringLiteral("锚固")});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(result.out.count('\n'), 2);
  EXPECT_TRUE(result.out.endsWith("\n1 pages in 1 atlases\n")) << result.out.toStdString();
}

struct ToolSearchCase {
  const char* query;
  QStringList lastLines;  // after the pages found
};

// An index of a sample atlas and a scan: the scan is named on every search,
// once, since it can never be found; the count comes last, also for none.
TEST(SearchTool, NamesAtlasesWithoutTextAndCountsWhatItFound) {
  QTemporaryDir dir;
  const std::string index = dir.filePath(QStringLiteral("index")).toStdString();
  std::vector<IndexedAtlas> atlases = test::CopySampleAtlases(dir.path().toStdString(), {"16G362"});
  atlases.push_back(test::CopyFixtureAtlas(dir.path().toStdString(), "SCAN", "scanned.pdf"));
  atlases.back().title = "扫描的图集";
  // The index is built directly through LibraryIndexer, not through the tool, so that it holds
  // exactly the copied 16G362 and the scan.
  const IndexReport report = LibraryIndexer(index).update(atlases);
  ASSERT_TRUE(report.ok) << report.error;

  // The scan's line gives code, title and the marker 无文字层, separated by tabs.
  const QString scanLine = QStringLiteral("SCAN\t扫描的图集\t无文字层");
  const ToolSearchCase cases[] = {
      {"锚板", {scanLine, QStringLiteral("3 pages in 1 atlases")}},
      {"xyzzy", {scanLine, QStringLiteral("0 pages in 0 atlases")}},
  };
  for (const ToolSearchCase& c : cases) {
    SCOPED_TRACE(c.query);
    const test::ProcessResult result = RunTool({QStringLiteral("search"), QStringLiteral("--index"),
                                                QString::fromStdString(index), QString::fromUtf8(c.query)});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only the tail is compared, since the page lines before it vary. For 锚板 the tail is the scan
    // line and then "3 pages in 1 atlases".
    ASSERT_GE(lines.size(), c.lastLines.size()) << result.out.toStdString();
    EXPECT_EQ(lines.mid(lines.size() - c.lastLines.size()), c.lastLines) << result.out.toStdString();
    // The scan is named exactly once per search, even when nothing is found.
    EXPECT_EQ(lines.count(scanLine), 1);
  }
}

// Each case must exit with 2 and print to stderr: a search with no query, a non-number after
// --limit, --index with no value, --limit given to index, and an extra word after index.
TEST(SearchTool, UsageErrorsExitWithTwo) {
  const QStringList cases[] = {
      {QStringLiteral("search")},
      {QStringLiteral("search"), QStringLiteral("--limit"), QStringLiteral("many"), QStringLiteral("楼梯")},
      {QStringLiteral("search"), QStringLiteral("--index")},
      {QStringLiteral("index"), QStringLiteral("--limit"), QStringLiteral("3")},
      {QStringLiteral("index"), QStringLiteral("extra")},
  };
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    const test::ProcessResult result = RunTool(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_FALSE(result.err.isEmpty());
  }
}

// A well-formed search on an index that does not exist exits with 1, not 2, so a failed run is
// told apart from a usage error.
TEST(SearchTool, SearchingWithoutAnIndexFails) {
  QTemporaryDir dir;
  const test::ProcessResult result = RunTool(
      {QStringLiteral("search"), QStringLiteral("--index"), dir.filePath(QStringLiteral("none")), QStringLiteral("楼梯")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(result.err.isEmpty());
}

}  // namespace
}  // namespace quillmoor
