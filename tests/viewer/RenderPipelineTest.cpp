// The render pipeline under the page view: pictures made off the UI thread,
// answered through the renderer's signal, never of a document no longer open.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "document/PdfDocument.h"
#include "document/render/PdfRenderer.h"
#include "system/UsableCores.h"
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
#include <memory>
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

// A viewer's session: the document it opened last, kept when a later one
// fails to open.
DocumentSession& Engine() {
  static DocumentSession session{QString()};
  return session;
}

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
  ASSERT_EQ(Engine().openDocument(PdfFixture("damaged-page.pdf")), PdfOpenStatus::Opened);
  ASSERT_EQ(Engine().pageCount(), 3);
  const std::uint64_t generation = Engine().generation();
  EXPECT_TRUE(RenderThrough(*Engine().renderer(), {generation, 2, 1.0, {}}).image.isNull());
  for (int page : {3, 1}) {
    const QImage image = RenderThrough(*Engine().renderer(), {generation, page, 1.0, {}}).image;
    EXPECT_EQ(image.size(), QSize(595, 842)) << page;
    EXPECT_GT(InkedPixels(image), 100) << page;
  }
}

// The picture of a request is the engine's own drawing at the same scale,
// whole or cut to the requested area.
TEST(PdfRenderer, PicturesMatchTheEnginesDrawing) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  const std::uint64_t generation = Engine().generation();
  const double scale = 0.75;
  const QImage whole = Engine().renderPage(5, scale * kPointsPerInch);
  ASSERT_FALSE(whole.isNull());
  EXPECT_EQ(RenderThrough(*Engine().renderer(), {generation, 5, scale, {}}).image, whole);
  const QRect area(40, 30, 100, 80);
  EXPECT_EQ(RenderThrough(*Engine().renderer(), {generation, 5, scale, area}).image,
            whole.copy(area).convertToFormat(QImage::Format_RGB32));
}

// A tile for the screen is drawn in another pixel layout than a whole page
// (four bytes a pixel, blue first); in every look it is still that part of
// the whole page, colours included.
class TileInEveryLook : public testing::TestWithParam<PageColours> {};

TEST_P(TileInEveryLook, IsThatPartOfTheWholePage) {
  ASSERT_EQ(Engine().openDocument(PdfFixture("hairlines.pdf")), PdfOpenStatus::Opened);
  const PageLook look{.thickHairlines = true, .colours = GetParam()};
  const double scale = 0.5;
  const QImage whole = Engine().renderPage(1, scale * kPointsPerInch, look);
  ASSERT_FALSE(whole.isNull());
  const QRect linesAndPatches(60, 200, 460, 160);
  const PdfRenderRequest request{Engine().generation(), 1, scale, linesAndPatches, RenderPriority::InSight, look};
  EXPECT_EQ(RenderThrough(*Engine().renderer(), request).image,
            whole.copy(linesAndPatches).convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Looks, TileInEveryLook,
                         testing::Values(PageColours::Normal, PageColours::Dark, PageColours::HighContrast));

// Two viewers with atlases open at once: each gets its own pages, and one
// closed (with pictures still being drawn) leaves the other drawing as before.
TEST(PdfRenderer, TwoOpenDocumentsRenderTheirOwnPagesAndOneClosedLeavesTheOther) {
  DocumentSession left{QString()};
  ASSERT_EQ(left.openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  auto other = std::make_unique<DocumentSession>(QString());
  ASSERT_EQ(other->openDocument(SampleAtlas("atlases/16G362.pdf")), PdfOpenStatus::Opened);
  ASSERT_NE(left.generation(), other->generation());
  const double scale = 0.4;
  const auto pictureOf = [&](DocumentSession& session, int page) {
    return RenderThrough(*session.renderer(), {session.generation(), page, scale, {}}).image;
  };
  const QImage leftPage = pictureOf(left, 3);
  const QImage otherPage = pictureOf(*other, 3);
  EXPECT_EQ(leftPage, left.renderPage(3, scale * kPointsPerInch));
  EXPECT_EQ(otherPage, other->renderPage(3, scale * kPointsPerInch));
  EXPECT_NE(leftPage, otherPage);

  std::vector<PdfRenderRequest> busy;
  for (int page = 1; page <= other->pageCount(); ++page) busy.push_back({other->generation(), page, 1.5, {}});
  other->renderer()->want(busy);
  other.reset();
  for (int page : {4, 3}) EXPECT_EQ(pictureOf(left, page), left.renderPage(page, scale * kPointsPerInch)) << page;
}

// A picture drawn and not yet handed over is not drawn again when the view
// asks for it once more, as it does while a batch of tiles comes in.
TEST(PdfRenderer, AResultWaitingToBeHandedOverIsNotDrawnAgain) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  PdfRenderer& renderer = *Engine().renderer();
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

int ThreadsNamed(const QByteArray& wanted) {
  int count = 0;
  for (const QFileInfo& task : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(task.filePath() + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == wanted) ++count;
  }
  return count;
}

// Every open document's renderer draws on the one set of rasterisers.
TEST(PdfRenderer, RenderersShareTheRasterisers) {
  DocumentSession first{QString()}, second{QString()};
  ASSERT_EQ(first.openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  ASSERT_EQ(second.openDocument(SampleAtlas("atlases/16G362.pdf")), PdfOpenStatus::Opened);
  ASSERT_FALSE(RenderThrough(*first.renderer(), {first.generation(), 1, 0.2, {}}).image.isNull());
  ASSERT_FALSE(RenderThrough(*second.renderer(), {second.generation(), 1, 0.2, {}}).image.isNull());
  const int rasterisers = std::clamp(UsableCores(), 1, 4);
  QElapsedTimer waited;
  waited.start();
  while (ThreadsNamed("qm-rasteriser") < rasterisers && waited.elapsed() < kLongestRenderMs) QTest::qWait(10);
  EXPECT_EQ(ThreadsNamed("qm-rasteriser"), rasterisers);
}

TEST(PdfRenderer, ItsThreadsGiveWayToTheUiThread) {
  const int ui = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (ui > 14) GTEST_SKIP() << "the tests run at nice " << ui << ": no room below them";
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  Engine().renderer();
  // A document thread and its rasterisers, named as each starts.
  const std::size_t atLeast = 1 + static_cast<std::size_t>(std::clamp(UsableCores(), 1, 4));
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
  for (int page = 1; page <= 3; ++page) cache.insert(page, 1.0, picture);
  EXPECT_EQ(cache.count(), 3);
  ASSERT_NE(cache.find(1), nullptr);  // 1 is now the most recent: 2 goes first
  cache.insert(4, 1.0, picture);
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_EQ(cache.count(), 3);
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

class RenderingWindow : public test::ShownWindowTest {
 protected:
  QImage renderOf(int page) { return state().session->renderPage(page, view().scaleFor(page) * kPointsPerInch, view().look()); }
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

// A page area of 300 x 400 with the sample atlas open, for a page view with
// a cache of its own size.
class SmallPageArea {
 public:
  static constexpr qint64 kOnePictureBytes = qint64{300} * 400 * 3;  // at most

  SmallPageArea() : session(test::programDir()) {
    picture.resize(300, 400);
    picture.show();
  }
  bool open() { return session.openDocument({}) == PdfOpenStatus::Opened; }

  UiPictureShape picture;
  QLineEdit box;
  DocumentSession session;
};

// A page view with a small cache, turned through a whole atlas.
TEST(PageViewCache, StaysWithinItsBudget) {
  SmallPageArea area;
  ASSERT_TRUE(area.open());
  const qint64 budget = 5 * SmallPageArea::kOnePictureBytes / 2;  // room for about two and a half pictures
  PageView view(area.session, &area.picture, &area.box, kDisplayDpi, budget);
  QSignalSpy settled(&view, &PageView::pageSettled);
  for (int page = 1; page <= area.session.pageCount(); ++page) {
    view.showPage(page);
    if (!view.isSettled()) {
      ASSERT_TRUE(settled.wait(kLongestRenderMs)) << page;
    }
    EXPECT_FALSE(area.picture.image().isNull()) << page;
    EXPECT_LE(view.cache().bytes(), budget) << page;
  }
  EXPECT_GE(view.cache().count(), 1);
}

// With a cache that cannot keep a picture, or only one, the neighbours'
// pictures come once: the renders end rather than ask for them again and
// again.
class TinyPageCache : public testing::TestWithParam<double> {};

TEST_P(TinyPageCache, EndsQuiet) {
  SmallPageArea area;
  ASSERT_TRUE(area.open());
  const auto budget = static_cast<qint64>(GetParam() * SmallPageArea::kOnePictureBytes);
  PageView view(area.session, &area.picture, &area.box, kDisplayDpi, budget);
  QSignalSpy rendered(area.session.renderer(), &PdfRenderer::rendered);
  view.showPage(5);
  // However slow the machine, the renders end: the view settles with none pending...
  const auto quiet = [&] { return view.isSettled() && area.session.renderer()->pendingCount() == 0; };
  ASSERT_TRUE(QTest::qWaitFor(quiet, kLongestRenderMs)) << rendered.count() << " pictures and still asking";
  // ...and stays so: nothing is asked for again once it is quiet.
  const qsizetype renders = rendered.count();
  QTest::qWait(500);
  EXPECT_EQ(rendered.count(), renders);
  EXPECT_TRUE(quiet());
  // The page and its two neighbours, each once or twice (sharp after a quick one).
  EXPECT_LE(renders, 6);
}

INSTANTIATE_TEST_SUITE_P(Budgets, TinyPageCache, testing::Values(0.01, 0.6));

}  // namespace
}  // namespace quillmoor
