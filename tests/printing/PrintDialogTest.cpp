// 打印… and Ctrl+P: the print dialog on its own, and on the program's main
// window printing to cups-pdf queues of a scheduler of the test's own.

#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/patheditor/DialogDriving.h"
#include "tests/printing/CupsTestServer.h"
#include "tests/printing/PrintedPdf.h"
#include "tests/printing/ViewerWindowDriver.h"
#include "widgets/output/PrintDialog.h"
#include "widgets/output/Printing.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/DocumentSession.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

constexpr int kAtlasPages = 24;  // the default atlas
constexpr int kAwaitMs = 30000;

QAbstractButton* PrintButtonOf(PrintDialog* dialog) {
  return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Clicks the round button itself: a radio button stretched across the
// dialog takes no click beyond its words.
void ChoosePages(PrintDialog* dialog, PrintDialog::Pages pages) {
  QAbstractButton* button = dialog->findChild<QButtonGroup*>()->button(static_cast<int>(pages));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
}

void TypeRange(PrintDialog* dialog, const QString& range) {
  ChoosePages(dialog, PrintDialog::Pages::Range);
  auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("rangeBox"));
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  test::TypeText(box, range);
}

void TypeCopies(PrintDialog* dialog, int copies) {
  auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("copiesBox"));
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::number(copies));
}

QStringList QueuesListed(PrintDialog* dialog) {
  auto* box = dialog->findChild<QComboBox*>(QStringLiteral("printerBox"));
  QStringList queues;
  for (int i = 0; i < box->count(); ++i) queues << box->itemText(i);
  return queues;
}

// ---- The dialog on its own: which typed ranges it takes and what it sends.

struct TypedRangeCase {
  const char* name;
  const char* typed;
  const char* sent;  // null when refused
};

void PrintTo(const TypedRangeCase& c, std::ostream* out) { *out << c.name; }

class TypedRange : public testing::TestWithParam<TypedRangeCase> {};

TEST_P(TypedRange, IsSentOrRefusedWithAMessage) {
  PrintDialog dialog({kAtlasPages, 7, 3});
  dialog.setQueues({{"Alpha", {}}});
  dialog.show();
  TypeRange(&dialog, QString::fromUtf8(GetParam().typed));
  QTest::mouseClick(PrintButtonOf(&dialog), Qt::LeftButton);
  if (GetParam().sent) {
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choices().options.pageRange, GetParam().sent);
    EXPECT_EQ(dialog.message(), QString());
  } else {
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.message(), BadRangeMessage(kAtlasPages));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedRange,
    testing::Values(TypedRangeCase{"SpanAndPage", "3-7,9", "3-7,9"},
                    TypedRangeCase{"SpacesAndFullWidthComma", "3 - 7， 9", "3-7,9"},
                    TypedRangeCase{"LastPage", "24", "24"}, TypedRangeCase{"PastTheEnd", "20-25", nullptr},
                    TypedRangeCase{"PageZero", "0", nullptr}, TypedRangeCase{"Backward", "7-3", nullptr},
                    TypedRangeCase{"Words", "abc", nullptr}, TypedRangeCase{"Nothing", "", nullptr},
                    TypedRangeCase{"OpenSpan", "3-", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The pages offered without typing, and the page box naming no page.
TEST(PrintDialogPages, OfferThePageBoxThePageShownAndAll) {
  struct Case {
    const char* name;
    int pageBoxPage;
    PrintDialog::Pages chosen;
    const char* sent;
  };
  const Case cases[] = {{"PageBoxFirst", 7, PrintDialog::Pages::PageBox, "7"},
                        {"Shown", 7, PrintDialog::Pages::Shown, "3"},
                        {"All", 7, PrintDialog::Pages::All, "1-24"},
                        {"PageBoxNamingNoPageGivesTheShown", 25, PrintDialog::Pages::PageBox, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintDialog dialog({kAtlasPages, c.pageBoxPage, 3});
    dialog.setQueues({{"Alpha", {}}});
    dialog.show();
    ChoosePages(&dialog, c.chosen);  // a button not offered takes no click
    QTest::mouseClick(PrintButtonOf(&dialog), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choices().options.pageRange, c.sent);
  }
}

// The queues come from a thread of their own; until then the dialog says
// it is looking for them and prints nothing.
TEST(PrintDialogQueues, UntilKnownNothingCanBePrinted) {
  PrintDialog dialog({kAtlasPages, 7, 3});
  dialog.show();
  EXPECT_EQ(dialog.message(), QString::fromUtf8(kLookingForQueues));
  EXPECT_FALSE(PrintButtonOf(&dialog)->isEnabled());
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  dialog.setQueues({{"Alpha", {{"iso_a3_297x420mm", "A3"}}}, {"Beta", {}}});
  EXPECT_EQ(dialog.message(), QString());
  EXPECT_TRUE(PrintButtonOf(&dialog)->isEnabled());
  EXPECT_EQ(QueuesListed(&dialog), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
  EXPECT_EQ(dialog.choices().options.media, "iso_a3_297x420mm");
}

// ---- On the main window, with a scheduler of the test's own.

// What one go at the dialog showed.
struct DialogSeen {
  bool shown = false;
  QStringList queues;
  QString paper;    // the paper offered first
  QString message;  // what the dialog said after 打印 was clicked
  bool printEnabled = false;
};

class PrintWithChoices : public test::ViewerWindowDriver {
 protected:
  void SetUp() override {
    if (const QString why = test::CupsTestServerUnavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(server_.start(), QString());
  }
  void addQueue(const char* name) { ASSERT_EQ(server_.addPdfQueue(QString::fromUtf8(name)), QString()); }

  // Opens the dialog with `open` (the 打印… button unless given), lets `fill`
  // make the choices and clicks 打印 (unless `fill` closed it); a dialog that stays open is then
  // cancelled. Message boxes after it are answered with OK and kept in seen_.
  DialogSeen printWith(std::function<void(PrintDialog*)> fill, std::function<void()> open = {}) {
    auto dialogSeen = std::make_shared<DialogSeen>();
    test::AnswerModals(seen_, [dialogSeen, fill](QWidget* modal) {
      auto* dialog = qobject_cast<PrintDialog*>(modal);
      if (!dialog) return test::ClickMessageButton(modal);
      dialogSeen->shown = true;
      // The queues are looked for in the background.
      const QDeadlineTimer deadline(kAwaitMs);
      while (!dialog->queuesKnown() && !deadline.hasExpired()) QTest::qWait(20);
      dialogSeen->queues = QueuesListed(dialog);
      dialogSeen->paper = dialog->findChild<QComboBox*>(QStringLiteral("paperBox"))->currentText();
      dialogSeen->printEnabled = PrintButtonOf(dialog)->isEnabled();
      fill(dialog);
      if (dialog->isVisible()) QTest::mouseClick(PrintButtonOf(dialog), Qt::LeftButton);
      dialogSeen->message = dialog->message();
      if (dialog->isVisible()) dialog->reject();
    });
    if (open) {
      open();
    } else if (auto* button = FindElementAs<QToolButton>(window_, element::kPrintChoicesButton)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      ADD_FAILURE() << "no 打印… button";
    }
    return *dialogSeen;
  }
  // Lets the window run until its status line starts with `start` (the job
  // goes in the background); the status line then.
  std::string awaitStatus(const std::string& start) {
    const QDeadlineTimer deadline(kAwaitMs);
    while (!deadline.hasExpired() && StatusText(window_).rfind(start, 0) != 0) QTest::qWait(20);
    return StatusText(window_);
  }
  // Lets the window run until a message box has been answered.
  QString awaitMessage() {
    const QDeadlineTimer deadline(kAwaitMs);
    while (!deadline.hasExpired() && messageShown().isEmpty()) QTest::qWait(20);
    return messageShown();
  }
  // The one message box the print showed after its dialog; empty when none.
  QString messageShown() const {
    for (const test::SeenModal& modal : *seen_)
      if (modal.kind == QStringLiteral("QMessageBox")) return modal.title + QStringLiteral("|") + modal.text;
    return {};
  }
  int onlyJob() {
    const std::vector<test::CupsJob> jobs = server_.jobs();
    EXPECT_EQ(jobs.size(), 1u);
    return jobs.empty() ? 0 : jobs.front().id;
  }

  test::CupsTestServer server_;
  std::shared_ptr<std::vector<test::SeenModal>> seen_ = std::make_shared<std::vector<test::SeenModal>>();
};

TEST_F(PrintWithChoices, ARangeGoesAsOneJobOfThosePages) {
  addQueue("Plotter");
  startWindow();
  test::NewPdfFiles printed(test::CupsPdfOutputDir());
  const DialogSeen seen = printWith([](PrintDialog* dialog) { TypeRange(dialog, QStringLiteral("2-3")); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(awaitStatus("已发送到"), "已发送到打印机 Plotter：第 2-3 页，1 份");
  EXPECT_EQ(messageShown(), QString());

  const test::PrintOutcome outcome = test::AwaitFirstJob(server_, printed);
  ASSERT_EQ(outcome.jobs, 1);
  EXPECT_EQ(outcome.title, QString::fromUtf8(kPrintJobTitle));
  EXPECT_EQ(server_.jobAttribute(onlyJob(), "page-ranges"), QStringLiteral("2-3"));
  ASSERT_FALSE(outcome.file.isEmpty()) << server_.errorLog().toStdString();
  EXPECT_EQ(test::PdfPageCount(outcome.file), 2);
  EXPECT_EQ(test::SortedWords(test::PdfText(outcome.file)),
            test::SortedWords(test::PdfText(test::DefaultAtlasFile(), 2) + test::PdfText(test::DefaultAtlasFile(), 3)));
}

TEST_F(PrintWithChoices, TwoCopiesOfARangeGoAsOneJobOfTwoCopies) {
  addQueue("Plotter");
  startWindow();
  test::NewPdfFiles printed(test::CupsPdfOutputDir());
  ASSERT_TRUE(printWith([](PrintDialog* dialog) {
                TypeRange(dialog, QStringLiteral("2-3"));
                TypeCopies(dialog, 2);
              }).shown);
  EXPECT_EQ(awaitStatus("已发送到"), "已发送到打印机 Plotter：第 2-3 页，2 份");
  const test::PrintOutcome outcome = test::AwaitFirstJob(server_, printed);
  ASSERT_EQ(outcome.jobs, 1);
  const int job = onlyJob();
  EXPECT_EQ(server_.jobAttribute(job, "copies").toStdString(), "2");
  EXPECT_EQ(server_.jobAttribute(job, "page-ranges").toStdString(), "2-3");
  // The queue counts two pages twice; cups-pdf writes its file of them once.
  EXPECT_TRUE(server_.pageLog().contains(QStringLiteral(" total 4 "))) << server_.pageLog().toStdString();
  ASSERT_FALSE(outcome.file.isEmpty()) << server_.errorLog().toStdString();
  EXPECT_EQ(test::PdfPageCount(outcome.file), 2);
}

// Each choice of the dialog reaches the job as the attribute CUPS keeps.
struct JobChoiceCase {
  const char* name;
  std::function<void(PrintDialog*)> fill;
  const char* attribute;
  const char* value;
};

void PrintTo(const JobChoiceCase& c, std::ostream* out) { *out << c.name; }

class JobChoice : public PrintWithChoices, public testing::WithParamInterface<JobChoiceCase> {};

TEST_P(JobChoice, ReachesTheJob) {
  addQueue("Plotter");
  startWindow();
  test::NewPdfFiles printed(test::CupsPdfOutputDir());
  ASSERT_TRUE(printWith(GetParam().fill).shown);
  ASSERT_EQ(awaitStatus("已发送到").rfind("已发送到", 0), 0u);
  ASSERT_EQ(messageShown(), QString());
  const int job = onlyJob();
  EXPECT_TRUE(server_.waitUntilFinished(job));
  EXPECT_EQ(server_.jobAttribute(job, GetParam().attribute).toStdString(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JobChoice,
    testing::Values(
        JobChoiceCase{"TwoCopies", [](PrintDialog* d) { TypeCopies(d, 2); }, "copies", "2"},
        // IPP keeps a single page as a range of one.
        JobChoiceCase{"ThePageBoxPageByDefault", [](PrintDialog*) {}, "page-ranges", "1-1"},
        JobChoiceCase{"AllPages", [](PrintDialog* d) { ChoosePages(d, PrintDialog::Pages::All); }, "page-ranges",
                      "1-24"},
        JobChoiceCase{"A4Paper",
                      [](PrintDialog* d) {
                        auto* paper = d->findChild<QComboBox*>(QStringLiteral("paperBox"));
                        paper->setCurrentIndex(paper->findData(QStringLiteral("iso_a4_210x297mm")));
                      },
                      "media", "iso_a4_210x297mm"},
        JobChoiceCase{"FitToPage", [](PrintDialog*) {}, "fit-to-page", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintWithChoices, ListsEveryQueueWithTheDefaultFirst) {
  for (const char* name : {"Alpha", "Beta", "Zeta"}) addQueue(name);
  ASSERT_EQ(server_.setDefaultQueue(QStringLiteral("Zeta")), QString());
  startWindow();
  const DialogSeen seen = printWith([](PrintDialog* dialog) { dialog->reject(); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.queues, (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));
  EXPECT_FALSE(seen.paper.isEmpty());
  EXPECT_TRUE(server_.jobs().empty());
}

TEST_F(PrintWithChoices, CtrlPOpensIt) {
  addQueue("Plotter");
  startWindow();
  const DialogSeen seen = printWith([](PrintDialog* dialog) { dialog->reject(); },
                                    [this] { QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier); });
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(server_.jobs().empty());
}

TEST_F(PrintWithChoices, WithoutAQueueTheDialogSaysSoAndSendsNothing) {
  startWindow();
  const DialogSeen seen = printWith([](PrintDialog*) {});
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.queues.isEmpty());
  EXPECT_FALSE(seen.printEnabled);
  EXPECT_EQ(seen.message, QString::fromUtf8(kNoQueueMessage));
  EXPECT_EQ(messageShown(), QString());
  EXPECT_TRUE(server_.jobs().empty());
}

TEST_F(PrintWithChoices, ABadRangeIsRefusedWithAMessageAndSendsNothing) {
  addQueue("Plotter");
  startWindow();
  const DialogSeen seen = printWith([](PrintDialog* dialog) { TypeRange(dialog, QStringLiteral("20-30")); });
  EXPECT_EQ(seen.message, BadRangeMessage(kAtlasPages));
  EXPECT_EQ(messageShown(), QString());
  EXPECT_TRUE(server_.jobs().empty());
}

// A queue out of service refuses the job: the user is told why, and the
// status line does not claim it was sent.
TEST_F(PrintWithChoices, AJobTheQueueRefusesIsSaidInAMessage) {
  addQueue("Plotter");
  ASSERT_EQ(server_.rejectJobs(QStringLiteral("Plotter")), QString());
  startWindow();
  ASSERT_TRUE(printWith([](PrintDialog*) {}).shown);
  EXPECT_TRUE(awaitMessage().startsWith(QStringLiteral("出错了|打印失败："))) << messageShown().toStdString();
  EXPECT_EQ(StatusText(window_), "未能发送到打印机 Plotter：第 1 页，1 份");
  EXPECT_FALSE(test::AnyMessageBoxShown());
  EXPECT_TRUE(server_.jobs().empty());
}

}  // namespace
}  // namespace quillmoor
