// The 页面 tab's pictures on a real 300-page PDF: only those in view are
// drawn, nothing while the list is hidden, a page the reader waits for is
// never behind them, and the page shown stays selected and in view.

#include "document/PdfOpenStatus.h"
#include "document/render/PdfRenderer.h"
#include "tests/viewer/PdfTestFiles.h"
#include "tools/sample-atlases/PdfFixtures.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/thumbnails/ThumbnailModel.h"
#include "widgets/thumbnails/ThumbnailPanel.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

constexpr int kLongWaitMs = 60'000;  // the sanitizer builds draw many times slower

// A window with a thumbnail list beside a page area. The list follows a
// view of the 300-page file that draws nothing itself (it has no page
// area), so that every picture drawn for that file is a thumbnail.
class ThumbnailPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    auto* row = new QHBoxLayout(window_.get());
    list_ = new QListView;
    list_->setFixedWidth(170);
    row->addWidget(list_);
    picture_ = new UiPictureShape;
    row->addWidget(picture_, 1);
    window_->resize(900, 700);
    panel_ = std::make_unique<ThumbnailPanel>(list_);
  }
  void TearDown() override {
    panel_.reset();
    view_.reset();
    window_.reset();
  }
  // The panel follows a view of the 300-page file, showing `page`.
  void openThumbnailFile(int page = 1) {
    ASSERT_EQ(session_.openDocument(test::PdfFixture("thumbnail-pages.pdf")), PdfOpenStatus::Opened);
    ASSERT_EQ(session_.pageCount(), samples::kThumbnailPages);
    view_ = std::make_unique<PageView>(session_, nullptr, nullptr);
    view_->showPage(page);
    panel_->follow(session_, *view_);
  }
  std::set<int> drawnPages() const {
    std::set<int> drawn;
    for (int page = 1; page <= panel_->model().pageCount(); ++page)
      if (panel_->model().hasThumbnail(page)) drawn.insert(page);
    return drawn;
  }
  // Every page in view has its picture and nothing more is asked for.
  bool waitUntilViewDrawn() {
    const auto done = [&] {
      const std::vector<int> inView = panel_->pagesInView();
      return !inView.empty() && panel_->pendingCount() == 0 &&
             std::all_of(inView.begin(), inView.end(), [&](int page) { return panel_->model().hasThumbnail(page); });
    };
    QSignalSpy shown(panel_.get(), &ThumbnailPanel::thumbnailShown);
    for (int round = 0; round < 1000 && !done(); ++round) shown.wait(kLongWaitMs / 100);
    return done();
  }
  static void settleEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  std::unique_ptr<QWidget> window_;
  QListView* list_ = nullptr;
  UiPictureShape* picture_ = nullptr;
  DocumentSession session_{QString()};
  std::unique_ptr<PageView> view_;
  std::unique_ptr<ThumbnailPanel> panel_;
};

TEST_F(ThumbnailPanelTest, DrawsOnlyThePagesInViewAndDropsThoseScrolledAway) {
  window_->show();
  openThumbnailFile();
  ASSERT_TRUE(waitUntilViewDrawn());
  const std::vector<int> firstScreen = panel_->pagesInView();
  EXPECT_LT(firstScreen.size(), 20u) << "a list 700 px high shows a few pages";
  EXPECT_EQ(drawnPages(), std::set<int>(firstScreen.begin(), firstScreen.end()));

  // Scrolled to the end in steps without waiting: pages passed on the way
  // may be asked for, but those left behind are dropped, not drawn.
  QScrollBar* bar = list_->verticalScrollBar();
  for (int step = 1; step <= 10; ++step) {
    bar->setValue(bar->maximum() * step / 10);
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(waitUntilViewDrawn());
  const std::vector<int> lastScreen = panel_->pagesInView();
  EXPECT_EQ(lastScreen.back(), samples::kThumbnailPages);
  const std::set<int> drawn = drawnPages();
  for (int page : lastScreen) EXPECT_TRUE(drawn.contains(page)) << page;
  EXPECT_LT(drawn.size(), static_cast<size_t>(samples::kThumbnailPages / 2))
      << "pages scrolled past are not all drawn";
}

TEST_F(ThumbnailPanelTest, AHiddenListAsksForNothing) {
  openThumbnailFile();
  settleEvents();
  EXPECT_EQ(panel_->renderer(), nullptr) << "never shown: no renderer";
  EXPECT_TRUE(drawnPages().empty());

  window_->show();
  QSignalSpy shown(panel_.get(), &ThumbnailPanel::thumbnailShown);
  ASSERT_TRUE(shown.wait(kLongWaitMs));
  list_->hide();
  EXPECT_EQ(panel_->pendingCount(), 0) << "hidden, the wishes are withdrawn at once";
}

// The page view on heavy A3 sheets of another atlas. A hundred thumbnails
// are asked while a page is on its way, and wait; then the reader turns to
// another page. When its picture reaches the view, no thumbnail was drawn
// meanwhile: they all wait behind the turn.
TEST_F(ThumbnailPanelTest, APageTurnIsNeverBehindTheThumbnails) {
  DocumentSession sheets{QString()};
  ASSERT_EQ(sheets.openDocument(test::SampleAtlas("atlases/22G101-1.pdf")), PdfOpenStatus::Opened);
  PageView turning(sheets, picture_, nullptr);
  list_->setFixedHeight(20'000);  // about a hundred pages in view
  window_->show();
  turning.showPage(3);
  openThumbnailFile();
  settleEvents();

  const int pendingAtTurn = panel_->pendingCount();
  ASSERT_GT(pendingAtTurn, 50) << "asked while a page was on its way, the thumbnails wait";
  int pendingWhenShown = -1;
  QObject::connect(&turning, &PageView::pageSettled, [&](int page) {
    if (page == 7) pendingWhenShown = panel_->pendingCount();
  });
  turning.showPage(7);
  QSignalSpy settled(&turning, &PageView::pageSettled);
  for (int round = 0; round < 10 && pendingWhenShown < 0; ++round) settled.wait(kLongWaitMs / 10);
  ASSERT_GE(pendingWhenShown, 0) << "the page turned to was never shown";
  EXPECT_EQ(pendingWhenShown, pendingAtTurn) << "thumbnails drawn while the turn was on its way";
  ASSERT_TRUE(waitUntilViewDrawn()) << "the thumbnails come once the pages are drawn";
}

TEST_F(ThumbnailPanelTest, ThePageShownIsSelectedAndInViewAndAClickChoosesAPage) {
  window_->show();
  openThumbnailFile(1);
  const struct {
    int page;
  } cases[] = {{37}, {300}, {2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    view_->turnToPage(c.page);
    settleEvents();
    const QModelIndex current = list_->currentIndex();
    EXPECT_EQ(ThumbnailModel::pageOf(current), c.page);
    EXPECT_TRUE(list_->selectionModel()->isSelected(current));
    const std::vector<int> inView = panel_->pagesInView();
    EXPECT_NE(std::find(inView.begin(), inView.end(), c.page), inView.end());
  }

  QSignalSpy chosen(panel_.get(), &ThumbnailPanel::pageChosen);
  const QModelIndex third = panel_->model().indexOfPage(3);
  emit list_->clicked(third);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
}

TEST_F(ThumbnailPanelTest, AnotherDocumentClearsThePictures) {
  window_->show();
  openThumbnailFile();
  ASSERT_TRUE(waitUntilViewDrawn());
  ASSERT_FALSE(drawnPages().empty());
  ASSERT_EQ(session_.openDocument(test::PdfFixture("no-outline.pdf")), PdfOpenStatus::Opened);
  view_->showPage(1);
  EXPECT_EQ(panel_->model().pageCount(), 3);
  EXPECT_TRUE(drawnPages().empty());
  ASSERT_TRUE(waitUntilViewDrawn());
  EXPECT_EQ(drawnPages(), (std::set<int>{1, 2, 3}));
}

}  // namespace
}  // namespace quillmoor
