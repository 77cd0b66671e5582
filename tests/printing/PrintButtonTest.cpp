// The print button on the program's main window, printing to a cups-pdf
// queue of a scheduler of the test's own.

#include "app/MainWindowWiring.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/printing/CupsTestServer.h"
#include "tests/printing/PrintedPdf.h"
#include "tests/printing/ViewerWindowDriver.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/output/Printing.h"

#include <gtest/gtest.h>

namespace quillmoor {
namespace {

// The single queue these tests add to the private scheduler.
constexpr char kQueue[] = "Quillmoor-PDF";

// Unlike CupsQueues, SetUp starts only the scheduler; each test adds its queue before startWindow,
// so the window starts with the queue already present.
class PrintButton : public test::ViewerWindowDriver {
 protected:
  void SetUp() override {
    if (const QString why = test::CupsTestServerUnavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(server_.start(), QString());
  }
  void addQueue() { ASSERT_EQ(server_.addPdfQueue(QString::fromLatin1(kQueue)), QString()); }

  // Clicks print, answering the notice with OK; whatever the click shows is
  // recorded in seen_.
  void clickPrint() {
    // AnswerModals is armed before the click because the modal blocks inside clickButton until it
    // is answered.
    test::AnswerModals(seen_, [](QWidget* modal) { test::ClickMessageButton(modal); });
    clickButton(element::kPrintButton);
  }
  // Exactly one modal must appear, the notice, it must be application modal, and no message box
  // may remain open afterwards.
  void expectOnlyTheNotice() {
    ASSERT_EQ(seen_->size(), 1u);
    const test::SeenModal& notice = seen_->front();
    EXPECT_EQ(notice.kind, QStringLiteral("QMessageBox"));
    EXPECT_EQ(notice.title, QString::fromUtf8(kPrintNoticeTitle));
    EXPECT_EQ(notice.text, QString::fromUtf8(kPrintNotice));
    EXPECT_TRUE(notice.applicationModal);
    EXPECT_FALSE(test::AnyMessageBoxShown());
  }

  test::CupsTestServer server_;
  std::shared_ptr<std::vector<test::SeenModal>> seen_ = std::make_shared<std::vector<test::SeenModal>>();
};

TEST_F(PrintButton, PrintsThePageInThePageBoxUnderTheJobTitle) {
  addQueue();
  startWindow();
  // Two clicks take the view from page 1 to page 3.
  clickButton(element::kNextPageButton);
  clickButton(element::kNextPageButton);
  ASSERT_EQ(state().session->currentPage(), 3);
  typeIntoPageBox(QStringLiteral("7"));  // typed, not entered: page 3 stays shown
  test::NewPdfFiles printed(test::CupsPdfOutputDir());
  // This collects diagnostics logged during the print, which the success message is checked
  // against.
  test::DiagnosticCapture diagnostics;
  clickPrint();
  expectOnlyTheNotice();
  // Printing reads the page box without showing that page, so page 3 stays current.
  EXPECT_EQ(state().session->currentPage(), 3);
  EXPECT_TRUE(diagnostics.Messages().contains(QStringLiteral("The pages were printed successfully")));

  const test::PrintOutcome outcome = test::AwaitFirstJob(server_, printed);
  ASSERT_EQ(outcome.jobs, 1);
  EXPECT_EQ(outcome.title, QStringLiteral("Quillmoor打印任务"));
  ASSERT_FALSE(outcome.file.isEmpty()) << server_.errorLog().toStdString();
  // One page is printed, and its words must match page 7, the page box value, not page 3.
  EXPECT_EQ(test::PdfPageCount(outcome.file), 1);
  const QString text = test::PdfText(outcome.file);
  EXPECT_TRUE(text.contains(QStringLiteral("第7页")));
  EXPECT_EQ(test::SortedWords(text), test::SortedWords(test::PdfText(test::DefaultAtlasFile(), 7)));
}

// A print that cannot be made says why after the notice and sends nothing:
// no queue (the chooser's placeholders must never reach CUPS as queue names),
// or a page box that names no page of the atlas (read the way atoi reads it;
// CUPS would read "-5" as pages 1 to 5).
struct PrintFailureCase {
  const char* name;
  // When true, the queue is added before the window starts.
  bool queue;
  // The text typed into the page box, not entered.
  const char* box;
  // The text expected in the second message box.
  const char* message;
};

void PrintTo(const PrintFailureCase& c, std::ostream* out) { *out << c.name; }

constexpr char kNoPrinter[] = "没有找到可用的打印机。";
constexpr char kPageOutside[] = "页码超出范围，无法打印。";

class PrintFailure : public PrintButton, public testing::WithParamInterface<PrintFailureCase> {};

// The notice always comes first, and the reason follows as a second box.
TEST_P(PrintFailure, SaysWhyAfterTheNoticeAndSendsNothing) {
  if (GetParam().queue) addQueue();
  startWindow();
  typeIntoPageBox(QString::fromUtf8(GetParam().box));
  clickPrint();
  ASSERT_EQ(seen_->size(), 2u);
  EXPECT_EQ(seen_->at(0).text, QString::fromUtf8(kPrintNotice));
  EXPECT_EQ(seen_->at(1).kind, QStringLiteral("QMessageBox"));
  EXPECT_EQ(seen_->at(1).text, QString::fromUtf8(GetParam().message));
  EXPECT_FALSE(test::AnyMessageBoxShown());
  // Refused prints must leave the scheduler with no job at all, finished or not.
  EXPECT_TRUE(server_.jobs().empty());
}

// NoQueueAndNoPage expects the printer message, so a missing queue is reported before a bad page;
// "-5" and "abc" must fail rather than reach CUPS.
INSTANTIATE_TEST_SUITE_P(Table, PrintFailure,
                         testing::Values(PrintFailureCase{"NoQueue", false, "7", kNoPrinter},
                                         PrintFailureCase{"NoQueueAndNoPage", false, "25", kNoPrinter},
                                         PrintFailureCase{"Negative", true, "-5", kPageOutside},
                                         PrintFailureCase{"NotANumber", true, "abc", kPageOutside},
                                         PrintFailureCase{"PastTheEnd", true, "25", kPageOutside}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PrinterListCase {
  const char* name;
  const char* list;
  const char* printer;
};

class ChoosePrinter : public testing::TestWithParam<PrinterListCase> {};

// choosePrinter takes the text between the first pair of quotes and falls back to "1" when no
// complete quoted name exists.
TEST_P(ChoosePrinter, TakesTheFirstQuotedName) { EXPECT_EQ(choosePrinter(GetParam().list), GetParam().printer); }

// For example, "\"Office Printer\"\n\"Plotter\"\n" gives Office Printer, a comma works as a
// separator like a newline, and an unclosed "\"Office" gives "1".
INSTANTIATE_TEST_SUITE_P(
    Table, ChoosePrinter,
    testing::Values(PrinterListCase{"FirstOfSeveral", "\"Office Printer\"\n\"Plotter\"\n", "Office Printer"},
                    PrinterListCase{"ChineseName", "\"三楼激光打印机\",\"绘图仪\"", "三楼激光打印机"},
                    PrinterListCase{"NoQuoteGivesOne", "Office Printer", "1"},
                    PrinterListCase{"EmptyListGivesOne", "", "1"},
                    PrinterListCase{"LoneQuoteGivesOne", "\"Office", "1"}),
    [](const testing::TestParamInfo<PrinterListCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
