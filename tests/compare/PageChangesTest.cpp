// What changed between two pages of real PDFs, worked out on the worker's
// thread: the overlay and the lines of text each page alone holds arrive on
// the test's thread, only for the newest request; unreadable files come back
// as results.

#include "tests/compare/ComparePdfs.h"
#include "document/PdfDocument.h"
#include "widgets/compare/PageChangesWorker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace quillmoor {
namespace {

// A generous limit, since real PDFs are drawn and read on the worker's thread.
constexpr int kLongWaitMs = 60'000;
constexpr int kWidth = 300;

class PageChangesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Both pages are 200x100 and hold one rectangle each, at x 20 on the older and x 120 on the
    // newer. They share their first line; the second lines differ, and the newer has a third.
    older_ = write("older.pdf", {QSizeF(200, 100), {QRectF(20, 60, 40, 30)}, {"梁配筋构造", "锚固 40d"}});
    newer_ = write("newer.pdf", {QSizeF(200, 100), {QRectF(120, 60, 40, 30)}, {"梁配筋构造", "锚固 35d", "注：新增"}});
  }

  OverlayPage write(const char* name, const test::ComparePage& page) {
    const std::string path = dir_.filePath(QString::fromUtf8(name)).toStdString();
    EXPECT_TRUE(test::WriteComparePdf(path, page));
    // Page 1 of the file just written.
    return {path, 1};
  }

  QTemporaryDir dir_;
  OverlayPage older_, newer_;
};

TEST_F(PageChangesFixture, ComparingTwoPagesGivesTheOverlayAndTheLinesEachAloneHolds) {
  // ComparePages runs synchronously on this thread; the request holds the older page, the newer
  // page and the picture width.
  const PageChanges changes = ComparePages({older_, newer_, kWidth});
  ASSERT_EQ(changes.overlay.failure, OverlayFailure::None);
  // The overlay is scaled to exactly the requested width.
  EXPECT_EQ(changes.overlay.picture.width(), kWidth);
  ASSERT_TRUE(changes.textsRead);
  // The shared first line is not listed; the older page's own line comes before the two lines only
  // the newer holds.
  const std::vector<TextDifference> expected{{TextDifference::Kind::Removed, "锚固 40d"},
                                             {TextDifference::Kind::Added, "锚固 35d"},
                                             {TextDifference::Kind::Added, "注：新增"}};
  EXPECT_EQ(changes.differences, expected);
}

TEST_F(PageChangesFixture, AFileThatDoesNotOpenIsAResult) {
  const OverlayPage missing{dir_.filePath(QStringLiteral("missing.pdf")).toStdString(), 1};
  // A missing newer file comes back inside the result; the texts stay unread and no differences
  // are listed.
  const PageChanges changes = ComparePages({older_, missing, kWidth});
  EXPECT_EQ(changes.overlay.failure, OverlayFailure::NewerNotOpened);
  EXPECT_FALSE(changes.textsRead);
  EXPECT_TRUE(changes.differences.empty());
}

TEST_F(PageChangesFixture, TheWorkerDeliversOnlyTheNewestRequestOnTheOwnersThread) {
  PageChangesWorker worker;
  std::vector<PageChanges> arrived;
  // The worker itself is the context object, so the lambda runs on the worker's owning thread,
  // which the check inside confirms.
  QObject::connect(&worker, &PageChangesWorker::changesReady, &worker, [&](const PageChanges& changes) {
    EXPECT_EQ(QThread::currentThread(), worker.thread());
    arrived.push_back(changes);
  });
  // Compares the older page with itself; the second request supersedes it before it can deliver.
  worker.compare({older_, older_, kWidth});
  worker.compare({older_, newer_, kWidth});
  // Waits both for a result and for the worker to finish whatever still runs for the superseded
  // request.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.empty() && worker.isIdle(); }, kLongWaitMs));
  QTest::qWait(50);  // anything late would arrive with the events now handled
  ASSERT_EQ(arrived.size(), 1u);
  // The one delivery is the second request, identified by the newer path it carries back.
  EXPECT_EQ(arrived.front().request.newer.path, newer_.path);
  EXPECT_EQ(arrived.front().overlay.failure, OverlayFailure::None);
  EXPECT_EQ(arrived.front().differences.size(), 3u);
}

TEST_F(PageChangesFixture, NothingArrivesAfterCancel) {
  PageChangesWorker worker;
  QSignalSpy arrived(&worker, &PageChangesWorker::changesReady);
  worker.compare({older_, newer_, kWidth});
  // Cancelling right after the request must stop the delivery even if the work has already
  // started.
  worker.cancel();
  // Waits for the background work to end before checking that nothing arrived.
  ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isIdle(); }, kLongWaitMs));
  QTest::qWait(50);
  EXPECT_EQ(arrived.count(), 0);
}

// The worker's MuPDF work shares the process's store with the viewer's: both
// draw the same atlas at once, each in a context of its own.
TEST(PageChangesOfSampleAtlases, TheWorkerDrawsWhileThisThreadDrawsTheSameAtlas) {
  const std::string atlas = test::SampleAtlasPath("16G101-1.pdf");
  const PdfDocumentOpening opening = PdfDocument::Open(atlas);
  ASSERT_TRUE(opening.document);
  PageChangesWorker worker;
  QSignalSpy arrived(&worker, &PageChangesWorker::changesReady);
  // Compares pages 10 and 11 of the atlas in the background while the loop below draws pages of
  // the same atlas here.
  worker.compare({{atlas, 10}, {atlas, 11}, kWidth});
  int page = 1;
  // Draws one page per pass at low resolution until the result arrives or the pages run out, so
  // both threads draw at the same time.
  while (arrived.isEmpty() && page <= opening.document->pageCount()) {
    EXPECT_FALSE(opening.document->renderPage(page++, 36).isNull());
    // Handles queued events, so changesReady can reach the spy during the loop.
    QCoreApplication::processEvents();
  }
  // Passes when the result came during the loop, and otherwise waits for it.
  ASSERT_TRUE(!arrived.isEmpty() || arrived.wait(kLongWaitMs));
  // The spy keeps each emission as a list of QVariant arguments; the first argument of the first
  // emission is the PageChanges.
  const auto changes = arrived.front().front().value<PageChanges>();
  EXPECT_EQ(changes.overlay.failure, OverlayFailure::None);
}

TEST(PageChangesOfSampleAtlases, TwoPagesOfOneAtlasDifferInTheirText) {
  const std::string atlas = test::SampleAtlasPath("16G101-1.pdf");
  // Two different pages must give some difference; which lines differ is not checked.
  const PageChanges changes = ComparePages({{atlas, 10}, {atlas, 11}, kWidth});
  EXPECT_EQ(changes.overlay.failure, OverlayFailure::None);
  ASSERT_TRUE(changes.textsRead);
  EXPECT_FALSE(changes.differences.empty());
}

}  // namespace
}  // namespace quillmoor
