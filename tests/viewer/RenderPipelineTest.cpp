// The render pipeline under the page view: pictures made off the UI thread,
// answered through the renderer's signal, never of a document no longer open.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "document/PdfEngine.h"
#include "document/render/PdfRenderer.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/viewer/ShownWindowTest.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageImageCache.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace quillmoor {
namespace {

using test::InkedPixels;
using test::PdfFixture;
using test::SampleAtlas;

constexpr int kLongestRenderMs = 60'000;  // the sanitizer builds render many times slower
constexpr double kPointsPerInch = 72.0;

PdfEngine& Engine() { return PdfEngine::instance(); }

// The renderer's answer to `request`, waited for on its signal.
PdfRenderResult RenderThrough(PdfRenderer& renderer, const PdfRenderRequest& request) {
  QSignalSpy rendered(&renderer, &PdfRenderer::rendered);
  renderer.want({request});
  for (;;) {
    for (const QList<QVariant>& answer : rendered) {
      const auto result = answer.at(0).value<PdfRenderResult>();
      if (result.request == request) return result;
    }
    rendered.clear();
    if (!rendered.wait(kLongestRenderMs)) return {};
  }
}

TEST(PdfRenderer, DamagedPageGivesNoPictureAndTheNextStillRenders) {
  ASSERT_EQ(Engine().load(PdfFixture("damaged-page.pdf")), PdfOpenStatus::Opened);
  ASSERT_EQ(Engine().pageCount(), 3);
  const std::uint64_t generation = Engine().generation();
  EXPECT_TRUE(RenderThrough(Engine().renderer(), {generation, 2, 1.0, {}}).image.isNull());
  for (int page : {3, 1}) {
    const QImage image = RenderThrough(Engine().renderer(), {generation, page, 1.0, {}}).image;
    EXPECT_EQ(image.size(), QSize(595, 842)) << page;
    EXPECT_GT(InkedPixels(image), 100) << page;
  }
}

// The picture of a request is the engine's own drawing at the same scale,
// whole or cut to the requested area.
TEST(PdfRenderer, PicturesMatchTheEnginesDrawing) {
  ASSERT_EQ(Engine().load(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  const std::uint64_t generation = Engine().generation();
  const double scale = 0.75;
  const QImage whole = Engine().renderPage(5, scale * kPointsPerInch);
  ASSERT_FALSE(whole.isNull());
  EXPECT_EQ(RenderThrough(Engine().renderer(), {generation, 5, scale, {}}).image, whole);
  const QRect area(40, 30, 100, 80);
  EXPECT_EQ(RenderThrough(Engine().renderer(), {generation, 5, scale, area}).image,
            whole.copy(area).convertToFormat(QImage::Format_RGB32));
}

// A picture drawn and not yet handed over is not drawn again when the view
// asks for it once more, as it does while a batch of tiles comes in.
TEST(PdfRenderer, AResultWaitingToBeHandedOverIsNotDrawnAgain) {
  ASSERT_EQ(Engine().load(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  PdfRenderer& renderer = Engine().renderer();
  const PdfRenderRequest request{Engine().generation(), 4, 0.5, {}};
  QSignalSpy rendered(&renderer, &PdfRenderer::rendered);
  renderer.want({request});
  // No events are processed meanwhile: the result stays in the outbox.
  QElapsedTimer waited;
  waited.start();
  while (renderer.pendingCount() > 0 && waited.elapsed() < kLongestRenderMs) std::this_thread::yield();
  ASSERT_EQ(renderer.pendingCount(), 0) << "drawn";
  renderer.want({request});
  EXPECT_EQ(renderer.pendingCount(), 0) << "not queued again";
  ASSERT_TRUE(rendered.wait(kLongestRenderMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(rendered.count(), 1);
}

// The threads of every renderer alive, found by the names they give themselves.
std::vector<pid_t> RenderThreadIds() {
  std::vector<pid_t> ids;
  for (const QFileInfo& task : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(task.filePath() + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    const QByteArray name = comm.readAll().trimmed();
    if (name == "qm-document" || name == "qm-rasteriser") ids.push_back(task.fileName().toInt());
  }
  return ids;
}

TEST(PdfRenderer, ItsThreadsGiveWayToTheUiThread) {
  const int ui = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (ui > 14) GTEST_SKIP() << "the tests run at nice " << ui << ": no room below them";
  ASSERT_EQ(Engine().load(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  Engine().renderer();
  // A document thread and at least two rasterisers, named as each starts.
  const std::size_t atLeast = 1 + std::max(2U, std::thread::hardware_concurrency());
  std::vector<pid_t> ids;
  QElapsedTimer waited;
  waited.start();
  while ((ids = RenderThreadIds()).size() < atLeast && waited.elapsed() < kLongestRenderMs) std::this_thread::yield();
  ASSERT_GE(ids.size(), atLeast);
  for (pid_t id : ids) EXPECT_GT(getpriority(PRIO_PROCESS, static_cast<id_t>(id)), ui) << "thread " << id;
}

TEST(PageImageCache, KeepsWithinItsBudgetLeastRecentlyUsedOut) {
  const QImage picture(100, 100, QImage::Format_RGB888);  // about 30 kB
  PageImageCache cache(3 * picture.sizeInBytes());
  for (int page = 1; page <= 3; ++page) EXPECT_FALSE(cache.insert(page, 1.0, picture)) << "room for " << page;
  ASSERT_NE(cache.find(1), nullptr);  // 1 is now the most recent: 2 goes first
  EXPECT_TRUE(cache.insert(4, 1.0, picture)) << "2 let go";
  EXPECT_EQ(cache.find(2), nullptr);
  for (int page : {1, 3, 4}) EXPECT_NE(cache.find(page), nullptr) << page;
  cache.insert(4, 2.0, picture.scaled(150, 150));  // a page keeps one picture
  EXPECT_EQ(cache.find(4)->scale, 2.0);
  EXPECT_LE(cache.bytes(), cache.budget());
  cache.insert(5, 1.0, QImage(400, 400, QImage::Format_RGB888));  // larger than the whole budget
  EXPECT_EQ(cache.find(5), nullptr);
  EXPECT_LE(cache.bytes(), cache.budget());
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0);
  EXPECT_EQ(cache.count(), 0);
}

long ResidentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024) : -1;
}

// Memory freed in another thread's heap, as pictures let go by the cache
// are, with live blocks between so that the heap cannot shrink at its top.
std::vector<void*> LeaveHolesInAThreadHeap(std::size_t holes, std::size_t holeBytes) {
  std::vector<void*> kept;
  std::thread([&] {
    std::vector<void*> freed;
    for (std::size_t i = 0; i < holes; ++i) {
      freed.push_back(std::malloc(holeBytes));
      std::memset(freed.back(), 1, holeBytes);
      kept.push_back(std::malloc(64));
    }
    for (void* block : freed) std::free(block);
  }).join();
  return kept;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(PdfRenderer, HandsFreedMemoryBackOnceIdle) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps freed memory its own way";
  ASSERT_EQ(Engine().load(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  PdfRenderer& renderer = Engine().renderer();
  const long before = ResidentMiB();
  // Below glibc's smallest threshold for mapping a block of its own.
  std::vector<void*> kept = LeaveHolesInAThreadHeap(640, 100 * 1024);
  const long holding = ResidentMiB();
  ASSERT_GE(holding - before, 48) << "the heap gave the holes back by itself";
  renderer.returnFreedMemoryWhenIdle();
  EXPECT_FALSE(RenderThrough(renderer, {Engine().generation(), 2, 0.5, {}}).image.isNull());
  QElapsedTimer waited;
  waited.start();
  while (ResidentMiB() - before >= 32 && waited.elapsed() < 10'000) QTest::qWait(10);
  EXPECT_LT(ResidentMiB() - before, 32) << "holding " << holding - before << " MiB";
  for (void* block : kept) std::free(block);
}

class RenderingWindow : public test::ShownWindowTest {
 protected:
  QImage renderOf(int page) { return state().session->renderPage(page, view().scaleFor(page) * kPointsPerInch); }
  void pressKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, key);
  }
};

TEST_F(RenderingWindow, ShowsTheSharpPageAtTheSizeOfThePageArea) {
  const QImage shown = picture()->image();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown, renderOf(1));
  const QSize area = picture()->size();
  const QSize logical = shown.deviceIndependentSize().toSize();
  EXPECT_TRUE(logical.width() == area.width() || logical.height() == area.height()) << "fitted into the area";
  EXPECT_LE(logical.width(), area.width());
  EXPECT_LE(logical.height(), area.height());
}

// Run once more under QT_SCALE_FACTOR=2 (see CMakeLists.txt): the picture
// has as many pixels as the screen shows, not as many as the window's units.
TEST_F(RenderingWindow, PictureHasThePixelsOfTheScreen) {
  const double ratio = picture()->devicePixelRatioF();
  if (qgetenv("QT_SCALE_FACTOR") == "2") {
    EXPECT_EQ(ratio, 2.0);
  }
  const QImage shown = picture()->image();
  EXPECT_EQ(shown.devicePixelRatio(), ratio);
  const QRect drawn = picture()->imageRect();
  EXPECT_NEAR(shown.width(), drawn.width() * ratio, 1.0);
  EXPECT_NEAR(shown.height(), drawn.height() * ratio, 1.0);
}

TEST_F(RenderingWindow, ResizingRendersAtTheNewSize) {
  const QSize before = picture()->image().size();
  state().mainWindow->resize(800, 600);
  QApplication::processEvents();
  if (!view().isSettled()) {
    EXPECT_EQ(picture()->image().size(), before) << "the old picture stays until then";
  }
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_NE(picture()->image().size(), before);
  EXPECT_EQ(picture()->image(), renderOf(1));
}

TEST_F(RenderingWindow, ThousandKeyPressesEndOnTheRightPageSharp) {
  const int pages = state().session->pageCount();
  int expected = 1;
  for (int i = 0; i < 1000; ++i) {
    const bool back = i % 3 == 2;
    pressKey(back ? Qt::Key_PageUp : Qt::Key_PageDown);
    expected = back ? std::max(1, expected - 1) : std::min(pages, expected + 1);
    if (i % 50 == 0) QApplication::processEvents();  // some answers arrive between presses
  }
  EXPECT_EQ(state().session->currentPage(), expected);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(view().shownPage(), expected);
  EXPECT_EQ(picture()->image(), renderOf(expected));
  EXPECT_LE(state().session->renderer()->pendingCount(), 2) << "no backlog of pages";
}

TEST_F(RenderingWindow, AnotherAtlasNeverShowsThePreviousOnesPictures) {
  const std::string other = SampleAtlas("atlases/16G101-2.pdf");
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) pressKey(Qt::Key_PageDown);  // renders of the old atlas under way
    openAtlas(round % 2 ? SampleAtlas("16G101-1.pdf") : other);
    const QImage newPage = renderOf(1);
    // Every picture the view takes from now on is white or the new atlas's.
    int seen = 0;
    QMetaObject::Connection check =
        QObject::connect(state().session->renderer(), &PdfRenderer::rendered, [&](const PdfRenderResult&) {
          const QImage shown = picture()->image();
          ++seen;
          EXPECT_TRUE(shown == newPage || InkedPixels(shown) == 0) << "round " << round;
        });
    EXPECT_EQ(InkedPixels(picture()->image()), 0) << "nothing of the old atlas at once";
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    QObject::disconnect(check);
    EXPECT_EQ(picture()->image(), newPage);
    EXPECT_GT(seen, 0);
  }
}

TEST_F(RenderingWindow, DamagedPageGivesAnEmptyAreaAndTheNextPageRenders) {
  openAtlas(PdfFixture("damaged-page.pdf"));
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_TRUE(picture()->hasImage());
  pressKey(Qt::Key_PageDown);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_FALSE(picture()->hasImage());
  pressKey(Qt::Key_PageDown);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(view().shownPage(), 3);
  EXPECT_EQ(InkedPixels(picture()->image()), InkedPixels(renderOf(3)));
  EXPECT_GT(InkedPixels(picture()->image()), 0);
}

TEST_F(RenderingWindow, ClosingTheWindowInTheMiddleOfARenderEndsCleanly) {
  for (int round = 0; round < 5; ++round) {
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_PageUp);
    started_ = {};  // the window, the view and the session go while their pages render
    QApplication::processEvents();
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state);
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    EXPECT_EQ(picture()->image(), renderOf(1));
  }
}

// A page view with a small cache, turned through a whole atlas.
TEST(PageViewCache, StaysWithinItsBudget) {
  UiPictureShape picture;
  picture.resize(300, 400);
  picture.show();
  QLineEdit box;
  DocumentSession session(test::programDir());
  session.createEngine();
  ASSERT_EQ(session.openDocument({}), PdfOpenStatus::Opened);
  const qint64 budget = 5LL * 300 * 400 * 3 / 2;  // room for about two and a half pictures
  PageView view(session, &picture, &box, kDisplayDpi, budget);
  QSignalSpy settled(&view, &PageView::pageSettled);
  for (int page = 1; page <= session.pageCount(); ++page) {
    view.showPage(page);
    if (!view.isSettled()) {
      ASSERT_TRUE(settled.wait(kLongestRenderMs)) << page;
    }
    EXPECT_FALSE(picture.image().isNull()) << page;
    EXPECT_LE(view.cache().bytes(), budget) << page;
  }
  EXPECT_GE(view.cache().count(), 1);
}

}  // namespace
}  // namespace quillmoor
