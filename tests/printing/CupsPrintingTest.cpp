// The engine's print queues and print jobs against a scheduler of the test's
// own with cups-pdf queues.

#include "system/CupsPrinting.h"
#include "widgets/viewer/DocumentSession.h"
#include "tests/printing/CupsTestServer.h"
#include "tests/printing/PrintedPdf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillmoor {
namespace {

// A viewer's session, as the print button uses it.
DocumentSession& Session() {
  // A function-local static is built on first use and shared by every test in this file; each test
  // that prints opens its document again, replacing what an earlier test left open.
  static DocumentSession session{QString()};
  return session;
}

// Each test gets its own server_, started in SetUp; its destructor stops cupsd and restores
// CUPS_SERVER, so queues never carry over to the next test.
class CupsQueues : public testing::Test {
 protected:
  void SetUp() override {
    // A non-empty reason, such as not running as root or cupsd being missing, skips the test
    // instead of failing it.
    if (const QString why = test::CupsTestServerUnavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    // start returns empty on success, and otherwise its message is shown in the failure.
    ASSERT_EQ(server_.start(), QString());
  }
  // addPdfQueue gives lpadmin's error text on failure, which ASSERT_EQ prints.
  void addQueue(const char* name) { ASSERT_EQ(server_.addPdfQueue(QString::fromUtf8(name)), QString()); }
  void loadAtlas() { ASSERT_EQ(Session().openDocument(test::DefaultAtlasFile().toStdString()), PdfOpenStatus::Opened); }

  test::CupsTestServer server_;
};

// A fresh scheduler has no queues, so the list is empty; every name is quoted and followed by a
// newline, and making Zeta the default moves it to the front.
TEST_F(CupsQueues, NamesAreQuotedWithTheDefaultFirst) {
  EXPECT_EQ(CupsPrinterNames(), "");
  addQueue("Alpha");
  addQueue("Zeta");
  EXPECT_EQ(CupsPrinterNames(), "\"Alpha\"\n\"Zeta\"\n");
  ASSERT_EQ(server_.setDefaultQueue(QStringLiteral("Zeta")), QString());
  EXPECT_EQ(CupsPrinterNames(), "\"Zeta\"\n\"Alpha\"\n");
  EXPECT_EQ(Session().printerNames(), CupsPrinterNames());
}

// The cups-pdf model offers A0 to A5 among others, A4 by default.
TEST_F(CupsQueues, PaperSizesComeWithTheDefaultFirst) {
  // An unknown queue yields an empty list rather than an error.
  EXPECT_TRUE(CupsPaperSizes("NoSuchQueue").empty());
  addQueue("Alpha");
  const std::vector<CupsPaper> sizes = CupsPaperSizes("Alpha");
  ASSERT_FALSE(sizes.empty());
  // The default comes first; media is the PWG size name and label is the readable text.
  EXPECT_EQ(sizes.front().media, "iso_a4_210x297mm");
  EXPECT_EQ(sizes.front().label, "A4 (210 x 297 mm)");
  std::vector<std::string> media;
  for (const CupsPaper& paper : sizes) media.push_back(paper.media);
  EXPECT_THAT(media, testing::Contains("iso_a3_297x420mm"));
  // Turning the names into a set shrinks the count if any size is listed twice.
  EXPECT_EQ(std::set<std::string>(media.begin(), media.end()).size(), media.size()) << "each size once";
}

TEST_F(CupsQueues, PrintsTheRangeOfTheOpenDocumentUnderItsTitle) {
  addQueue("Alpha");
  loadAtlas();
  // This is created before printing so that it exists ahead of the job's PDF in the cups-pdf
  // folder.
  test::NewPdfFiles printed(test::CupsPdfOutputDir());
  ASSERT_TRUE(Session().printPages("Alpha", "2-3", "区间测试"));
  const test::PrintOutcome outcome = test::AwaitFirstJob(server_, printed);
  ASSERT_EQ(outcome.jobs, 1);
  EXPECT_EQ(outcome.title, QStringLiteral("区间测试"));
  // With no output file, the scheduler's error log goes into the failure message.
  ASSERT_FALSE(outcome.file.isEmpty()) << server_.errorLog().toStdString();
  // The range "2-3" gives 2 pages.
  EXPECT_EQ(test::PdfPageCount(outcome.file), 2);
  // Sorting the words makes the comparison independent of the order in which text is extracted
  // from the printed file.
  EXPECT_EQ(test::SortedWords(test::PdfText(outcome.file)),
            test::SortedWords(test::PdfText(test::DefaultAtlasFile(), 2) + test::PdfText(test::DefaultAtlasFile(), 3)));
}

TEST_F(CupsQueues, RefusedJobsSendNothing) {
  addQueue("Alpha");
  loadAtlas();
  // Page zero, a minus sign, a page past the end, a backward span and an empty range are each
  // refused; SCOPED_TRACE names the failing one.
  for (const char* range : {"0", "-5", "25", "3-2", ""}) {
    SCOPED_TRACE(range);
    EXPECT_FALSE(Session().printPages("Alpha", range, "x"));
  }
  // "1" is the name choosePrinter falls back to when no quoted name is found, so this checks that
  // the fallback never prints.
  EXPECT_FALSE(Session().printPages("1", "1", "x"));  // no such queue
  // A file that cannot be read gives 0 in place of a job.
  EXPECT_EQ(CupsPrintPdf("Alpha", "/nonexistent/file.pdf", "1", "x"), 0);
  // jobs() includes finished jobs, so an empty list means nothing was ever queued.
  EXPECT_TRUE(server_.jobs().empty());
}

// The open atlas's file cut or removed after opening: the queue would
// read other bytes than those shown, so nothing is sent.
TEST_F(CupsQueues, AFileChangedSinceOpeningIsNotPrinted) {
  addQueue("Alpha");
  QTemporaryDir dir;
  // A copy is changed so that the shared default atlas file is left intact.
  const QString copy = dir.filePath(QStringLiteral("atlas.pdf"));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"cut in half", [&] { QFile(copy).resize(QFile(copy).size() / 2); }},
      {"deleted", [&] { QFile::remove(copy); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // QFile::copy does not overwrite, so the previous round's cut or missing copy is removed
    // first.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(test::DefaultAtlasFile(), copy));
    // The copy is opened before it is changed, so the session already holds the original.
    ASSERT_EQ(Session().openDocument(copy.toStdString()), PdfOpenStatus::Opened);
    change();
    EXPECT_FALSE(Session().printPages("Alpha", "1", "x"));
  }
  EXPECT_TRUE(server_.jobs().empty());
}

// This test uses no fixture and needs no root: pointClientsHere aims libcups at a socket that does
// not exist, and the destructor undoes that.
TEST(CupsWithoutScheduler, NoQueuesAndNoJobs) {
  test::CupsTestServer nothing;  // never started: its socket does not exist
  nothing.pointClientsHere();
  ASSERT_EQ(Session().openDocument(test::DefaultAtlasFile().toStdString()), PdfOpenStatus::Opened);
  EXPECT_EQ(Session().printerNames(), "");
  EXPECT_FALSE(Session().printPages("Alpha", "1", "x"));
}

struct RangeCase {
  const char* name;
  const char* range;
  // The expectation for IsPageRangeWithin with a page count of 24.
  bool within;  // of a 24-page document
};

class PageRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(PageRanges, MustNameOnlyPagesOfTheDocument) {
  // 24 is the page count passed in, so "24" is inside the range and "25" is past it.
  EXPECT_EQ(IsPageRangeWithin(GetParam().range, 24), GetParam().within);
}

// Parts are separated by commas; any empty part, an open span, a sign, a blank or text after the
// digits is refused, as is a number larger than an int. Each name becomes a test name, so names
// must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, PageRanges,
    testing::Values(RangeCase{"OnePage", "7", true}, RangeCase{"FirstPage", "1", true},
                    RangeCase{"LastPage", "24", true}, RangeCase{"SpanAndPage", "2-4,9", true},
                    RangeCase{"SpanOfOne", "5-5", true}, RangeCase{"PageZero", "0", false},
                    RangeCase{"PastTheEnd", "25", false}, RangeCase{"Negative", "-5", false},
                    RangeCase{"OpenSpan", "3-", false}, RangeCase{"BackwardSpan", "4-2", false},
                    RangeCase{"Empty", "", false}, RangeCase{"TrailingText", "7x", false},
                    RangeCase{"Sign", "+7", false}, RangeCase{"LeadingBlank", " 7", false},
                    RangeCase{"EmptyPart", "1,,2", false}, RangeCase{"TrailingComma", "1,", false},
                    RangeCase{"TooLongForAnInt", "99999999999", false}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
